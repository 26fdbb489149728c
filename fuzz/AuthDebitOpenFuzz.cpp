// The authorized-debit open: any bytes as the file 開啟舊檔 reads, then
// 儲存檔案 of what it read (weight "00"; the customer code, date and entrust
// ID boxes filled in when the open left them empty) and 開啟舊檔 of what was
// saved.
//
// Checked: a save either writes only well-formed 233-byte Big5 lines with
// CR LF and no control character, or refuses and writes nothing; what a
// save wrote opens again to its end with as many records, and saves again
// to the same bytes.

#include "FuzzSupport.h"

#include "common/GlobalVar.h"
#include "media/authorization/AuthDebitEditor.h"
#include "media/authorization/AuthDebitMediaFile.h"
#include "platform/Big5Text.h"

#include <QDir>

namespace {
constexpr const char* Target = "AuthDebitOpen";

void setUp()
{
    static const bool done = [] {
        Fuzz::dialogs();
        const QByteArray items = Big5::encode(QStringLiteral("101-代繳保險費;102-代繳電費"));
        Fuzz::writeInput(Fuzz::file(QStringLiteral("FIS4TxItem.txt")),
                         reinterpret_cast<const uint8_t*>(items.constData()), size_t(items.size()));
        // A small table reaches the record limit with small inputs too.
        g_intRecLimit = 20;
        g_strToday = QStringLiteral("20261218");
        QDir().mkpath(Fuzz::file(QStringLiteral("save")));
        return true;
    }();
    (void)done;
}

// Opens `path` in a fresh editor; true when read to its end. The boxes an
// open leaves empty are then filled in, as the user would before saving.
bool open(AuthDebitEditor& ed, const QString& path)
{
    Fuzz::dialogs().reset();
    ed.setSettings(g_intRecLimit, g_strToday);
    ed.FormOpen();
    Fuzz::dialogs().opens.push_back(path);
    const bool complete = ed.OpenMediaFile();
    if (ed.fieldText(AuthDebitEditor::txtCustID).isEmpty())
        ed.setFieldText(AuthDebitEditor::txtCustID, QStringLiteral("AB123"));
    if (ed.fieldText(AuthDebitEditor::txtDate).isEmpty())
        ed.setFieldText(AuthDebitEditor::txtDate, g_strToday);
    if (ed.fieldText(AuthDebitEditor::txtEntrustID).isEmpty())
        ed.setFieldText(AuthDebitEditor::txtEntrustID, QStringLiteral("04595252"));
    return complete;
}

bool save(AuthDebitEditor& ed, const QString& path)
{
    Fuzz::remove(path);
    Fuzz::dialogs().reset();
    Fuzz::dialogs().inputs.push_back(QStringLiteral("00"));
    Fuzz::dialogs().saves.push_back(path);
    const bool saved = ed.SaveMediaFile();
    for (const QString& box : Fuzz::dialogs().shown)
        if (box.startsWith(QStringLiteral("Error # 75")))
            Fuzz::fail(Target, QStringLiteral("the save could not write its file: ") + box);
    if (!saved && Fuzz::exists(path))
        Fuzz::fail(Target, QStringLiteral("a save that did not complete wrote a file"));
    if (saved) {
        const QString fault = Fuzz::lineFault(Fuzz::readBytes(path), {AuthDebitFile::LineWidth, false});
        if (!fault.isEmpty())
            Fuzz::fail(Target, QStringLiteral("the save wrote a malformed file: ") + fault);
    }
    return saved;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    setUp();
    const QString input = Fuzz::file(QStringLiteral("open/obtdta.txt"));
    const QString first = Fuzz::file(QStringLiteral("save/first.txt"));
    const QString second = Fuzz::file(QStringLiteral("save/second.txt"));
    Fuzz::writeInput(input, data, size);

    AuthDebitEditor ed;
    open(ed, input);
    if (!save(ed, first))
        return 0;

    AuthDebitEditor again;
    if (!open(again, first))
        Fuzz::fail(Target, QStringLiteral("what the save wrote does not open: ")
                               + Fuzz::dialogs().shown.join(QStringLiteral(" | ")));
    if (again.m_NextSerial != ed.m_NextSerial)
        Fuzz::fail(Target, QStringLiteral("%1 records saved, %2 opened again")
                               .arg(ed.m_NextSerial - 1).arg(again.m_NextSerial - 1));
    if (!save(again, second))
        Fuzz::fail(Target, QStringLiteral("what the save wrote cannot be saved again: ")
                               + Fuzz::dialogs().shown.join(QStringLiteral(" | ")));
    if (Fuzz::readBytes(first) != Fuzz::readBytes(second))
        Fuzz::fail(Target, QStringLiteral("saving what was saved gives other bytes"));
    return 0;
}
