#pragma once
// The domestic remittance editor's logic (the window frmNewRMLDTA shows it):
// records of sixteen columns (Remit::Column), the edit fields below, the
// record checks, the type toggle between postscript and customs number, the
// receiving-bank list with its own copy of BankCode.dat for the records'
// bank entries, and the count, amount and fee totals the listing reads.

#include "media/common/MediaRecordEditor.h"
#include "media/remittance/RemitFileLayout.h"

#include <QHash>

class RemitEditor : public MediaRecordEditor {
public:
    // Edit fields, in tab order; each named like its control.
    enum Field {
        txtCustID,
        txtCName,
        txtAmount,
        txtFee,
        cboRemitType,
        txtReceiveBank,
        cboReceiveBank,
        txtCID,
        txtRCName,
        txtAcno,
        txtTaxID,
        txtRemark,
        FieldCount
    };

    // List columns by header index (lblTable0..lblTable7).
    enum ListColumn {
        ListMark = 0,
        ListSerial = 1,
        ListBank = 2,
        ListAccount = 3,
        ListAmount = 4,
        ListFee = 5,
        ListPayeeName = 6,
        ListPostscript = 7,
        ListColumnCount = 8
    };

    RemitEditor();

    // Every line of BankCode.dat, trimmed, in file order (Form_Load).
    QStringList m_BankList;
    int m_BankCount = 0;

    // The remitter name a new window starts with; the window hands it in
    // before it loads.
    void setDefaultRemitter(const QString& name) { defaultRemitter_ = name; }

    // The totals line as ShowPage(true) last counted it.
    QString lblCount() const { return QString::number(totals_.count); }
    QString lblAmountSum() const;
    QString lblFeeSum() const;

    // The bank entry of a seven-digit code: the last entry of m_BankList
    // whose first seven characters equal it; empty when none does.
    QString bankEntry(const QString& code) const;

    bool CheckInput() override;
    // The remitter name, payee name and postscript to full width, the
    // customs number to half width.
    void WidenTextFields();
    // The type list's click: customs remittance or not.
    void cboRemitType_Click();
    // The receiving-bank list lost the focus: its first seven characters go
    // into the code box.
    void cboReceiveBank_LostFocus();

    bool fieldLeft(int field) override;
    const MediaFileLayout* fileLayout() const override { return &layout_; }
    QString fileLevelValue(const QString& name) const override;

protected:
    int columnCount() const override;
    int serialColumn() const override;
    int sortKeyColumn() const override;
    int listColumnCount() const override { return ListColumnCount; }
    QString listCellText(int column, int record) const override;
    QString captionPrefix() const override;
    QString initialCaption() const override;
    void loadControls() override;
    std::unique_ptr<MediaRecordCounter> newCounter() const override;
    void takeTotals(const MediaRecordCounter& counter) override;
    QStringList recordFromFields(Command command) const override;
    void showRecordFields(int record) override;
    void prepareFields(Command command) override;
    void fieldTextChanged(int field) override;
    void listItemChosen(int field) override;
    QString clearQuestion() const override { return QString(); }
    QString sortQuestion() const override;
    RefreshPolicy refreshPolicy() const override { return {.marksChanged = true}; }

private:
    // The type code of the type list: its first four characters after trimming.
    QString typeCode() const;
    bool failWarning(const QString& message, int field);

    RemitFileLayout layout_;
    QString defaultRemitter_;
    QHash<QString, QString> bankEntries_;   // code -> last entry
    mutable QString lastBankCode_;          // the code bankEntry() last looked up, and its entry
    mutable QString lastBankEntry_;
    // The totals line: the records, their amounts and fees.
    struct Totals {
        int count = 0;
        qint64 amountSum = 0;   // cents
        qint64 feeSum = 0;      // cents
        void add(const MediaRecordTable& table, int row);
    };
    Totals totals_;
};
