#pragma once
// The authorization editor's logic (the window frmFIS4 shows it): records of
// seven columns (Auth::Column), the edit fields below, the record checks, the
// file-wide fields (the date, copied into every record on every change; the
// entrust ID, the transaction item and the batch number, which live only in
// their controls) and the count of records.

#include "media/authorization/AuthFileLayout.h"
#include "media/authorization/AuthRecord.h"
#include "media/common/MediaRecordEditor.h"

class AuthEditor : public MediaRecordEditor {
public:
    // Edit fields, in tab order; each named like its control.
    enum Field {
        txtDate,
        txtEntrustID,
        cboTxItem,
        txtBatchNo,
        txtAcno,
        txtIdno,
        txtUserNo,
        cboTxnType,
        FieldCount
    };

    // List columns by header index (lblTable0..lblTable5).
    enum ListColumn {
        ListMark = 0,
        ListSerial = 1,
        ListAccount = 2,
        ListPayerId = 3,
        ListUserNo = 4,
        ListTxnType = 5,
        ListColumnCount = 6
    };

    AuthEditor();

    // The count line as ShowPage(true) last counted it (marked records too).
    QString lblCountD() const { return QString::number(count_); }

    // The two items of cboTxnType.
    static QStringList txnTypeItems();

    bool CheckInput() override;
    bool fieldLeft(int field) override;
    const MediaFileLayout* fileLayout() const override { return &layout_; }
    QString fileLevelValue(const QString& name) const override;
    void showOpenedFile(const MediaOpenResult& result) override;
    // The date check whenever the focus leaves txtDate: false (messages
    // shown, focus put back) when the box does not hold a date of eight
    // characters.
    bool txtDate_LostFocus();

protected:
    int columnCount() const override { return Auth::ColumnCount; }
    int serialColumn() const override { return Auth::Serial; }
    int sortKeyColumn() const override { return Auth::Account; }
    int listColumnCount() const override { return ListColumnCount; }
    QString listCellText(int column, int record) const override;
    QString captionPrefix() const override;
    QString initialCaption() const override;
    void loadControls() override;
    void recount() override;
    QStringList recordFromFields(Command command) const override;
    void showRecordFields(int record) override;
    void focusAfter(Command command) override;
    // 重新整理 asks before it drops the marked records, and has no grouping.
    RefreshPolicy refreshPolicy() const override { return {.asksFirst = true}; }

private:
    AuthFileLayout layout_;
    int count_ = 0;
};
