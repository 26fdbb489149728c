// Save and open of a 10,000-record check-collection file through its
// editor (BcidtaEditor, whose save runs 重新整理 first), with dialogs that
// answer at once, each beside the floor of the same bytes (MediaFileBench.h).
#include "MediaFileBench.h"
#include "media/collection/BcidtaEditor.h"
#include "media/collection/BcidtaRecord.h"

using namespace Bcidta;

int main(int argc, char** argv)
{
    return MediaFileBench::run(argc, argv, {
        .fileName = QStringLiteral("bcidta.txt"),
        .editor = MediaFileBench::editorOf<BcidtaEditor>(),
        .record = [](int r) -> QStringList {
            return {QString(), QStringLiteral("990000123455"), QStringLiteral("1151231"),
                    QStringLiteral("  "), QStringLiteral("0040015"), QString::number(r % 9999999),
                    QString::number(r), QString::number(1000 + r), QString::number(1 + r % 3),
                    QStringLiteral("貨款支票%1").arg(r % 100), QString::number(r)};
        },
    });
}
