#pragma once
// 員工資料匯出至Excel / 客戶資料匯出至Excel: copy a whole payee list from the
// store into a new workbook in XlsTxtInOut (PayeeWorkbook.h does the work).
// The windows are one design; they differ only in their kind (the foreign-
// currency payees' window is frmDaxFExportCust).

#include "payees/PayeeWorkbook.h"

#include <QWidget>

class QCloseEvent;
class QLabel;
class QPushButton;
class QShowEvent;

class PayeeExportWindow : public QWidget {
    Q_OBJECT
public:
    PayeeExportWindow(PayeeWorkbook::Kind kind, const QString& caption, QWidget* parent);
    PayeeExportWindow(PayeeWorkbook::ExportKind kind, const QString& caption, QWidget* parent);

    QPushButton* cmdExpData = nullptr;
    QPushButton* cmdExit = nullptr;
    QLabel* lbProgress = nullptr;

public slots:
    // 匯出系統: reads the store, asks, writes the workbook and reports.
    void cmdExpData_Click();
    void cmdExit_Click();

protected:
    void showEvent(QShowEvent* event) override;
    // While an export runs the window stays open (it lets the event loop
    // run between records).
    void closeEvent(QCloseEvent* event) override;

private:
    void setBusy(bool busy);

    PayeeWorkbook::ExportKind kind_;
    bool busy_ = false;
    bool centred_ = false;
};

class frmDaxExportEmployee : public PayeeExportWindow {
    Q_OBJECT
public:
    explicit frmDaxExportEmployee(QWidget* parent = nullptr);
};

class frmDaxExportCustomer : public PayeeExportWindow {
    Q_OBJECT
public:
    explicit frmDaxExportCustomer(QWidget* parent = nullptr);
};
