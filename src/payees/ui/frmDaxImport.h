#pragma once
// 從Exce檔匯入員工資料 / 從Exce檔匯入客戶資料: 選擇Excel檔 lists the first
// sheet's rows in the grid, 匯入系統 tests every listed row and, when all
// are valid, appends the new payees to the store (PayeeWorkbook.h does the
// work). Both windows are one design; they differ in their kind and grid.

#include "payees/PayeeWorkbook.h"

#include <QWidget>

class QCloseEvent;
class QLabel;
class QPushButton;
class QTableWidget;

class PayeeImportWindow : public QWidget {
    Q_OBJECT
public:
    PayeeImportWindow(PayeeWorkbook::Kind kind, const QString& caption, const QString& gridName,
                      const QString& headingFormat, QWidget* parent);
    // `headingFormat`: the grid's headings separated by "|", the number's
    // column first; the blanks around a heading size its column.
    PayeeImportWindow(PayeeWorkbook::ImportKind kind, const QString& caption,
                      const QString& gridName, const QString& headingFormat, QWidget* parent);

    // The open dialog: True when a workbook was chosen (m_ExcelPath set).
    bool SelectImportFile(const QString& kind);
    // Lists the chosen workbook's rows in the grid.
    void LoadExcelSheet();

    QPushButton* cmdSelectExcel = nullptr;
    QPushButton* cmdInputData = nullptr;
    QPushButton* cmdExit = nullptr;
    QTableWidget* m_Grid = nullptr;
    QLabel* lbProgress = nullptr;
    QString m_ExcelPath;

public slots:
    void cmdSelectExcel_Click();
    void cmdInputData_Click();
    void cmdExit_Click();

protected:
    // While a workbook is listed the window stays open (the listing lets the
    // event loop run between rows).
    void closeEvent(QCloseEvent* event) override;

private:
    void setBusy(bool busy);
    QList<QStringList> listedRows() const;

    int gridColumns() const { return 1 + kind_.listedColumns; }

    PayeeWorkbook::ImportKind kind_;
    bool busy_ = false;
};

class frmDaxImportEmployee : public PayeeImportWindow {
    Q_OBJECT
public:
    explicit frmDaxImportEmployee(QWidget* parent = nullptr);
};

class frmDaxImportCustomer : public PayeeImportWindow {
    Q_OBJECT
public:
    explicit frmDaxImportCustomer(QWidget* parent = nullptr);
};
