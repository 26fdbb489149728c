#pragma once
#include "common/ui/MainWindowLink.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// The date prompt: asks for one transaction date (yyyymmdd) and hands it
// back as date(). Top-level and modal, loaded anew at each showing. Its
// caller disables itself, sets m_Type ("SRM" or "FSRM") and shows the prompt
// with ShowModal (AskInputDate does all three); closing the prompt, however
// it closes, enables the caller again.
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

    // The date accepted with 確定, exactly as typed; empty when the prompt
    // closed without one.
    QString date() const { return date_; }

    void done(int result) override;

public slots:
    void cmdOK_Click();
    void cmdExit_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void Form_Unload();
    QString date_;
    bool unloaded_ = false;
};

// Asks `caller` ("SRM" or "FSRM" as `type`) for a date: the prompt, owned by
// `mainWindow` (or `parent` when given), is shown modally with the caller
// disabled meanwhile. Returns the date given, or "" when none was.
QString AskInputDate(const QString& type, QWidget* caller, MainWindowLink* mainWindow,
                     QWidget* parent = nullptr);
