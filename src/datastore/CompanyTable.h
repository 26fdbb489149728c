#pragma once
// The working copy behind 公司基本資料設定: the payer companies of Company.dat,
// one row per payer account, in the grid's column order. Column 0 holds the
// selection mark "＊" (at most one row carries it), columns 1-9 the nine
// fields of a company record as typed or read; upper-casing, widening and
// filling happen only when the store writes the file.
//
// Several rows may carry one business number (a company with several
// accounts). The company-level fields (business number, name, the two
// customer codes and the three weights) are kept equal on every row of one
// business number by each add and change; the branch and the account belong
// to the row.
//
// The window shows this table in its grid and forwards its buttons here; the
// table decides what an add, change or delete does and which message refuses
// it, and shows nothing itself.

#include "common/RecordCollection.h"

#include <QList>
#include <QString>
#include <array>

class CompanyTable {
public:
    enum Column {
        colMark,
        colBusinessNo,
        colCompanyName,
        colBankNo,
        colAccount,
        colBranch,
        colWeight,
        colCompanyCode,
        colWeight2,
        colWeight3,
        ColumnCount
    };
    // One grid row; also the texts of the nine input boxes, each at the
    // column it fills (index 0 unused).
    using Row = std::array<QString, ColumnCount>;

    // The record field a column holds ("BusinessNo" for column 1); empty for
    // column 0.
    static QString fieldKey(int column);
    // The caption a user knows the column's input box by ("統一證號").
    static QString boxCaption(int column);

    // Replaces the rows with one per record, in key order; nothing marked,
    // not dirty.
    void load(const RecordCollection& records);
    // The rows as company records under keys 0, 1, 2, ... in grid order (the
    // marked row like any other).
    RecordCollection records() const;

    int rowCount() const { return int(rows_.size()); }
    const Row& row(int r) const { return rows_[r]; }
    const QString& cell(int r, int column) const { return rows_[r][column]; }
    bool isMarked(int r) const;
    // The marked row, or -1.
    int selRow() const { return m_SelRow; }
    bool isDirty() const { return m_IsDirty; }
    // A save completed.
    void markSaved() { m_IsDirty = false; }

    // A click on a row: unmarks the row marked before, marks this one.
    // Clicking the marked row again keeps it marked.
    void clickRow(int r);
    // Unmarks the marked row, if any.
    void clearSelection();

    // "Data" when some row holds exactly `value` in `column` (the marked row
    // not compared when mode is "Upd"), else "NoData".
    QString columnFind(const QString& value, int column, const QString& mode) const;

    // Why the boxes may not be applied.
    struct Refusal {
        QString message;
        QString title;      // empty: the program's default title
        int column = 0;     // the box that gets the focus; 0 none
        bool refused() const { return !message.isEmpty(); }
    };

    // The checks of 新增 (mode "Add") and 修改 ("Upd"), in order; the first
    // that fails is returned. Codes and weights take ASCII digits only, and
    // no box may hold a control character or text the file cannot keep.
    Refusal validate(const Row& boxes, const QString& mode) const;

    // 新增 ("Add"), 修改 ("Upd") or 刪除 ("Del"). A change or delete needs a
    // marked row. An applied add or change copies the company-level boxes to
    // every row of the typed business number, leaves no row marked and
    // sorts the rows on the business number; a delete removes the marked row
    // and sorts nothing. Every applied edit makes the table dirty.
    Refusal applyEdit(const QString& mode, const Row& boxes);

private:
    void sortByBusinessNo();

    QList<Row> rows_;
    int m_SelRow = -1;
    bool m_IsDirty = false;
};

// The mark on the selected row.
inline const QString CompanyRowMark = QStringLiteral("＊");
