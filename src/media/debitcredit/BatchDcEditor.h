#pragma once
// The batch debit/credit editor's logic (the window frmNewOBTDTA shows it):
// records of twelve columns (BatchDc::Column), the edit fields below, the
// record checks, the two file-level fields (customer code and processing
// date, copied into every record on every change), the header double-click
// that sets the debit/credit code or the amount of all records, the debit
// and credit totals and the zero-amount count the listing reads.

#include "media/debitcredit/BatchDcRecord.h"
#include "media/debitcredit/DebitCreditEditor.h"
#include "media/debitcredit/ObtdtaFileLayout.h"

class BatchDcEditor : public DebitCreditEditor {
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

    bool CheckInput() override;
    bool fieldLeft(int field) override;
    const MediaFileLayout* fileLayout() const override { return &layout_; }
    QString fileLevelValue(const QString& name) const override;
    void showOpenedFile(const MediaOpenResult& result) override;
    // The date check whenever the focus leaves txtDate: false (message shown,
    // focus put back) when the field does not hold a date yyyymmdd.
    bool txtDate_LostFocus();

protected:
    int columnCount() const override { return BatchDc::ColumnCount; }
    int serialColumn() const override { return BatchDc::Serial; }
    int sortKeyColumn() const override { return BatchDc::Account; }
    int listColumnCount() const override { return ListColumnCount; }
    QString listCellText(int column, int record) const override;
    QString initialCaption() const override;
    void loadControls() override;
    QStringList recordFromFields(Command command) const override;
    void showRecordFields(int record) override;
    void focusAfter(Command command) override;
    int amountWidth() const override;

    // The steps of CheckInput, in order, for editors that add their own.
    bool checkCustId();
    bool checkAmount();
    bool checkTransferId();
    bool checkPassbookMemo();
    bool checkCustText();

private:
    ObtdtaFileLayout layout_;
};
