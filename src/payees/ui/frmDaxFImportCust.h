#pragma once
// 從Exce檔匯入外匯匯款客戶資料: lists a workbook in the foreign-currency payee
// layout (columns A-T) and appends the payees not yet stored to FCust.dat,
// only when every listed row passes (FCustWorkbook.h).

#include "payees/ui/frmDaxImport.h"

class frmDaxFImportCust : public PayeeImportWindow {
    Q_OBJECT
public:
    explicit frmDaxFImportCust(QWidget* parent = nullptr);
};
