#pragma once
// The smart remittance editor's logic on the grid record editor design: one
// remittance per grid row (17 columns: the mark, the five-digit MasterSeq,
// the remittance's fields, the number of payment details), the payee
// auto-fill from the payee lists, adding rows with the next MasterSeq,
// totals, the hand-over of a row to the payment-detail window, and the file
// commands 開啟舊檔 and 存檔. The payment details of all rows live in
// g_dicSRMDetail, tied to their rows by MasterSeq.
//
// The window keeps `in` (control texts by name, SRMChecks.h) in step with
// its controls and fills its lists from the collections below.

#include "common/RecordCollection.h"
#include "common/RecordSearch.h"
#include "payees/GridRecordEditor.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace SRMCol {
enum : int {
    Mark, Seq, TxDate, TxType, PayAccount, EorC, RecNo, BusinessNo, RecName, RecAccount,
    RecBank, Amount, FeeType, EMail, Fax, Memo, DetailCnt,
    Count
};
}

QList<GridColumn> SRMGridColumns();

namespace SRMTexts {
inline const QString Customer = QStringLiteral("客戶");
inline const QString Employee = QStringLiteral("員工");
inline const QString Spu = QStringLiteral("SPU非約定戶");
inline const QString Trn = QStringLiteral("TRN約定戶");
inline const QString FeeOnTop = QStringLiteral("外加");
inline const QString FeeDeducted = QStringLiteral("內扣");
inline const QString Saved = QStringLiteral("智慧型匯款格式:存檔成功");
}

class SRMEditor : public GridRecordEditor {
public:
    SRMEditor();

    RecordCollection m_dicCompany;
    RecordCollection m_dicCustomer;
    RecordCollection m_dicEmployee;
    Record m_dicPayer;              // company of the payer account last left
    Record m_dicPayee;              // payee found by the last GetRecData
    bool m_bAutoFilled = false;
    qint64 m_iSeq = 0;              // the last MasterSeq handed out
    bool m_bSaveOk = false;
    qint64 totalCount = 0;          // labTotalCnt
    qint64 totalAmount = 0;         // labTotalAmt
    // The remittances of the last save: the rows written, as records, keyed
    // 0 to n-1. A save keeps what it wrote and the records are made only
    // when read; empty before a save and after an open.
    LazyRecords m_dicFileRecs;
    // The date prompt: the date given, or "" when left without one.
    std::function<QString()> askDate;
    // The open and save dialogs propose the name last chosen.
    QString dialogFileName;

    // Loading: first choices of the lists, a new empty g_dicSRMDetail, the
    // company settings and both payee lists (a reader's message is shown and
    // loading goes on).
    void Load();

    // Leaving the payer account: asks for one, or says that the company
    // settings do not hold it; otherwise m_dicPayer becomes its company.
    void cboPayAccount_LostFocus();
    // Fills the payee fields from the list of the chosen kind when the text
    // of `box` is found in field custField / empField; true then.
    bool GetRecData(const QString& box, const QString& custField, const QString& empField);
    // The choice between e-mail (0) and fax (1): the other kind is emptied.
    void optNotifyType_Click(int index);
    // 清空: every input emptied, lists on their first choice, totals 0.
    void cmdClear_Click();

    bool ApplyEdit(GridEditMode mode) override;
    void ClearInput() override;
    void RecomputeTotals();

    // 按Alt+a編輯付款明細: the marked row's MasterSeq and business number for
    // the payment-detail window, which answers with SetDetailCnt; false (and
    // the warning) without a marked row.
    bool BeginDetails(QString& masterSeq, QString& businessNo);
    void SetDetailCnt(int cnt);

    // 開啟舊檔. True when the grid holds the file.
    bool OpenFile();
    // 存檔 (also the closing question's Yes). Sets m_bSaveOk.
    bool Save() override;

    // "客戶", "員工" or empty, with the payee's code.
    QString FindPayeeByAccount(const QString& account, QString& code) const;
    // The remittance record the save builds from row `row` (0-based), before
    // the payer's fields are added.
    Record RecordFromGridRow(int row) const;

    QStringList InputFieldCells() const override;
    void FieldCellsToInputs(const QStringList& cells) override;

protected:
    InputCheck CheckInput(GridEditMode mode) const override;
    QString ReadStore(RecordCollection& records, StoreStamp* stamp) const override;
    QString WriteStore(const RecordCollection& records, StoreStamp* stamp) const override;
    QString MissingFileText() const override;
    QString SaveSuccessText() const override;
    QStringList OptionGroups() const override;

private:
    static QString payeeByAccount(const AccountIndex& customers, const AccountIndex& employees,
                                  const QString& account, QString& code);
    void chooseNotify(int index);
    // The notice as a payee or a row gives it: by fax (split into zone and
    // number) or else by e-mail.
    void showNotify(bool byFax, const QString& fax, const QString& mail);
    QString seqForEdit_;
    int handedRow_ = -1;
};
