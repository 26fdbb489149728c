// The check-collection open: any bytes as the file 開啟舊檔 reads, then 存檔
// of what it read and 開啟舊檔 of what was saved.
//
// Checked: a save either writes only well-formed Big5 lines of 81 or 80
// characters with CR LF and no control character, or refuses and writes
// nothing; what a save wrote opens again with as many records, and saves
// again to the same bytes.

#include "FuzzSupport.h"

#include "common/GlobalVar.h"
#include "media/collection/BcidtaEditor.h"
#include "platform/Big5Text.h"

#include <QDir>

namespace {
constexpr const char* Target = "BcidtaOpen";

void setUp()
{
    static const bool done = [] {
        Fuzz::dialogs();
        // A small table reaches the record limit with small inputs too.
        g_intRecLimit = 20;
        QDir().mkpath(Fuzz::file(QStringLiteral("save")));
        return true;
    }();
    (void)done;
}

void open(BcidtaEditor& ed, const QString& path)
{
    Fuzz::dialogs().reset();
    ed.setSettings(g_intRecLimit, QStringLiteral("20261218"));
    ed.FormOpen();
    Fuzz::dialogs().opens.push_back(path);
    ed.OpenMediaFile();
}

bool save(BcidtaEditor& ed, const QString& path)
{
    Fuzz::remove(path);
    Fuzz::dialogs().reset();
    Fuzz::dialogs().saves.push_back(path);
    const bool saved = ed.SaveMediaFile();
    for (const QString& box : Fuzz::dialogs().shown)
        if (box.startsWith(QStringLiteral("Error # 75")))
            Fuzz::fail(Target, QStringLiteral("the save could not write its file: ") + box);
    if (!saved && Fuzz::exists(path))
        Fuzz::fail(Target, QStringLiteral("a save that did not complete wrote a file"));
    if (saved) {
        const QByteArray bytes = Fuzz::readBytes(path);
        const QString fault = Fuzz::lineFault(bytes, {0, true});
        if (!fault.isEmpty())
            Fuzz::fail(Target, QStringLiteral("the save wrote a malformed file: ") + fault);
        for (const QByteArray& line : Big5::splitLines(bytes)) {
            const qsizetype n = Big5::decode(line).size();
            if (n != 81 && n != 80)
                Fuzz::fail(Target, QStringLiteral("the save wrote a line of %1 characters").arg(n));
        }
    }
    return saved;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    setUp();
    const QString input = Fuzz::file(QStringLiteral("open/bcidta.txt"));
    const QString first = Fuzz::file(QStringLiteral("save/first.txt"));
    const QString second = Fuzz::file(QStringLiteral("save/second.txt"));
    Fuzz::writeInput(input, data, size);

    BcidtaEditor ed;
    open(ed, input);
    if (!save(ed, first))
        return 0;

    BcidtaEditor again;
    open(again, first);
    if (again.m_NextSerial != ed.m_NextSerial)
        Fuzz::fail(Target, QStringLiteral("%1 records saved, %2 opened again: ")
                               .arg(ed.m_NextSerial - 1).arg(again.m_NextSerial - 1)
                               + Fuzz::dialogs().shown.join(QStringLiteral(" | ")));
    if (!save(again, second))
        Fuzz::fail(Target, QStringLiteral("what the save wrote cannot be saved again: ")
                               + Fuzz::dialogs().shown.join(QStringLiteral(" | ")));
    if (Fuzz::readBytes(first) != Fuzz::readBytes(second))
        Fuzz::fail(Target, QStringLiteral("saving what was saved gives other bytes"));
    return 0;
}
