/*
 * Sets up the shared payee query window for customers and names the registered editor that it
 * opens for a row.
 */
#include "payees/ui/frmDaxCustomerQry.h"

#include "payees/ui/RegisteredWindow.h"
#include "payees/ui/frmDaxCustomer.h"

using namespace Qt::StringLiterals;

// The flag is passed by reference before its own initialiser has run, so the base constructor may
// bind it but must not read it.
frmDaxCustomerQry::frmDaxCustomerQry(QWidget* parent)
    : PayeeQueryWindow(CustomerQueryKind(), u"frmDaxCustomerQry"_s, u"客戶基本資料查詢"_s,
                       u"grdCustomer"_s, u"txtCustNo"_s, u"客戶代碼："_s, u"txtCustName"_s,
                       u"客戶名稱："_s, m_IsCustDeatilFormShow, parent)
{
}

GridRecordEditorWindow* frmDaxCustomerQry::detailEditor()
{
    // Gives nullptr without a main window, for an unregistered name or when the instance is of
    // another class.
    return RegisteredWindow<frmDaxCustomer>(mainWindow(), u"frmDaxCustomer"_s);
}
