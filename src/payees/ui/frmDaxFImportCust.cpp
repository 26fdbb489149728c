/*
 * Gives the shared import window the foreign-currency workbook kind and the grid headings.
 */
#include "payees/ui/frmDaxFImportCust.h"

#include "payees/FCustWorkbook.h"

using namespace Qt::StringLiterals;

// The literals join into one string of 21 headings: a blank one for the row number, then 20 in the
// order of the listed columns.
frmDaxFImportCust::frmDaxFImportCust(QWidget* parent)
    : PayeeImportWindow(
        FCustWorkbook::importKind(), u"從Exce檔匯入外匯匯款客戶資料"_s, u"grdCustomer"_s,
        u"    |  客戶代碼  | 收款人名稱及地址1                 | 收款人名稱及地址2                 "
        u"| 收款人名稱及地址3                 | 收款人名稱及地址4                 |  收款人帳號       "
        u"|銀行格式| 收款銀行Swift Code  | 收款銀行名稱及地址1               "
        u"| 收款銀行名稱及地址2               | 收款銀行名稱及地址3               "
        u"| 收款銀行名稱及地址4               | 收款銀行名稱及地址5               "
        u"| 中間銀行                  |身份別 |國家別|電文發送方式 |郵電費| EMAIL                    "
        u"| 備 註                    "_s,
        parent)
{
    setObjectName(u"frmDaxFImportCust"_s);
}
