#pragma once
// The authorized-debit editor's logic (the window frmFIS4OBTDTA shows it):
// the batch debit/credit editor (BatchDcEditor) with a thirteenth column,
// the user code, shown in a ninth list column, and four file-wide controls:
// the user-code check flag, the entrust ID, the transaction item and a data
// type fixed to "201-整批借貸". Its record checks add the entrust ID and the
// user code; its date check tells a date of the wrong length apart.

#include "media/authorization/AuthDebitFileLayout.h"
#include "media/authorization/AuthDebitRecord.h"
#include "media/debitcredit/BatchDcEditor.h"

class AuthDebitEditor : public BatchDcEditor {
public:
    // Edit fields beyond the batch debit/credit ones; tab order is
    // tabOrder().
    enum AuthField {
        cboCHK = BatchDcEditor::FieldCount,
        txtEntrustID,
        cboTxItem,
        txtUserNo,
        AuthFieldCount
    };
    // The ninth list column (lblTable8).
    enum AuthListColumn { ListUserCode = BatchDcEditor::ListColumnCount, AuthListColumnCount };

    AuthDebitEditor();

    // The edit fields in the order Tab and Enter move through them.
    static QList<int> tabOrder();
    static QStringList checkFlagItems();
    static QString dataTypeItem();

    bool CheckInput() override;
    bool fieldLeft(int field) override;
    const MediaFileLayout* fileLayout() const override { return &layout_; }
    QString fileLevelValue(const QString& name) const override;
    void showOpenedFile(const MediaOpenResult& result) override;
    // The date check when the focus leaves txtDate: not eight characters,
    // then not a date, each with its message; false when either was shown.
    bool checkDateField();

protected:
    int columnCount() const override { return AuthDebit::ColumnCount; }
    int listColumnCount() const override { return AuthListColumnCount; }
    QString listCellText(int column, int record) const override;
    QString captionPrefix() const override;
    QString initialCaption() const override;
    void loadControls() override;
    QStringList recordFromFields(Command command) const override;
    void showRecordFields(int record) override;

private:
    bool checkEntrustId();
    bool checkUserCode();

    AuthDebitFileLayout layout_;
};
