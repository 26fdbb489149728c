#pragma once
// 客戶基本資料查詢: the customer query window over Customer.dat; its 維護 opens
// the customer editor (frmDaxCustomer) in detail mode.

#include "payees/ui/PayeeQueryWindow.h"

class frmDaxCustomerQry : public PayeeQueryWindow {
    Q_OBJECT
public:
    explicit frmDaxCustomerQry(QWidget* parent = nullptr);

    // The customer editor is open in detail mode for this window.
    bool m_IsCustDeatilFormShow = false;

protected:
    GridRecordEditorWindow* detailEditor() override;
};
