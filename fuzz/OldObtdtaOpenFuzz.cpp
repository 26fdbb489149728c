// The old batch debit/credit open: any bytes as the file 開啟舊檔 reads (its
// 79-, 78-, 39- and 21-byte lines and everything else), then 存檔 of what it
// read (weight "00") and 開啟舊檔 of what was saved.
//
// Checked: a save either writes only well-formed 79-byte Big5 lines with
// CR LF and no control character, or refuses and writes nothing; what a save
// wrote opens again and saves again without a fault, and to the same bytes
// when it reopened whole (a simple line's account is taken unchecked, so a
// reopen may skip it).

#include "FuzzSupport.h"

#include "media/legacy/OldBatchDcEditor.h"
#include "media/legacy/OldObtdtaFile.h"

#include <QDir>

namespace {
constexpr const char* Target = "OldObtdtaOpen";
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

bool open(OldBatchDcEditor& ed, const QString& path)
{
    Fuzz::dialogs().reset();
    ed.setSettings(Limit, QStringLiteral("20101231"));   // ROC 099: a date the old line takes
    ed.FormOpen();
    Fuzz::dialogs().opens.push_back(path);
    return ed.OpenMediaFile();
}

bool save(OldBatchDcEditor& ed, const QString& path)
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
        const QString fault = Fuzz::lineFault(Fuzz::readBytes(path), {OldObtdta::LineWidth, false});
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

    OldBatchDcEditor ed;
    open(ed, input);
    if (!save(ed, first))
        return 0;

    OldBatchDcEditor again;
    if (!open(again, first))
        Fuzz::fail(Target, QStringLiteral("what the save wrote does not open: ")
                               + Fuzz::dialogs().shown.join(QStringLiteral(" | ")));
    const bool whole = again.m_NextSerial == ed.m_NextSerial;
    if (!save(again, second))
        Fuzz::fail(Target, QStringLiteral("what the save wrote cannot be saved again: ")
                               + Fuzz::dialogs().shown.join(QStringLiteral(" | ")));
    if (whole && Fuzz::readBytes(first) != Fuzz::readBytes(second))
        Fuzz::fail(Target, QStringLiteral("saving what was saved gives other bytes"));
    return 0;
}
