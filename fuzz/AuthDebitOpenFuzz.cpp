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

#include "common/GlobalVar.h"
#include "media/authorization/AuthDebitEditor.h"
#include "media/authorization/AuthDebitMediaFile.h"
#include "platform/Big5Text.h"

namespace {
void setUp()
{
    static const bool done = [] {
        const QByteArray items = Big5::encode(QStringLiteral("101-代繳保險費;102-代繳電費"));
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
    static const Fuzz::MediaOpen<AuthDebitEditor> media{
        .target = "AuthDebitOpen",
        .input = QStringLiteral("open/obtdta.txt"),
        .limit = g_intRecLimit,
        .today = g_strToday,
        .rule = {AuthDebitFile::LineWidth, false},
        .inputs = {QStringLiteral("00")},
        .fillIn = [](AuthDebitEditor& ed) {
            if (ed.fieldText(AuthDebitEditor::txtCustID).isEmpty())
                ed.setFieldText(AuthDebitEditor::txtCustID, QStringLiteral("AB123"));
            if (ed.fieldText(AuthDebitEditor::txtDate).isEmpty())
                ed.setFieldText(AuthDebitEditor::txtDate, g_strToday);
            if (ed.fieldText(AuthDebitEditor::txtEntrustID).isEmpty())
                ed.setFieldText(AuthDebitEditor::txtEntrustID, QStringLiteral("04595252"));
        },
    };
    return Fuzz::mediaOpenInput(media, data, size);
}
