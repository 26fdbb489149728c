// Save and open of a 10,000-record authorization file through its editor
// (AuthEditor), with dialogs that answer at once, each beside the floor of
// the same bytes (MediaFileBench.h).
#include "MediaFileBench.h"
#include "media/authorization/AuthEditor.h"

using namespace Auth;

int main(int argc, char** argv)
{
    return MediaFileBench::run(argc, argv, {
        .fileName = QStringLiteral("auth.txt"),
        .editor = MediaFileBench::editorOf<AuthEditor>([](AuthEditor& e) {
            e.setFieldText(AuthEditor::txtDate, QStringLiteral("20261217"));
            e.setFieldText(AuthEditor::txtEntrustID, QStringLiteral("04595252"));
            e.setFieldText(AuthEditor::txtBatchNo, QStringLiteral("7"));
        }),
        // Half the records with a business number and a Chinese user number,
        // half with an identity number and a single-byte one.
        .record = [](int r) -> QStringList {
            const bool even = r % 2 == 0;
            return {QString(), QString::number(r), QStringLiteral("123456789018"), QStringLiteral("20261217"),
                    even ? QStringLiteral("04595252") : QStringLiteral("A123456789"),
                    even ? QStringLiteral("王小明%1").arg(r % 100) : QStringLiteral("U%1").arg(r),
                    even ? QStringLiteral("A") : QStringLiteral("C")};
        },
        .lines = MediaFileBench::Records + 2,
    });
}
