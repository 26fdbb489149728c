#pragma once
// 基本設定: the four defaults of DefaultSet.dat (deposit account of check
// collection, remitting bank and remitter of domestic remittances,
// transfer-out bank of batch transfers) and the bank list BankCode.dat.
// A child window of the main window's MDI area; constructing it loads it.

#include "shell/DefaultSetFile.h"

#include <QByteArray>
#include <QHash>
#include <QWidget>

class QCloseEvent;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmDefaultSet : public QWidget {
    Q_OBJECT
public:
    explicit frmDefaultSet(QWidget* parent = nullptr);

    // Reads both files into the boxes and the list; run when the window
    // loads (the constructor runs it) and again for each fresh showing.
    void Form_Load();
    // The check before a save: both bank codes valid, the deposit account
    // empty or valid, the remitter writable in Big5. Shows the message and
    // moves the focus on failure.
    bool ValidateSettings();

    bool isDirty() const { return m_IsDirty; }

    // Controls, named as their objectName.
    QLineEdit* txtAcno = nullptr;
    QLineEdit* txtRemitBank = nullptr;
    QLineEdit* txtCName = nullptr;
    QLineEdit* txtBank = nullptr;
    QLineEdit* txtBankCode = nullptr;
    QLineEdit* txtBankName = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdQuit = nullptr;

public slots:
    void List1_Click();
    void cmdAdd_Click();
    void cmdUpdate_Click();
    void cmdDelete_Click();
    void cmdSave_Click();
    void cmdQuit_Click();

protected:
    // Form_Unload: with unsaved changes asks "尚未存檔，是否要儲存？"; Yes saves
    // and the window stays open when the save does not complete.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void setDirty() { m_IsDirty = true; }
    int selectedRow() const;
    // The entry the two bank boxes describe, or false (with its message) when
    // the code or the name cannot go into the list.
    bool entryFromBoxes(QString* item);
    void setEditButtons(bool enabled);
    // Validates and writes both files; true when they were written.
    bool saveSettings();
    // Closes the window, or the MDI frame that hosts it.
    void closeWindow();

    bool m_IsDirty = false;
    bool m_BankListUnread = false;   // BankCode.dat exists but could not be read
    // What was loaded of both files: a save refuses when another window or
    // copy of the program has saved either since.
    BasicSettingsStamps m_Stamps;
};
