// The batch transfer open: any bytes as the file 開啟舊檔 reads, then 存檔 of
// what it read and 開啟舊檔 of what was saved.
//
// Checked (MediaOpenFuzz.h): a save either writes only well-formed Big5
// lines of 120 characters with CR LF and no control character, or refuses
// and writes nothing; what a save wrote opens again with as many records,
// and saves again to the same bytes.

#include "MediaOpenFuzz.h"

#include "media/collection/TransferEditor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Fuzz::MediaOpen<TransferEditor> media{
        .target = "TransferOpen",
        .input = QStringLiteral("open/in.TRS"),
        .rule = {0, true},
        .characters = {120},
        .beforeOpen = [](TransferEditor& ed) { ed.setTransferBank(QStringLiteral("9900011")); },
        .reportsWhole = false,
    };
    return Fuzz::mediaOpenInput(media, data, size);
}
