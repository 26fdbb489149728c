#pragma once
// 金融機構代號資料匯入: replaces BankCode.dat with the list the bank publishes
// on its corporate e-banking server. A child window of the main window's MDI
// area; constructing it loads it.
//
// The download runs while the rest of the program stays usable: the button
// starts it and returns, a one-second timer counts the wait in lbProgress,
// and the download's end shows the result. g_strDownloadState is "N" while
// it runs, "Y" when the file was replaced, "G" when it failed. Closing the
// window abandons a download still running (the file is not touched).

#include "datastore/BankCodeDownload.h"

#include <QWidget>

#include <functional>
#include <memory>

class QCloseEvent;
class QLabel;
class QPushButton;
class QShowEvent;
class QTimer;

class frmDaxImportBankNo : public QWidget {
    Q_OBJECT
public:
    // Makes the HTTP client of each download: the Qt Network client unless a
    // test installs another; an empty factory restores that one.
    using ClientFactory = std::function<std::unique_ptr<HttpClient>()>;
    static void setClientFactory(ClientFactory factory);

    explicit frmDaxImportBankNo(QWidget* parent = nullptr);
    ~frmDaxImportBankNo() override;

    // Controls, named as their objectName.
    QPushButton* cmdQentaInputSys = nullptr;
    QPushButton* cmdExit = nullptr;
    QLabel* lbProgress = nullptr;

public slots:
    void cmdQentaInputSys_Click();
    void cmdExit_Click();

protected:
    // Form_Load's placing: the window's frame centred in the main window's
    // client area, once it stands in it.
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void waitTick();
    void downloadFinished(const BankCodeDownloadResult& result);
    void showFailure(const QString& reason);

    std::unique_ptr<BankCodeDownload> download_;
    QTimer* wait_ = nullptr;
    int m_Seconds = 0;
    bool placed_ = false;
};
