// Save and open of a 10,000-record batch debit/credit file through the same
// sequences the editor runs, with dialogs that answer at once, each beside
// the floor of the same bytes (MediaFileBench.h).
#include "MediaFileBench.h"
#include "ObtdtaBenchRecord.h"
#include "media/debitcredit/ObtdtaFileLayout.h"

using namespace BatchDc;

int main(int argc, char** argv)
{
    return MediaFileBench::run(argc, argv, {
        .fileName = QStringLiteral("obtdta.txt"),
        .columns = ColumnCount,
        .layout = [] { return std::make_unique<ObtdtaFileLayout>(); },
        .record = obtdtaBenchRecord,
        .fileLevelValue = [](const QString& name) {
            if (name == ObtdtaNames::CustId) return QStringLiteral("AB123");
            if (name == ObtdtaNames::Date) return QStringLiteral("20261217");
            return QStringLiteral("201 薪資");
        },
        .lines = MediaFileBench::Records + 2,
        .input = QStringLiteral("37"),
    });
}
