// DefaultSet.dat: any bytes as the settings file, read as start-up and the
// basic settings window read it, then saved by that window with the four
// defaults it showed.
//
// Checked: the save either writes exactly four well-formed Big5 lines (CR
// LF, no control character) that read back as the four values shown, or
// refuses and leaves the file as it was.

#include "FuzzSupport.h"

#include "platform/Big5Text.h"
#include "shell/DefaultSetFile.h"

namespace {
constexpr const char* Target = "DefaultSet";

DefaultSetValues valuesOf(const QHash<QString, QString>& settings)
{
    DefaultSetValues v;
    v.depositAcct = settings.value(QStringLiteral("原存行帳號"));
    v.remitBank = settings.value(QStringLiteral("匯款銀行"));
    v.remitter = settings.value(QStringLiteral("匯款人"));
    v.transferBank = settings.value(QStringLiteral("轉出銀行"));
    return v;
}

bool same(const DefaultSetValues& a, const DefaultSetValues& b)
{
    return a.depositAcct == b.depositAcct && a.remitBank == b.remitBank && a.remitter == b.remitter
        && a.transferBank == b.transferBank;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::folder();
    const QString path = DefaultSetFilePath();
    Fuzz::writeInput(path, data, size);
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));

    const QHash<QString, QString> settings = ReadDefaultSetFile();
    for (auto it = settings.cbegin(); it != settings.cend(); ++it)
        if (it.key().isEmpty() || it.key().contains(QLatin1Char('=')))
            Fuzz::fail(Target, QStringLiteral("a key is empty or holds '='"));
    const DefaultSetValues shown = valuesOf(settings);

    const QString refused = SaveBasicSettings(shown, {});
    if (!refused.isEmpty()) {
        if (Fuzz::readBytes(path) != input)
            Fuzz::fail(Target, QStringLiteral("a refused save changed the file: ") + refused);
        return 0;
    }
    const QByteArray written = Fuzz::readBytes(path);
    const QString fault = Fuzz::lineFault(written);
    if (!fault.isEmpty())
        Fuzz::fail(Target, QStringLiteral("the save made a malformed file: ") + fault);
    const Big5::ReadResult lines = Big5::readLines(path);
    if (lines.lines.size() != 4)
        Fuzz::fail(Target, QStringLiteral("the save wrote %1 lines, not 4").arg(lines.lines.size()));
    if (!same(valuesOf(ReadDefaultSetFile()), shown))
        Fuzz::fail(Target, QStringLiteral("the saved defaults read back different"));
    return 0;
}
