#pragma once
// 外匯匯款客戶資料查詢: the foreign-currency payee query window over
// FCust.dat (payee code and account; both blank list every payee); its 維護
// opens the foreign-currency payee editor (frmDaxFCustEdit) in detail mode.

#include "payees/ui/PayeeQueryWindow.h"

class frmDaxFCustQry : public PayeeQueryWindow {
    Q_OBJECT
public:
    explicit frmDaxFCustQry(QWidget* parent = nullptr);

    // The foreign-currency payee editor is open in detail mode for this window.
    bool m_IsCustDeatilFormShow = false;

protected:
    GridRecordEditorWindow* detailEditor() override;
};
