// Save and open of a 10,000-record batch transfer file through its editor
// (TransferEditor, whose save runs 重新整理 first), with dialogs that answer
// at once, each beside the floor of the same bytes (MediaFileBench.h).
#include "MediaFileBench.h"
#include "media/collection/TransferEditor.h"
#include "media/collection/TransferRecord.h"

using namespace Transfer;

int main(int argc, char** argv)
{
    return MediaFileBench::run(argc, argv, {
        .fileName = QStringLiteral("a.TRS"),
        .editor = MediaFileBench::editorOf<TransferEditor>([](TransferEditor& e) {
            e.setFieldText(TransferEditor::txtUploadDate, QStringLiteral("1151231"));
            e.setFieldText(TransferEditor::txtDate, QStringLiteral("1160105"));
        }),
        .record = [](int r) -> QStringList {
            return {QString(), QStringLiteral("1151231"), QStringLiteral("1160105"),
                    r % 2 ? QStringLiteral("TRN") : QStringLiteral("SPU"), QString::number(r),
                    QStringLiteral("9900011"), QStringLiteral("990000123455"), QStringLiteral("NTD"),
                    QString::number(1000 + r), QStringLiteral("0040015"), QString::number(r),
                    QStringLiteral("房租%1").arg(r % 100)};
        },
    });
}
