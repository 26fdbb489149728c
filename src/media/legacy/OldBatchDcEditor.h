#pragma once
// The old-layout batch debit/credit editor's logic (the window frmOBTDTA
// shows it): records of twelve columns (OldBatchDc::Column), the edit fields
// below, the record check with its remark and identity-check rules, the two
// file-level fields (customer code and ROC date, copied into every record on
// every change), the header double-click that sets the debit/credit code or
// the amount of all records, the debit and credit totals and the zero-amount
// count the listing reads. There is no 插入.

#include "media/debitcredit/DebitCreditEditor.h"
#include "media/legacy/OldBatchDcRecord.h"
#include "media/legacy/OldObtdtaFileLayout.h"

#include <functional>

class OldBatchDcEditor : public DebitCreditEditor {
public:
    // Edit fields, in tab order; each named like its control.
    enum Field {
        txtCustID,
        txtDate,
        txtAcno,
        cboCD,
        txtCustName,
        txtAmount,
        txtIdNoCheck,
        txtRemark,
        FieldCount
    };

    // List columns by header index (lblTable0..lblTable7).
    enum ListColumn {
        ListMark = 0,
        ListSerial = 1,
        ListAccount = 2,
        ListName = 3,
        ListDebitCredit = 4,
        ListAmount = 5,
        ListIdCheck = 6,
        ListRemark = 7,
        ListColumnCount = 8
    };

    // The flag a remark that is an identity or business number gets.
    static const QString IdCheckText;   // "檢查　　　"

    OldBatchDcEditor();

    // Today as the seven-digit ROC date yyyMMdd (from the date handed in).
    QString todayRoc() const;

    // chkUniformity: whether a remark that is an identity or business number
    // is flagged for the bank's check. The window shows the box; a change
    // made here (ShowRecord) reaches it through the callback.
    bool uniformity() const { return uniformity_; }
    void chkUniformity_Click(bool ticked);
    std::function<void(bool)> onUniformityShown;

    bool CheckInput() override;
    // Widens the account name to full width.
    void WidenTextFields();
    const MediaFileLayout* fileLayout() const override { return &layout_; }

protected:
    int columnCount() const override { return OldBatchDc::ColumnCount; }
    int serialColumn() const override { return OldBatchDc::Serial; }
    int sortKeyColumn() const override { return OldBatchDc::Account; }
    int listColumnCount() const override { return ListColumnCount; }
    QString listCellText(int column, int record) const override;
    QString initialCaption() const override;
    void loadControls() override;
    QStringList recordFromFields(Command command) const override;
    void showRecordFields(int record) override;
    void prepareFields(Command command) override;
    void focusAfter(Command command) override;
    QString clearQuestion() const override { return QString(); }
    int amountWidth() const override;

private:
    bool checkRemark();
    OldObtdtaFileLayout layout_;
    bool uniformity_ = false;
};
