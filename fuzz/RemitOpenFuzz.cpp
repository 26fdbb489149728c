// The domestic remittance open: any bytes as the file 開啟舊檔 reads, then
// 存檔 of what it read (weight "00", the customer code box filled in when
// the open left it empty) and 開啟舊檔 of what was saved.
//
// Checked (MediaOpenFuzz.h): a save either writes only well-formed 340-byte
// Big5 lines with CR LF and no control character, or refuses and writes
// nothing; what a save wrote opens again to its end with as many records,
// and saves again to the same bytes.

#include "MediaOpenFuzz.h"

#include "media/remittance/NewRemitMediaFile.h"
#include "media/remittance/RemitEditor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Fuzz::MediaOpen<RemitEditor> media{
        .target = "RemitOpen",
        .input = QStringLiteral("open/rmldta.qnt"),
        .extension = QStringLiteral("qnt"),
        .tables = {{QStringLiteral("RemitType.txt"), QStringLiteral("1111-跨行匯款;100A-自行匯款;100B-關稅匯款")},
                   {QStringLiteral("BankCode.dat"), QStringLiteral("0040037臺灣銀行營業部\r\n8120012台新銀行\r\n")}},
        .rule = {NewRemit::LineWidth, false},
        .inputs = {QStringLiteral("00")},
        .fillIn = [](RemitEditor& ed, const QString&) {
            Fuzz::fillEmpty(ed, RemitEditor::txtCustID, QStringLiteral("12345"));
        },
    };
    return Fuzz::mediaOpenInput(media, data, size);
}
