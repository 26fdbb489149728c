/*
 * Sets up the shared payee query window for employees and names the registered editor that it
 * opens for a row.
 */
#include "payees/ui/frmDaxEmployeeQry.h"

#include "payees/ui/RegisteredWindow.h"
#include "payees/ui/frmDaxEmployee.h"

using namespace Qt::StringLiterals;

// The base receives a reference to a flag whose initialiser runs after the base constructor, so a
// value written there would be reset to false.
frmDaxEmployeeQry::frmDaxEmployeeQry(QWidget* parent)
    : PayeeQueryWindow(EmployeeQueryKind(), u"frmDaxEmployeeQry"_s, u"員工基本資料查詢"_s,
                       u"grdEmployee"_s, u"txtEmpNo"_s, u"員工代碼："_s, u"txtEmpName"_s,
                       u"員工名稱："_s, m_IsEmpDeatilFormShow, parent)
{
}

GridRecordEditorWindow* frmDaxEmployeeQry::detailEditor()
{
    // Gives nullptr without a main window, for an unregistered name or when the instance is of
    // another class.
    return RegisteredWindow<frmDaxEmployee>(mainWindow(), u"frmDaxEmployee"_s);
}
