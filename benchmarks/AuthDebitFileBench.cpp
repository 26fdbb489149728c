// Save and open of a 10,000-record authorized-debit file (233-byte lines)
// through its editor (AuthDebitEditor), with dialogs that answer at once,
// each beside the floor of the same bytes (MediaFileBench.h).
#include "MediaFileBench.h"
#include "ObtdtaBenchRecord.h"
#include "media/authorization/AuthDebitEditor.h"

using namespace BatchDc;

int main(int argc, char** argv)
{
    return MediaFileBench::run(argc, argv, {
        .fileName = QStringLiteral("obtdta.txt"),
        .editor = MediaFileBench::editorOf<AuthDebitEditor>([](AuthDebitEditor& e) {
            e.setFieldText(AuthDebitEditor::txtCustID, QStringLiteral("AB123"));
            e.setFieldText(AuthDebitEditor::txtEntrustID, QStringLiteral("04595252"));
        }),
        // The batch debit/credit record and the user number.
        .record = [](int r) {
            QStringList row = obtdtaBenchRecord(r);
            row.append(QStringLiteral("用戶%1").arg(r % 1000));
            return row;
        },
        .lines = MediaFileBench::Records + 2,
        .input = QStringLiteral("37"),
    });
}
