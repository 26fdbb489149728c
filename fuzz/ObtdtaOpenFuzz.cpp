// The batch debit/credit open: any bytes as the file 開啟舊檔 reads, then
// 儲存檔案 of what it read (weight "00", the customer code and date boxes
// filled in when the open left them empty) and 開啟舊檔 of what was saved.
//
// Checked (MediaOpenFuzz.h): a save either writes only well-formed 200-byte
// Big5 lines with CR LF and no control character, or refuses and writes
// nothing; what a save wrote opens again to its end with as many records,
// and saves again to the same bytes.

#include "MediaOpenFuzz.h"

#include "media/debitcredit/BatchDcEditor.h"
#include "media/debitcredit/ObtdtaMediaFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Fuzz::MediaOpen<BatchDcEditor> media{
        .target = "ObtdtaOpen",
        .input = QStringLiteral("open/obtdta.txt"),
        .tables = {{QStringLiteral("DataType.txt"), QStringLiteral("201 薪資轉帳;900 其他")}},
        .rule = {Obtdta::LineWidth, false},
        .inputs = {QStringLiteral("00")},
        .fillIn = [](BatchDcEditor& ed, const QString& today) {
            Fuzz::fillEmpty(ed, BatchDcEditor::txtCustID, QStringLiteral("AB123"));
            Fuzz::fillEmpty(ed, BatchDcEditor::txtDate, today);
        },
    };
    return Fuzz::mediaOpenInput(media, data, size);
}
