// Save and open of a 10,000-record authorized-debit file (233-byte lines)
// through the same sequences the editor runs, with dialogs that answer at
// once, each beside the floor of the same bytes (MediaFileBench.h).
#include "MediaFileBench.h"
#include "ObtdtaBenchRecord.h"
#include "media/authorization/AuthDebitFileLayout.h"

using namespace BatchDc;

int main(int argc, char** argv)
{
    return MediaFileBench::run(argc, argv, {
        .fileName = QStringLiteral("obtdta.txt"),
        .columns = AuthDebit::ColumnCount,
        .layout = [] { return std::make_unique<AuthDebitFileLayout>(); },
        // The batch debit/credit record and the user number.
        .record = [](int r) {
            QStringList row = obtdtaBenchRecord(r);
            row.append(QStringLiteral("用戶%1").arg(r % 1000));
            return row;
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
