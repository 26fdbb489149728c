#pragma once
// 檔案資料格式轉換設定: the editor of the conversion types in TransFormat.dat.
// Every edit stays in the window's array until 立即儲存 or 儲存後結束 writes
// the file; the window asks nothing when it closes. A child window of the
// main window's MDI area; constructing it loads it.

#include "convert/TransFormat.h"

#include <QList>
#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

class frmTransFormatSetting : public QWidget {
    Q_OBJECT
public:
    explicit frmTransFormatSetting(QWidget* parent = nullptr);

    // Reads the file afresh (seeding an empty or missing one with the
    // sample type) and selects the first type.
    void Form_Load();
    // Rebuilds lstType from the array and selects the same row again.
    void RefreshTypeList();

    const QList<TransFormatType>& types() const { return m_Types; }

    // Controls, named as their objectName.
    QListWidget* lstType = nullptr;
    QLabel* lblOrgTotalLength = nullptr;
    QLabel* lblDestTotalLength = nullptr;
    QPushButton* cmdAddType = nullptr;
    QPushButton* cmdDeleteType = nullptr;
    QPushButton* cmdRecover = nullptr;
    QListWidget* lstRule = nullptr;
    QLabel* lblOrgBegin = nullptr;
    QLabel* lblOrgBytes = nullptr;
    QLabel* lblDestBegin = nullptr;
    QLabel* lblMessage = nullptr;
    QPushButton* cmdAddRule = nullptr;
    QPushButton* cmdDeleteRule = nullptr;
    QPushButton* cmdSaveConfig = nullptr;
    QPushButton* cmdSaveExit = nullptr;
    QPushButton* cmdExit = nullptr;

public slots:
    void lstType_Click();
    void lstRule_Click();
    void cmdAddType_Click();
    void cmdDeleteType_Click();
    void cmdRecover_Click();
    void cmdAddRule_Click();
    void cmdDeleteRule_Click();
    void cmdSaveConfig_Click();
    void cmdSaveExit_Click();
    void cmdExit_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    int selectedType() const;
    QString typeRow(const TransFormatType& type) const;
    void selectTypeRow(int row);
    // The rule area: buttons, message and the three labels (lstRule_GotFocus).
    void refreshRuleArea();
    // Writes the file; shows the reason and gives false when it was not.
    bool saveFile();
    void closeWindow();

    QList<TransFormatType> m_Types;
    bool m_FileUnread = false;   // TransFormat.dat is there but could not be read
    StoreStamp m_Stamp;          // TransFormat.dat as last loaded or saved
};
