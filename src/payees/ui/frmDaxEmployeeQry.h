#pragma once
// 員工基本資料查詢: the employee query window over Employee.dat; its 維護 opens
// the employee editor (frmDaxEmployee) in detail mode.

#include "payees/ui/PayeeQueryWindow.h"

class frmDaxEmployeeQry : public PayeeQueryWindow {
    Q_OBJECT
public:
    explicit frmDaxEmployeeQry(QWidget* parent = nullptr);

    // The employee editor is open in detail mode for this window.
    bool m_IsEmpDeatilFormShow = false;

protected:
    GridRecordEditorWindow* detailEditor() override;
};
