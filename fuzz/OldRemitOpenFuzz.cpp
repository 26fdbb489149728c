// The old domestic remittance open: any bytes as the file 開啟舊檔 reads (its
// 355- and 353-byte lines and everything else), then 存檔 of what it read
// (the refresh, then the save) and 開啟舊檔 of what was saved.
//
// Checked (MediaOpenFuzz.h): a save either writes only well-formed 355-byte
// Big5 lines with CR LF and no control character, or refuses and writes
// nothing; what a save wrote opens again with as many records and saves
// again to the same bytes.

#include "MediaOpenFuzz.h"

#include "media/legacy/OldRemitEditor.h"
#include "media/legacy/OldRemitFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Fuzz::MediaOpen<OldRemitEditor> media{
        .target = "OldRemitOpen",
        .input = QStringLiteral("open/old.qnt"),
        .extension = QStringLiteral("qnt"),
        .rule = {OldRemitFile::LineWidth, false},
        .savesByCommand = true,
    };
    return Fuzz::mediaOpenInput(media, data, size);
}
