#pragma once
// 檔案資料格式轉換: re-lays a fixed-width text file line by line by one
// conversion type of TransFormat.dat into a new file (the source's name
// followed by ".bak" unless the user names another). The types are read
// once, when the window loads. A child window of the main window's MDI
// area; constructing it loads it.

#include "common/ui/MainWindowLink.h"
#include "convert/TransFormat.h"

#include <QList>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmTransFormat : public QWidget, public MainWindowClient {
    Q_OBJECT
public:
    explicit frmTransFormat(QWidget* parent = nullptr);

    void Form_Load();
    const QList<TransFormatType>& types() const { return m_Types; }

    // Controls, named as their objectName.
    QComboBox* cboType = nullptr;
    QLabel* lblOrgLength = nullptr;
    QLabel* lblDestLength = nullptr;
    QListWidget* lstRule = nullptr;
    QLineEdit* txtOrgFileName = nullptr;
    QLineEdit* txtDestFileName = nullptr;
    QPushButton* cmdSelectFile = nullptr;
    QPushButton* cmdConvert = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* cmdExit = nullptr;

public slots:
    void cboType_Click();
    void cmdSelectFile_Click();
    void cmdConvert_Click();
    void Command1_Click();
    void cmdExit_Click();

private:
    void buildControls();

    QList<TransFormatType> m_Types;
};
