// The old batch debit/credit open: any bytes as the file 開啟舊檔 reads (its
// 79-, 78-, 39- and 21-byte lines and everything else), then 存檔 of what it
// read (weight "00") and 開啟舊檔 of what was saved.
//
// Checked (MediaOpenFuzz.h): a save either writes only well-formed 79-byte
// Big5 lines with CR LF and no control character, or refuses and writes
// nothing; what a save wrote opens again and saves again without a fault,
// and to the same bytes when it reopened whole (a simple line's account is
// taken unchecked, so a reopen may skip it).

#include "MediaOpenFuzz.h"

#include "media/legacy/OldBatchDcEditor.h"
#include "media/legacy/OldObtdtaFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Fuzz::MediaOpen<OldBatchDcEditor> media{
        .target = "OldObtdtaOpen",
        .input = QStringLiteral("open/obtdta.txt"),
        .today = QStringLiteral("20101231"),   // ROC 099: a date the old line takes
        .rule = {OldObtdta::LineWidth, false},
        .inputs = {QStringLiteral("00")},
        .reopenMaySkip = true,
    };
    return Fuzz::mediaOpenInput(media, data, size);
}
