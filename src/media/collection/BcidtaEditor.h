#pragma once
// The check-collection editor's logic (the window frmBCIDTA shows it):
// records of eleven columns (Bcidta::Column), the edit fields below, the
// record checks, the count and amount total over every record (marked ones
// included), the paying bank's code box paired with the bank list and the
// department box paired with the department list. 重新整理 drops the marked
// records without sorting, and the save runs it first.

#include "media/collection/BcidtaFileLayout.h"
#include "media/collection/BcidtaRecord.h"
#include "media/common/MediaRecordEditor.h"

class BcidtaEditor : public MediaRecordEditor {
public:
    // Edit fields, in tab order; each named like its control.
    enum Field {
        txtDate,
        txtAcno,
        txtPayBank,
        cboPayBank,
        txtChkNo,
        txtAmount,
        txtDrawAcno,
        txtDept,
        cboDept,
        txtRemark,
        FieldCount
    };

    // List columns by header index (lblTable0..lblTable8).
    enum ListColumn {
        ListMark = 0,
        ListSerial = 1,
        ListDueDate = 2,
        ListAccount = 3,
        ListPayBank = 4,
        ListDrawerAccount = 5,
        ListCheckNo = 6,
        ListAmount = 7,
        ListDept = 8,
        ListColumnCount = 9
    };

    BcidtaEditor();

    // The default deposit account the load puts into txtAcno, handed in by
    // the window before it loads.
    void setDepositAccount(const QString& account) { depositAccount_ = account; }

    // The totals as ShowPage(true) last counted them: the record count and
    // the amount total, "#,##0".
    QString lblCount() const { return QString::number(totals_.count); }
    QString lblAmountSum() const;

    // The three items of cboDept.
    static QStringList departmentItems();
    // What the list and the listing show for a department code: "存款",
    // "放款", "國外部", or nothing.
    static QString departmentName(const QString& code);

    bool CheckInput() override;
    bool fieldLeft(int field) override;
    const MediaFileLayout* fileLayout() const override { return &layout_; }
    void showOpenedFile(const MediaOpenResult& result) override;

protected:
    int columnCount() const override { return Bcidta::ColumnCount; }
    int serialColumn() const override { return Bcidta::Serial; }
    int sortKeyColumn() const override { return Bcidta::Account; }
    int listColumnCount() const override { return ListColumnCount; }
    QString listCellText(int column, int record) const override;
    QString captionPrefix() const override;
    QString initialCaption() const override;
    void loadControls() override;
    std::unique_ptr<MediaRecordCounter> newCounter() const override;
    void takeTotals(const MediaRecordCounter& counter) override;
    QStringList recordFromFields(Command command) const override;
    void showRecordFields(int record) override;
    void focusAfter(Command command) override;
    void fieldTextChanged(int field) override;
    QString clearQuestion() const override { return QString(); }
    RefreshPolicy refreshPolicy() const override { return {.sorts = false, .beforeSave = true}; }
    bool pageSetsFullState() const override { return false; }

private:
    BcidtaFileLayout layout_;
    QString depositAccount_;
    // The totals line: the records and their amounts.
    struct Totals {
        int count = 0;
        qint64 amountSum = 0;   // whole dollars
        void add(const MediaRecordTable& table, int row);
    };
    Totals totals_;
    bool showingRecord_ = false;  // ShowRecord is filling the fields
};
