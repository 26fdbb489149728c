#pragma once
// The batch debit/credit editor's logic (the window frmNewOBTDTA shows it):
// records of twelve columns (BatchDc::Column), the edit fields below, the
// record checks, the two file-level fields (customer code and processing
// date, copied into every record on every change), the header double-click
// that sets the debit/credit code or the amount of all records, the debit
// and credit totals and the zero-amount count the listing reads.

#include "media/common/MediaRecordEditor.h"

class BatchDcEditor : public MediaRecordEditor {
public:
    // Edit fields, in tab order; each named like its control.
    enum Field {
        txtCustID,
        txtDate,
        cboDataType,
        txtAcno,
        txtIdno,
        cboCD,
        txtAmount,
        txtRemark,
        txtCustName,
        FieldCount
    };

    // List columns by header index (lblTable0..lblTable7).
    enum ListColumn {
        ListMark = 0,
        ListSerial = 1,
        ListAccount = 2,
        ListCustText = 3,
        ListDebitCredit = 4,
        ListAmount = 5,
        ListTransferId = 6,
        ListMemo = 7,
        ListColumnCount = 8
    };

    BatchDcEditor();

    // Set by the recount of ShowPage(true); the listing reads them.
    bool m_HasZeroAmount = false;
    int m_ZeroAmountCount = 0;

    // The totals line as ShowPage(true) last counted it.
    QString lblCountD() const { return QString::number(countD_); }
    QString lblCountC() const { return QString::number(countC_); }
    QString lblAmountSumD() const { return formatThousandsCents(sumD_); }
    QString lblAmountSumC() const { return formatThousandsCents(sumC_); }

    // The two items of cboCD.
    static QStringList debitCreditItems();

    bool CheckInput() override;
    void SaveFile() override;
    // The date check whenever the focus leaves txtDate: false (message shown,
    // focus put back) when the field does not hold a date yyyymmdd.
    bool txtDate_LostFocus();
    void lblTable_DblClick(int headerIndex) override;

protected:
    int columnCount() const override { return BatchDc::ColumnCount; }
    int serialColumn() const override { return BatchDc::Serial; }
    int sortKeyColumn() const override { return BatchDc::Account; }
    int listColumnCount() const override { return ListColumnCount; }
    QString listCellText(int column, int record) const override;
    QString captionPrefix() const override;
    QString initialCaption() const override;
    void loadControls() override;
    void recount() override;
    QStringList recordFromFields(Command command) const override;
    void showRecordFields(int record) override;
    void focusAfter(Command command) override;
    void fieldTextChanged(int field) override;
    std::vector<int> orderAfterSort() const override;

    // The steps of CheckInput, in order, for editors that add their own.
    bool checkCustId();
    bool checkAccount();
    bool checkAmount();
    bool checkTransferId();
    bool checkPassbookMemo();
    bool checkCustText();

    // Writes `text` into column `column` of every record 1..m_NextSerial-1.
    void setColumnOfAllRecords(int column, const QString& text);

private:
    int countD_ = 0;
    int countC_ = 0;
    qint64 sumD_ = 0;   // cents
    qint64 sumC_ = 0;
};
