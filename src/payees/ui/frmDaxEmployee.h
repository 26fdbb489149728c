#pragma once
// 員工基本資料編輯: the employee payee editor over Employee.dat, the reference
// member of the grid record editor design. Opened through FormShow by its
// menu item, and in detail mode by the employee query window.

#include "payees/PayeeEditors.h"
#include "payees/ui/GridRecordEditorWindow.h"

class frmDaxEmployee : public GridRecordEditorWindow {
    Q_OBJECT
public:
    explicit frmDaxEmployee(QWidget* parent = nullptr);

    EmployeeEditor& employees() const { return static_cast<EmployeeEditor&>(editor()); }

    void txtEmpNo_LostFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
