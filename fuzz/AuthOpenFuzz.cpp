// The authorization open: any bytes as the file 開啟舊檔 reads, then 儲存檔案
// of what it read (the file-wide boxes filled in where the open left them
// empty) and 開啟舊檔 of what was saved.
//
// Checked (MediaOpenFuzz.h): a save either writes only well-formed 120-byte
// Big5 lines with CR LF and no control character, or refuses and writes
// nothing; what a save wrote opens again to its end with as many records,
// and saves again to the same bytes.

#include "MediaOpenFuzz.h"

#include "media/authorization/AuthEditor.h"
#include "media/authorization/AuthMediaFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Fuzz::MediaOpen<AuthEditor> media{
        .target = "AuthOpen",
        .input = QStringLiteral("open/auth.txt"),
        .tables = {{QStringLiteral("FIS4TxItem.txt"), QStringLiteral("101-代繳保險費;102-代繳學雜費")}},
        .rule = {AuthFile::LineWidth, false},
        .fillIn = [](AuthEditor& ed, const QString& today) {
            Fuzz::fillEmpty(ed, AuthEditor::txtDate, today);
            Fuzz::fillEmpty(ed, AuthEditor::txtEntrustID, QStringLiteral("04595252"));
            // A batch number of blanks is as good as none.
            if (ed.fieldText(AuthEditor::txtBatchNo).trimmed().isEmpty())
                ed.setFieldText(AuthEditor::txtBatchNo, QStringLiteral("1"));
        },
    };
    return Fuzz::mediaOpenInput(media, data, size);
}
