// DefaultSet.dat: any bytes as the settings file, read as start-up and the
// basic settings window read it, then saved by that window with the four
// defaults it showed.
//
// Checked: the save either refuses and leaves the file as it was, or keeps
// every line of the file in its place but those of the four keys it wrote
// (each a well-formed Big5 line: CR LF, no control character), adds the keys
// the file lacked after them, and the file reads back as before, with the
// four values shown.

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
    static const QStringList keys{QStringLiteral("原存行帳號"), QStringLiteral("匯款銀行"),
                                  QStringLiteral("匯款人"), QStringLiteral("轉出銀行")};
    QHash<QString, QString> expected = settings;
    for (const QString& key : keys) expected.insert(key, settings.value(key));
    const QList<QByteArray> before = Big5::splitLines(input);
    const QList<QByteArray> after = Big5::splitLines(written);
    if (after.size() != before.size() + (expected.size() - settings.size()))
        Fuzz::fail(Target, QStringLiteral("the save wrote %1 lines for %2").arg(after.size()).arg(before.size()));
    for (qsizetype i = 0; i < after.size(); ++i) {
        if (i < before.size() && after[i] == before[i])
            continue;
        const QString fault = Fuzz::lineFault(after[i] + "\r\n");
        const QString line = Big5::decode(after[i]);
        if (!fault.isEmpty() || !keys.contains(line.section(QLatin1Char('='), 0, 0)))
            Fuzz::fail(Target, QStringLiteral("line %1 is neither kept nor a well-formed line of the window's").arg(i + 1));
    }
    if (ReadDefaultSetFile() != expected)
        Fuzz::fail(Target, QStringLiteral("the saved file reads back different"));
    return 0;
}
