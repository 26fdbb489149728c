// Save and open of a 10,000-record authorized-debit file (233-byte lines)
// through the same sequences the editor runs, with dialogs that answer at
// once, each beside the floor of the same bytes (MediaFileBench.h).
#include "MediaFileBench.h"
#include "common/CheckCodes.h"
#include "media/authorization/AuthDebitFileLayout.h"

using namespace BatchDc;

int main(int argc, char** argv)
{
    return MediaFileBench::run(argc, argv, {
        .fileName = QStringLiteral("obtdta.txt"),
        .columns = AuthDebit::ColumnCount,
        .layout = [] { return std::make_unique<AuthDebitFileLayout>(); },
        .record = [](int r) -> QStringList {
            const QString account = QStringLiteral("123456789018");
            const QString amount = QString::number(1000 + r);
            return {QString(), QStringLiteral("AB123"), QString::number(r), account,
                    QStringLiteral("20261217"), amount, r % 2 ? QStringLiteral("D") : QStringLiteral("C"),
                    QStringLiteral("王小明%1").arg(r % 100), AcctCheckCode12(account),
                    AmountCheckCode13(amount), QStringLiteral("04595252"), QStringLiteral("薪資"),
                    QStringLiteral("用戶%1").arg(r % 1000)};
        },
        .fileLevelValue = [](const QString& name) {
            if (name == ObtdtaNames::CustId) return QStringLiteral("AB123");
            if (name == ObtdtaNames::Date) return QStringLiteral("20261217");
            if (name == AuthDebitNames::CheckFlag) return QStringLiteral("Y 檢核");
            if (name == AuthDebitNames::EntrustId) return QStringLiteral("04595252");
            if (name == AuthDebitNames::TxItem) return QStringLiteral("101-代繳保險費");
            return QStringLiteral("201-整批借貸");
        },
        .lines = MediaFileBench::Records + 2,
        .input = QStringLiteral("37"),
    });
}
