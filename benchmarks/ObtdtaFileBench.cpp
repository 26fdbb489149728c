// Save and open of a 10,000-record batch debit/credit file through the same
// sequences the editor runs, with dialogs that answer at once, each beside
// the floor of the same bytes (MediaFileBench.h).
#include "MediaFileBench.h"
#include "common/CheckCodes.h"
#include "media/debitcredit/ObtdtaFileLayout.h"

using namespace BatchDc;

int main(int argc, char** argv)
{
    return MediaFileBench::run(argc, argv, {
        .fileName = QStringLiteral("obtdta.txt"),
        .columns = ColumnCount,
        .layout = [] { return std::make_unique<ObtdtaFileLayout>(); },
        .record = [](int r) -> QStringList {
            const QString account = QStringLiteral("123456789018");
            const QString amount = QString::number(1000 + r);
            return {QString(), QStringLiteral("AB123"), QString::number(r), account,
                    QStringLiteral("20261217"), amount, r % 2 ? QStringLiteral("D") : QStringLiteral("C"),
                    QStringLiteral("王小明%1").arg(r % 100), AcctCheckCode12(account),
                    AmountCheckCode13(amount), QStringLiteral("04595252"), QStringLiteral("薪資")};
        },
        .fileLevelValue = [](const QString& name) {
            if (name == ObtdtaNames::CustId) return QStringLiteral("AB123");
            if (name == ObtdtaNames::Date) return QStringLiteral("20261217");
            return QStringLiteral("201 薪資");
        },
        .lines = MediaFileBench::Records + 2,
        .input = QStringLiteral("37"),
    });
}
