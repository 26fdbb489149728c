// The batch debit/credit open: any bytes as the file 開啟舊檔 reads, then
// 儲存檔案 of what it read (weight "00", the customer code and date boxes
// filled in when the open left them empty) and 開啟舊檔 of what was saved.
//
// Checked (MediaOpenFuzz.h): a save either writes only well-formed 200-byte
// Big5 lines with CR LF and no control character, or refuses and writes
// nothing; what a save wrote opens again to its end with as many records,
// and saves again to the same bytes.

#include "MediaOpenFuzz.h"

#include "common/GlobalVar.h"
#include "media/debitcredit/BatchDcEditor.h"
#include "media/debitcredit/ObtdtaEditorCommands.h"
#include "media/debitcredit/ObtdtaMediaFile.h"
#include "platform/Big5Text.h"

namespace {
void setUp()
{
    static const bool done = [] {
        const QByteArray types = Big5::encode(QStringLiteral("201 薪資轉帳;900 其他"));
        Fuzz::writeInput(Fuzz::file(QStringLiteral("DataType.txt")),
                         reinterpret_cast<const uint8_t*>(types.constData()), size_t(types.size()));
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
    static const Fuzz::MediaOpen<BatchDcEditor> media{
        .target = "ObtdtaOpen",
        .input = QStringLiteral("open/obtdta.txt"),
        .limit = g_intRecLimit,
        .today = g_strToday,
        .rule = {Obtdta::LineWidth, false},
        .inputs = {QStringLiteral("00")},
        .fillIn = [](BatchDcEditor& ed) {
            if (ed.fieldText(BatchDcEditor::txtCustID).isEmpty())
                ed.setFieldText(BatchDcEditor::txtCustID, QStringLiteral("AB123"));
            if (ed.fieldText(BatchDcEditor::txtDate).isEmpty())
                ed.setFieldText(BatchDcEditor::txtDate, g_strToday);
        },
    };
    return Fuzz::mediaOpenInput(media, data, size);
}
