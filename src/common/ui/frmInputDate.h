#pragma once
#include "common/ui/MainWindowLink.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// The date prompt: asks for one transaction date (yyyymmdd) and hands it
// back through g_strInputDate. Top-level and modal, loaded anew at each
// showing. Its caller empties g_strInputDate, disables itself, sets m_Type
// ("SRM" or "FSRM") and shows the prompt with ShowModal; closing the prompt,
// however it closes, enables the caller again.
class frmInputDate : public QDialog, public MainWindowClient {
    Q_OBJECT
public:
    // Owned by the main window, over whose client area it is centred; the
    // caller it enables again is found through the main window too.
    explicit frmInputDate(MainWindowLink* mainWindow = nullptr, QWidget* parent = nullptr);

    // Which editor opened the prompt: "SRM" (frmDaxSRMEdit) or "FSRM"
    // (frmDaxFSRMEdit).
    QString m_Type;

    QLabel* Label10 = nullptr;
    QLineEdit* txtTxDate = nullptr;
    QLabel* Label17 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdExit = nullptr;

    void done(int result) override;

public slots:
    void cmdOK_Click();
    void cmdExit_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void Form_Unload();
    bool unloaded_ = false;
};
