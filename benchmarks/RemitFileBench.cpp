// Save and open of a 10,000-record domestic remittance file through its
// editor (RemitEditor), with dialogs that answer at once, each beside the
// floor of the same bytes (MediaFileBench.h).
#include "MediaFileBench.h"
#include "common/CheckCodes.h"
#include "media/remittance/RemitEditor.h"
#include "media/remittance/RemitRecord.h"

using namespace Remit;

int main(int argc, char** argv)
{
    return MediaFileBench::run(argc, argv, {
        .fileName = QStringLiteral("rmldta.qnt"),
        .editor = MediaFileBench::editorOf<RemitEditor>([](RemitEditor& e) {
            e.setFieldText(RemitEditor::txtCustID, QStringLiteral("12345"));
        }),
        .record = [](int r) {
            QStringList row(ColumnCount);
            const QString account = QStringLiteral("1234567890%1").arg(r % 100, 2, 10, QChar(u'0'));
            const QString amount = QString::number(1000 + r);
            row[PayeeAccount] = account;
            row[RemitType] = r % 3 ? QStringLiteral("1111") : QStringLiteral("100B");
            row[Amount] = amount;
            row[Fee] = QStringLiteral("30");
            row[ReceivingBank] = QStringLiteral("0040037");
            row[PayeeName] = QStringLiteral("王小明%1").arg(r % 100);
            row[RemitterName] = QStringLiteral("台北貿易股份有限公司");
            row[Postscript] = QStringLiteral("十二月份貨款");
            row[Serial] = QString::number(r);
            row[CustId] = QStringLiteral("12345");
            row[RemitterId] = QStringLiteral("12345678");
            row[CustomsNo] = QStringLiteral("AB12345678CD");
            row[AcctCheckCode] = AcctCheckCode16(account);
            row[AmountCheckCode] = AmountCheckCode15(amount);
            row[BankEntry] = QStringLiteral("0040037臺灣銀行營業部");
            return row;
        },
        .lines = MediaFileBench::Records + 2,
        .input = QStringLiteral("37"),
    });
}
