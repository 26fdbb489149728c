// The authorized-debit open: any bytes as the file 開啟舊檔 reads, then
// 儲存檔案 of what it read (weight "00"; the customer code, date and entrust
// ID boxes filled in when the open left them empty) and 開啟舊檔 of what was
// saved.
//
// Checked (MediaOpenFuzz.h): a save either writes only well-formed 233-byte
// Big5 lines with CR LF and no control character, or refuses and writes
// nothing; what a save wrote opens again to its end with as many records,
// and saves again to the same bytes.

#include "MediaOpenFuzz.h"

#include "media/authorization/AuthDebitEditor.h"
#include "media/authorization/AuthDebitMediaFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Fuzz::MediaOpen<AuthDebitEditor> media{
        .target = "AuthDebitOpen",
        .input = QStringLiteral("open/obtdta.txt"),
        .tables = {{QStringLiteral("FIS4TxItem.txt"), QStringLiteral("101-代繳保險費;102-代繳電費")}},
        .rule = {AuthDebitFile::LineWidth, false},
        .inputs = {QStringLiteral("00")},
        .fillIn = [](AuthDebitEditor& ed, const QString& today) {
            Fuzz::fillEmpty(ed, AuthDebitEditor::txtCustID, QStringLiteral("AB123"));
            Fuzz::fillEmpty(ed, AuthDebitEditor::txtDate, today);
            Fuzz::fillEmpty(ed, AuthDebitEditor::txtEntrustID, QStringLiteral("04595252"));
        },
    };
    return Fuzz::mediaOpenInput(media, data, size);
}
