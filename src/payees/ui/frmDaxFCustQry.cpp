/*
 * Sets up the shared payee query window for foreign-currency payees, with boxes for payee code and
 * account, and supplies the editor that the base class asks for through detailEditor().
 */
#include "payees/ui/frmDaxFCustQry.h"

#include "payees/FCustPayees.h"
#include "payees/ui/RegisteredWindow.h"
#include "payees/ui/frmDaxFCustEdit.h"

using namespace Qt::StringLiterals;

frmDaxFCustQry::frmDaxFCustQry(QWidget* parent)
    : PayeeQueryWindow(FCustQueryKind(), u"frmDaxFCustQry"_s, u"外匯匯款客戶資料查詢"_s,
                       u"grdCustomer"_s,
                       {{u"txtCustNo"_s, u"客戶代碼："_s, 10}, {u"txtAccount"_s, u"收款帳號："_s, 35}},
                       u"(空值可查詢全部資料)"_s, m_IsCustDeatilFormShow, parent)
{
}

GridRecordEditorWindow* frmDaxFCustQry::detailEditor()
{
    return RegisteredWindow<frmDaxFCustEdit>(mainWindow(), u"frmDaxFCustEdit"_s);
}
