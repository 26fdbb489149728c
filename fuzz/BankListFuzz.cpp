// BankCode.dat: any bytes as the bank list, its items and lookups built,
// then the basic settings window's save of the list as it showed it.
//
// Checked: a line of seven characters or more comes back unchanged from its
// settings item; the save either writes only well-formed Big5 lines (CR LF,
// no control character) that read back as the lines it was given, or
// refuses and leaves both files as they were.

#include "FuzzSupport.h"

#include "common/BankList.h"
#include "common/TextProcs.h"
#include "platform/Big5Text.h"
#include "shell/DefaultSetFile.h"

namespace {
constexpr const char* Target = "BankList";
const QByteArray Settings = "DefaultSet-before-save";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::folder();
    const QString path = BankCodeFilePath();
    Fuzz::writeInput(path, data, size);
    Fuzz::writeInput(DefaultSetFilePath(), reinterpret_cast<const uint8_t*>(Settings.constData()),
                     size_t(Settings.size()));

    const BankLines file = ReadBankCodeFile();
    if (!file.ok)
        Fuzz::fail(Target, QStringLiteral("cannot read the input back: ") + file.error);
    const QStringList& lines = file.lines;

    // The three lists and the lookups, keyed by the file's own codes.
    const QStringList byCode = BankCodeFirstItems(lines);
    const QStringList byName = BankNameFirstItems(lines);
    const QStringList own = OwnBranchItems(lines);
    if (byCode.size() != lines.size() || byName.size() != lines.size() || own.size() > lines.size())
        Fuzz::fail(Target, QStringLiteral("the lists do not have one item a line"));
    for (qsizetype i = 0; i < lines.size() && i < 8; ++i) {
        const QString code = TrimText(lines[i]).left(7);
        (void)BankNameInLines(lines, code);
        const int n = int(Fuzz::takeNumber(data, size, size_t(i)) % 9);
        // The program looks up trimmed values only.
        const int at = FindItemByPrefix(byCode, TrimText(lines[i]), n);
        if (at > int(i))
            Fuzz::fail(Target, QStringLiteral("line %1 is found after itself").arg(i + 1));
        (void)FindItemByCode(byName, code, n);
    }
    if (!lines.isEmpty())
        (void)GetBankName(TrimText(lines.last()).left(7));

    // The basic settings window: each line shown as an item, saved from it.
    QStringList saved;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString back = BankLineFromSettingsItem(BankSettingsItem(lines[i]));
        if (lines[i].size() >= 7 && back != lines[i])
            Fuzz::fail(Target, QStringLiteral("line %1 changes through its settings item").arg(i + 1));
        saved << back;
    }
    const QByteArray before = Fuzz::readBytes(path);
    const QString refused = SaveBasicSettings(DefaultSetValues{}, saved);
    if (!refused.isEmpty()) {
        if (Fuzz::readBytes(path) != before || Fuzz::readBytes(DefaultSetFilePath()) != Settings)
            Fuzz::fail(Target, QStringLiteral("a refused save changed a file: ") + refused);
        return 0;
    }
    const QString fault = Fuzz::lineFault(Fuzz::readBytes(path));
    if (!fault.isEmpty())
        Fuzz::fail(Target, QStringLiteral("the save made a malformed BankCode.dat: ") + fault);
    const BankLines back = ReadBankCodeFile();
    if (!back.ok || back.lines != saved)
        Fuzz::fail(Target, QStringLiteral("BankCode.dat reads back other lines than were saved (%1 for %2)")
                               .arg(back.lines.size()).arg(saved.size()));
    return 0;
}
