#pragma once
// The old-layout domestic remittance editor's logic (the window frmRMLDTA
// shows it): records of sixteen columns (OldRemit::Column), the remitting
// bank of the whole file, the two bank lists, the record check with its
// cash/transfer rule, and 重新整理, which drops the marked records and puts
// the payees at the remitting bank's own bank first. The save and the
// listing refresh the table first. There is no 插入.

#include "media/common/MediaRecordEditor.h"
#include "media/legacy/OldRemitFileLayout.h"
#include "media/legacy/OldRemitRecord.h"

#include <QHash>

class OldRemitEditor : public MediaRecordEditor {
public:
    enum Field {
        txtRemitBank,
        cboRemitBank,
        txtCName,
        txtReceiveBank,
        cboReceiveBank,
        txtAcno,
        txtAmount,
        txtFee,
        txtCash,
        txtTransfer,
        txtRCName,
        txtTelNo,
        txtAddress,
        txtRemark,
        FieldCount
    };

    enum ListColumn {
        ListMark = 0,
        ListSerial = 1,
        ListReceiveBank = 2,
        ListAccount = 3,
        ListAmount = 4,
        ListFee = 5,
        ListPayeeName = 6,
        ListPostscript = 7,
        ListColumnCount = 8
    };

    OldRemitEditor();

    // The defaults of the remitting bank and the remitter (DefaultSet.dat),
    // handed in by the window before it loads.
    void setDefaults(const QString& remitBank, const QString& remitter);

    // Every trimmed line of BankCode.dat as the window read it at load.
    const QStringList& bankList() const { return m_BankList; }
    // The last bank-list line whose first seven characters are `code`.
    QString bankLineOf(const QString& code) const;

    QString lblCount() const { return QString::number(m_NextSerial - 1); }
    QString lblAmountSum() const;
    QString lblFeeSum() const;
    QString lblCashSum() const;
    QString lblTransferSum() const;
    // The sums in cents as last counted.
    qint64 amountSumCents() const { return totals_.sums[0]; }
    qint64 feeSumCents() const { return totals_.sums[1]; }

    bool CheckInput() override;
    void WidenTextFields();
    bool fieldLeft(int field) override;
    const MediaFileLayout* fileLayout() const override { return &layout_; }
    void showOpenedFile(const MediaOpenResult& result) override;
    void cmdRefresh_Click() override;
    // 存檔: the refresh, then the save.
    void SaveFile() override;

protected:
    int columnCount() const override { return OldRemit::ColumnCount; }
    int serialColumn() const override { return OldRemit::Serial; }
    int sortKeyColumn() const override { return OldRemit::PayeeAccount; }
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
    void focusAfter(Command command) override;
    void fieldTextChanged(int field) override;
    QString clearQuestion() const override { return QString(); }
    bool openCopiesFileLevelColumns() const override { return false; }

private:
    bool amountOf(int field, const QString& label, qint64* cents);
    OldRemitFileLayout layout_;
    QStringList m_BankList;
    QHash<QString, QString> bankLines_;   // code -> last line of m_BankList
    QString defaultRemitBank_;
    QString defaultRemitter_;
    // The totals line.
    struct Totals {
        qint64 sums[4] = {0, 0, 0, 0};   // cents: amount, fee, cash, transfer
        void add(const MediaRecordTable& table, int row);
    };
    Totals totals_;
};
