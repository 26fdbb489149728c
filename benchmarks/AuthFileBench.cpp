// Save and open of a 10,000-record authorization file through the same
// sequences the editor runs, with dialogs that answer at once, each beside
// the floor of the same bytes (MediaFileBench.h).
#include "MediaFileBench.h"
#include "media/authorization/AuthFileLayout.h"

using namespace Auth;

int main(int argc, char** argv)
{
    return MediaFileBench::run(argc, argv, {
        .fileName = QStringLiteral("auth.txt"),
        .columns = ColumnCount,
        .layout = [] { return std::make_unique<AuthFileLayout>(); },
        // Half the records with a business number and a Chinese user number,
        // half with an identity number and a single-byte one.
        .record = [](int r) -> QStringList {
            const bool even = r % 2 == 0;
            return {QString(), QString::number(r), QStringLiteral("123456789018"), QStringLiteral("20261217"),
                    even ? QStringLiteral("04595252") : QStringLiteral("A123456789"),
                    even ? QStringLiteral("王小明%1").arg(r % 100) : QStringLiteral("U%1").arg(r),
                    even ? QStringLiteral("A") : QStringLiteral("C")};
        },
        .fileLevelValue = [](const QString& name) {
            if (name == AuthNames::Date) return QStringLiteral("20261217");
            if (name == AuthNames::EntrustId) return QStringLiteral("04595252");
            if (name == AuthNames::TxItem) return QStringLiteral("101-代繳保險費");
            if (name == AuthNames::BatchNo) return QStringLiteral("7");
            return QStringLiteral("20261218");
        },
        .lines = MediaFileBench::Records + 2,
    });
}
