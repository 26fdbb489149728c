// Every grid of records shows its fixed-form values whole: a column of
// serials, dates, codes, accounts, identity numbers, bank codes or amounts is
// at least as wide as the longest value its field holds, in the grid's font.
// Free-text columns keep their widths and show each whole value as a tooltip.

#include "fxremit/FSRMEditor.h"
#include "payees/FCustPayees.h"
#include "payees/GridRecordTable.h"
#include "payees/PayeeEditors.h"
#include "payees/ui/RecordGridView.h"
#include "smartremit/SRMDetailEditor.h"
#include "smartremit/SRMEditor.h"

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
struct Grid {
    const char* name;
    QList<GridColumn> columns;
    // field, the longest value it holds
    std::vector<std::pair<QString, QString>> fixed;
    std::vector<QString> freeText;
};

const QString Digits16 = u"9999999999999999"_s;
const QString Date = u"20261231"_s;
const QString Code10 = u"W123456789"_s;   // a code or an identity number

std::vector<Grid> grids()
{
    const std::vector<std::pair<QString, QString>> payee = {
        {u"BusinessNo"_s, Code10}, {u"BankNo"_s, u"9900011"_s}, {u"Account"_s, Digits16}};
    std::vector<Grid> g;
    g.push_back({"smart remittance", SRMGridColumns(),
                 {{u"MasterSeq"_s, u"99999"_s}, {u"TxDate"_s, Date}, {u"TxType"_s, u"SPU非約定戶"_s},
                  {u"PayAccount"_s, Digits16}, {u"RecNo"_s, Code10}, {u"RecBusinessNo"_s, Code10},
                  {u"RecAccount"_s, Digits16}, {u"RecBankNo"_s, u"9900011"_s},
                  {u"Amount"_s, u"999999999999"_s}, {u"DetailCnt"_s, u"9999"_s}},
                 {u"RecName"_s, u"EMail"_s, u"Fax"_s, u"Memo"_s}});
    g.push_back({"payment details", SRMDetailGridColumns(),
                 {{u"TxSeq"_s, u"W1234567890123456789"_s}, {u"SaleBusinessNo"_s, Code10},
                  {u"TxAmt"_s, u"999999999999"_s}, {u"BillDate"_s, Date}, {u"DueDate"_s, Date}},
                 {u"Memo"_s}});
    Grid employees{"employees", EmployeeGridColumns(), payee, {u"Group"_s, u"EmpName"_s, u"EMail"_s, u"Memo"_s}};
    employees.fixed.push_back({u"EmpNo"_s, Code10});
    g.push_back(employees);
    Grid customers{"customers", CustomerGridColumns(), payee,
                   {u"Group"_s, u"CustName"_s, u"EMail"_s, u"Fax"_s, u"Memo"_s}};
    customers.fixed.push_back({u"CustNo"_s, Code10});
    g.push_back(customers);
    g.push_back({"foreign-currency payees", FCustGridColumns(),
                 {{u"CustNo"_s, Code10}, {u"Account"_s, QString(35, u'9')}},
                 {u"CustName"_s, u"BankName"_s, u"EMail"_s, u"Memo"_s, u"MidBank"_s}});
    g.push_back({"foreign-currency remittance", FSRMEditor().grid().columnList(),
                 {{u"MasterSeq"_s, u"99999"_s}, {u"TxDate"_s, Date}, {u"TxType"_s, u"SPU非約定戶"_s},
                  {u"PayAccount"_s, Digits16}, {u"RecNo"_s, Code10},
                  {u"RecAccount"_s, QString(35, u'9')}, {u"Amount"_s, u"9999999999999.99"_s}},
                 {u"RecName"_s, u"BankName"_s, u"MidBank"_s, u"NotifyData"_s, u"Memo"_s}});
    return g;
}
} // namespace

TEST(GridColumns, FixedFormValuesShowWholeAndFreeTextAsATooltip)
{
    for (const Grid& g : grids()) {
        GridRecordTable table(g.columns);
        RecordGridView view(&table, u"grd"_s);
        const QFontMetrics metrics(view.font());
        // The margin a cell leaves on each side of its text.
        QStyleOptionViewItem option;
        option.initFrom(&view);
        const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, &view) + 1;
        for (const auto& [key, longest] : g.fixed) {
            const int column = table.columnOf(key);
            ASSERT_GE(column, 0) << g.name << " " << key.toStdString();
            EXPECT_GE(view.columnWidth(column), metrics.horizontalAdvance(longest) + 2 * margin)
                << g.name << " " << key.toStdString() << " \"" << longest.toStdString() << "\"";
        }
        const QString longText = QString(60, u'長') + u"END"_s;
        table.appendRow({});
        for (const QString& key : g.freeText) {
            const int column = table.columnOf(key);
            ASSERT_GE(column, 0) << g.name << " " << key.toStdString();
            table.setCell(0, column, longText);
            EXPECT_EQ(view.model()->index(0, column).data(Qt::ToolTipRole).toString(), longText)
                << g.name << " " << key.toStdString();
        }
    }
}
