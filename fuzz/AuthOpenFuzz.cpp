// The authorization open: any bytes as the file 開啟舊檔 reads, then 儲存檔案
// of what it read (the file-wide boxes filled in where the open left them
// empty) and 開啟舊檔 of what was saved.
//
// Checked (MediaOpenFuzz.h): a save either writes only well-formed 120-byte
// Big5 lines with CR LF and no control character, or refuses and writes
// nothing; what a save wrote opens again to its end with as many records,
// and saves again to the same bytes.

#include "MediaOpenFuzz.h"

#include "common/GlobalVar.h"
#include "media/authorization/AuthEditor.h"
#include "media/authorization/AuthMediaFile.h"
#include "platform/Big5Text.h"

namespace {
void setUp()
{
    static const bool done = [] {
        const QByteArray items = Big5::encode(QStringLiteral("101-代繳保險費;102-代繳學雜費"));
        Fuzz::writeInput(Fuzz::file(QStringLiteral("FIS4TxItem.txt")),
                         reinterpret_cast<const uint8_t*>(items.constData()), size_t(items.size()));
        // A small table reaches the record limit with small inputs too.
        g_intRecLimit = 20;
        g_strToday = QStringLiteral("20261218");
        return true;
    }();
    (void)done;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    setUp();
    static const Fuzz::MediaOpen<AuthEditor> media{
        .target = "AuthOpen",
        .input = QStringLiteral("open/auth.txt"),
        .limit = g_intRecLimit,
        .today = g_strToday,
        .rule = {AuthFile::LineWidth, false},
        .fillIn = [](AuthEditor& ed) {
            if (ed.fieldText(AuthEditor::txtDate).isEmpty())
                ed.setFieldText(AuthEditor::txtDate, g_strToday);
            if (ed.fieldText(AuthEditor::txtEntrustID).isEmpty())
                ed.setFieldText(AuthEditor::txtEntrustID, QStringLiteral("04595252"));
            if (ed.fieldText(AuthEditor::txtBatchNo).trimmed().isEmpty())
                ed.setFieldText(AuthEditor::txtBatchNo, QStringLiteral("1"));
        },
    };
    return Fuzz::mediaOpenInput(media, data, size);
}
