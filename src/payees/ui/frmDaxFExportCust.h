#pragma once
// 外匯匯款客戶資料匯出至Excel: every foreign-currency payee of FCust.dat into
// a new workbook XlsTxtInOut/FCustomer_yyyymmddhhmmss.xls (FCustWorkbook.h).

#include "payees/ui/frmDaxExport.h"

class frmDaxFExportCust : public PayeeExportWindow {
    Q_OBJECT
public:
    explicit frmDaxFExportCust(QWidget* parent = nullptr);
};
