// The four reference lists (RemitGroup.dat, RemitSubGroup.dat, Country.dat,
// CurrencyCode.dat): any bytes as each of them, their items and lookups
// built for codes the file itself holds. They are never written.
//
// Checked: no item keeps a line break; every lookup gives empty text, the
// code itself, its error text or a line of the file.

#include "FuzzSupport.h"

#include "common/RefLists.h"
#include "common/TextProcs.h"

namespace {
constexpr const char* Target = "RefLists";

void expectFrom(const QStringList& lines, const QString& code, const QString& found,
                const QString& error, const char* what)
{
    if (found.isEmpty() || found == code || found == error || lines.contains(found))
        return;
    Fuzz::fail(Target, QStringLiteral("%1 of a code gives text that is no line of the file").arg(what));
}

void expectNoBreak(const QStringList& items, const char* what)
{
    for (const QString& item : items)
        if (item.contains(QLatin1Char('\r')))
            Fuzz::fail(Target, QStringLiteral("an item of %1 keeps a CR").arg(what));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::folder();
    const QStringList names{QStringLiteral("RemitGroup.dat"), QStringLiteral("RemitSubGroup.dat"),
                            QStringLiteral("Country.dat"), QStringLiteral("CurrencyCode.dat")};
    for (const QString& name : names)
        Fuzz::writeInput(Fuzz::file(name), data, size);
    const RefLines file = ReadRefList(names[0]);
    if (!file.ok)
        Fuzz::fail(Target, QStringLiteral("cannot read the input back"));
    const QStringList& lines = file.lines;

    for (const char* scope : {"ALL", "TW", "NOTW"})
        for (const char* country : {"XA", "US"})
            expectNoBreak(RemitGroupItems(lines, QString::fromLatin1(scope), QString::fromLatin1(country)),
                          "the class list");

    for (qsizetype i = 0; i < lines.size() && i < 8; ++i) {
        const QString code = RemitClassCode(TrimText(lines[i]));
        const SubGroupItems sub = RemitSubGroupItems(lines, code);
        expectNoBreak(sub.items, "the sub-class list");
        expectFrom(lines, code, GetRemitGroupName(code), QStringLiteral("GetRemitGroupName Error!"),
                   "the class lookup");
        const qsizetype dash = lines[i].indexOf(QLatin1Char('-'));
        const QString subCode = dash < 0 ? code : lines[i].mid(dash + 1);
        // The sub-class lookup takes every "class-" out of the line it found,
        // so its text need not be any line's: only that it does not fail.
        (void)GetRemitSubGroupName(subCode);
        const QString country = TrimText(lines[i]).left(2);
        expectFrom(lines, country, GetCountryName(country), QStringLiteral("GetCountryName Error!"),
                   "the country lookup");
        for (const char* kind : {"ID", "Send", "Bank", "PostType"})
            (void)CodeToListIndex(code, QString::fromLatin1(kind));
        (void)IsFxAccount(lines[i]);
        (void)IsNtdAccount(lines[i]);
    }
    return 0;
}
