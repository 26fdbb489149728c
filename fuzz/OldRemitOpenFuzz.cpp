// The old domestic remittance open: any bytes as the file 開啟舊檔 reads (its
// 355- and 353-byte lines and everything else), then 存檔 of what it read
// and 開啟舊檔 of what was saved.
//
// Checked: a save either writes only well-formed 355-byte Big5 lines with
// CR LF and no control character, or refuses and writes nothing; what a save
// wrote opens again with as many records and saves again to the same bytes.

#include "FuzzSupport.h"

#include "media/legacy/OldRemitEditor.h"
#include "media/legacy/OldRemitFile.h"

#include <QDir>

namespace {
constexpr const char* Target = "OldRemitOpen";
constexpr int Limit = 20;   // a small table reaches the record limit with small inputs too

void setUp()
{
    static const bool done = [] {
        Fuzz::dialogs();
        QDir().mkpath(Fuzz::file(QStringLiteral("save")));
        return true;
    }();
    (void)done;
}

bool open(OldRemitEditor& ed, const QString& path)
{
    Fuzz::dialogs().reset();
    ed.setSettings(Limit, QStringLiteral("20261218"));
    ed.FormOpen();
    Fuzz::dialogs().opens.push_back(path);
    return ed.OpenMediaFile();
}

// 存檔: the refresh, then the save; true when the file was written.
bool save(OldRemitEditor& ed, const QString& path)
{
    Fuzz::remove(path);
    Fuzz::dialogs().reset();
    Fuzz::dialogs().saves.push_back(path);
    ed.SaveFile();
    const bool saved = Fuzz::exists(path);
    for (const QString& box : Fuzz::dialogs().shown)
        if (box.startsWith(QStringLiteral("Error # 75")))
            Fuzz::fail(Target, QStringLiteral("the save could not write its file: ") + box);
    if (saved && ed.m_IsDirty)
        Fuzz::fail(Target, QStringLiteral("a file was written but the save did not complete"));
    if (saved) {
        const QString fault = Fuzz::lineFault(Fuzz::readBytes(path), {OldRemitFile::LineWidth, false});
        if (!fault.isEmpty())
            Fuzz::fail(Target, QStringLiteral("the save wrote a malformed file: ") + fault);
    }
    return saved;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    setUp();
    const QString input = Fuzz::file(QStringLiteral("open/old.qnt"));
    const QString first = Fuzz::file(QStringLiteral("save/first.qnt"));
    const QString second = Fuzz::file(QStringLiteral("save/second.qnt"));
    Fuzz::writeInput(input, data, size);

    OldRemitEditor ed;
    open(ed, input);
    if (!save(ed, first))
        return 0;

    OldRemitEditor again;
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
