#pragma once
// The foreign-currency smart remittance editor without widgets: the grid of
// remittances (one FSRMGridRow per row, marked "＊" and painted when
// selected, as in the grid record editors), the row commands, the
// per-currency totals, the payee lookups, and the two file commands 開啟舊檔
// and 存檔 with the capture of new payees into FCust.dat.
//
// The window keeps `in` (its inputs' texts by their FSRMInput names; a list
// box by its chosen item's text, "" for none) in step with its controls,
// calls an operation, and shows the members again. Messages go through
// Dialogs; after a failed check `pendingFocus` names the input to focus.

#include "common/RecordCollection.h"
#include "fxremit/FSRMChecks.h"
#include "payees/GridRecordEditor.h"
#include "payees/GridRecordTable.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Grid columns (FSRMGridRow); column 0 is the selection mark.
namespace FSRMCol {
enum : int {
    Mark, Seq, TxDate, TxType, PayAccount, RecNo, RecName, RecAccount, BankType, BankName,
    MidBank, Currency, Amount, RemitGroup, RemitSubGroup, IDType, CountryType, SendType,
    PostType, EMail, Memo, Count
};
}

class FSRMEditor {
public:
    FSRMEditor();

    GridRecordTable& grid() { return grid_; }
    const GridRecordTable& grid() const { return grid_; }

    QHash<QString, QString> in;       // input texts by FSRMInput name
    QString pendingFocus;

    RecordCollection m_dicCompany;
    RecordCollection m_dicFCust;
    Record m_dicPayee;                // the payee the last lookup found
    // The records of the rows the last save wrote, made only when read;
    // empty before a save and after an open.
    LazyRecords m_dicFileRecs;
    bool m_IsDirty = false;
    bool m_bSaveOk = false;
    int m_iSeq = 0;                   // the last 序號 handed out
    int m_SelRow = -1;                // the row marked last (0-based); -1 none
    FxCurrencyTotals m_aCurrTotals;
    QString labTotalCnt = QStringLiteral("0");
    QString txtTotalAmt = QStringLiteral("0");

    // Today (yyyymmdd) for the save dialog's proposed name, asked at each
    // save: a window left open past midnight proposes the new day's name.
    void setToday(std::function<QString()> today) { today_ = std::move(today); }
    void setToday(const QString& today) { today_ = [today] { return today; }; }
    // The date prompt of 開啟舊檔: returns the date given (yyyymmdd) or "".
    std::function<QString()> askNewDate;

    // The load: reads the company settings and the payee store (a message
    // of either is shown and the load goes on), empties the grid, the
    // numbering and the totals.
    void Load();

    // Both modes: values null checks `in` (form mode; sets pendingFocus),
    // else the remittance the save took from grid row `row` (1-based);
    // `countries` are the codes a country may take. Shows the first failing
    // check's message; false then.
    bool CheckSRMRecord(int row, const FSRM::Values* values, const QSet<QString>& countries);

    // 新增 ("Add"), 修改 ("Upd"), 刪除 ("Del"); true when the grid changed.
    bool ApplyEdit(GridEditMode mode);
    // Columns 1-20 that 新增 and 修改 write, from the inputs (column 1, the
    // serial, empty: 新增 numbers it).
    QStringList InputCells() const;
    // Count and totals from the rows (both "0" with no row).
    void Recount();

    // A row click: unmarks the row marked before, marks and paints `row`.
    // The window then loads the row into its inputs. False for no row.
    bool SelectRow(int row);
    // Marks `row` as the selected row without touching the inputs.
    void FSRMGridAdd(int row);

    // The payee lookup: the first stored payee whose `field` ("CustNo",
    // "CustName", "Account") matches the trimmed value goes into m_dicPayee;
    // false (m_dicPayee empty) when none does or the value is blank.
    bool FindPayee(const QString& field, const QString& value);
    // "客戶" and the payee's code for a stored account; "" and "" otherwise.
    QString FindPayeeByAccount(const QString& account, QString& code) const;

    // The record of grid row `row` as the save maps it (what a new payee
    // is taken from).
    Record RecordFromRow(int row) const;

    // 存檔: leaves its outcome in m_bSaveOk.
    void cmdSave_Click();
    // 開啟舊檔; true when a file was loaded.
    bool cmdOpenFile_Click();
    // 離開: true when the window may close (nothing unsaved, No, or saved).
    bool ConfirmExit();

    // Adds the row's payee to newPayees unless its name is in `knownNames`
    // (trimmed: the customer list's and those this save collected), which
    // then holds it too.
    void CollectNewPayee(const Record& record, RecordCollection& newPayees,
                         QSet<QString>& knownNames) const;
    void SaveNewPayees(const RecordCollection& newPayees);

private:
    QString upDownFolder() const;
    // The business number of the company whose account is `account`.
    std::optional<QString> payerBusinessNo(const QString& account) const;

    GridRecordTable grid_;
    std::function<QString()> today_;
};

// "*.AP" then all files, for the open and save dialogs.
QString FSRMFileFilter();
