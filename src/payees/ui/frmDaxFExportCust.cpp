/*
 * Gives the shared export window its foreign-currency workbook kind, title and object name.
 */
#include "payees/ui/frmDaxFExportCust.h"

#include "payees/FCustWorkbook.h"

using namespace Qt::StringLiterals;

frmDaxFExportCust::frmDaxFExportCust(QWidget* parent)
    : PayeeExportWindow(FCustWorkbook::exportKind(), u"外匯匯款客戶資料匯出至Excel"_s, parent)
{
    setObjectName(u"frmDaxFExportCust"_s);
}
