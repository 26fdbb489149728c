/*
 * Picks and looks up entries in lists of "code-text" lines, and sorts payer accounts by their
 * shape. The three Get...Name lookups answer an empty code before any file is opened, then read
 * their file again on each call and leave the matching to their InLines forms. Nothing is cached,
 * so code that needs many names should read the lines once and call the InLines forms itself. A
 * failed lookup comes back as message text in place of the name, so a caller that must tell them
 * apart has to compare texts.
 */
#include "common/RefLists.h"

#include "common/TextProcs.h"
#include "common/RecordCollection.h"
#include "platform/Big5Text.h"
#include "platform/ProgramFolder.h"

namespace {
const QLatin1Char kDash('-');

QString beforeFirstDash(const QString& text)
{
    const qsizetype at = text.indexOf(kDash);
    return at < 0 ? text : text.left(at);
}

QString groupLookupError() { return QStringLiteral("GetRemitGroupName Error!"); }
QString subGroupLookupError() { return QStringLiteral("GetRemitSubGroupName Error!"); }
QString countryLookupError() { return QStringLiteral("GetCountryName Error!"); }
} // namespace

RefLines ReadRefList(const QString& fileName)
{
    const Big5::ReadResult r = Big5::readLines(programPath(fileName));
    // Filled by position: the order must stay that of the fields in RefLines.
    return RefLines{r.ok, r.lines, r.badLines};
}

QStringList RemitGroupItems(const QStringList& lines, const QString& scope,
                            const QString& country)
{
    QStringList items;
    for (const QString& line : lines) {
        const QString t = TrimText(line);
        const bool tw = t.startsWith(QStringLiteral("693"));
        const bool obuOnly = t.startsWith(QStringLiteral("710F"))
                             || t.startsWith(QStringLiteral("711F"));
        bool take = false;
        if (scope == QStringLiteral("ALL"))
            take = true;
        else if (scope == QStringLiteral("TW"))
            take = tw;
        else if (scope == QStringLiteral("NOTW"))
            take = !tw && (country == QStringLiteral("XA") || !obuOnly);
        // A blank line begins with none of the prefixes, so "ALL" and "NOTW" pass it on as an
        // empty item, while "TW" drops it.
        if (take)
            items.append(t);
    }
    return items;
}

QString RemitClassCode(const QString& text)
{
    // Nothing is trimmed: "693 -text" gives "693 " with its blank, which would not equal "693".
    return beforeFirstDash(text);
}

SubGroupItems RemitSubGroupItems(const QStringList& lines, const QString& classCode)
{
    SubGroupItems result;
    const QString prefix = classCode + kDash;
    for (const QString& line : lines) {
        // Only a line of no characters stops the reading. One made of spaces goes on to the
        // comparison below and is passed over unless the code is those same spaces.
        if (line.isEmpty()) {
            result.ok = false;
            return result;
        }
        // The whole code must be equal, so "69" does not pick up the lines of "693".
        if (beforeFirstDash(line) != classCode)
            continue;
        QString item = line;
        // For class "693" the line "693-01-text" becomes "01-text".
        item.remove(prefix);
        result.items.append(TrimText(item));
    }
    return result;
}

QString RemitGroupNameInLines(const QStringList& lines, const QString& code)
{
    if (code.isEmpty())
        return {};
    for (const QString& line : lines) {
        // Lines are tested in order, so an empty line does harm only when it stands before the
        // match; one after it is never reached.
        if (line.isEmpty())
            return groupLookupError();
        if (beforeFirstDash(line) == code)
            return line;
    }
    return code;
}

QString RemitSubGroupNameInLines(const QStringList& lines, const QString& code)
{
    if (code.isEmpty())
        return {};
    // The code may arrive with its text: "01-text" is looked up as "01".
    const QString subCode = beforeFirstDash(code);
    for (const QString& line : lines) {
        const qsizetype first = line.indexOf(kDash);
        if (first < 0)   // also a blank line
            return subGroupLookupError();
        // In "693-01-text" the first dash is at 3, so the text from 4 on is cut at its own dash
        // and gives "01". The class is not compared: the first line with this sub-code wins,
        // whatever its class, and is returned as "01-text".
        const QString second = beforeFirstDash(line.mid(first + 1));
        if (second == subCode) {
            QString name = line;
            name.remove(line.left(first + 1));
            return name;
        }
    }
    // The code as it was passed, not the shortened subCode.
    return code;
}

QString CountryNameInLines(const QStringList& lines, const QString& code)
{
    if (code.isEmpty())
        return {};
    for (const QString& line : lines) {
        // Unlike the two lookups above, this one has no malformed line: a blank line gives an
        // empty text, which cannot equal the code. A code longer than two characters matches
        // nothing and is handed back. The line found is returned untrimmed.
        if (TrimText(line).left(2) == code)
            return line;
    }
    return code;
}

QString GetRemitGroupName(const QString& code)
{
    if (code.isEmpty())
        return {};
    const RefLines file = ReadRefList(QStringLiteral("RemitGroup.dat"));
    return file.ok ? RemitGroupNameInLines(file.lines, code) : groupLookupError();
}

QString GetRemitSubGroupName(const QString& code)
{
    if (code.isEmpty())
        return {};
    const RefLines file = ReadRefList(QStringLiteral("RemitSubGroup.dat"));
    return file.ok ? RemitSubGroupNameInLines(file.lines, code) : subGroupLookupError();
}

QString GetCountryName(const QString& code)
{
    if (code.isEmpty())
        return {};
    const RefLines file = ReadRefList(QStringLiteral("Country.dat"));
    return file.ok ? CountryNameInLines(file.lines, code) : countryLookupError();
}

QSet<QString> CountryCodesInLines(const QStringList& lines)
{
    QSet<QString> codes;
    codes.reserve(lines.size());
    // Trimmed after the cut, so "TW - text" gives "TW". A blank line adds the empty text to the
    // set, and letter case stays as the file has it.
    for (const QString& line : lines)
        codes.insert(TrimText(beforeFirstDash(line)));
    return codes;
}

QSet<QString> ListedCountryCodes()
{
    const RefLines file = ReadRefList(QStringLiteral("Country.dat"));
    // With the empty set CheckCountryCode refuses every code, so an unreadable file shows up as
    // invalid countries.
    return file.ok ? CountryCodesInLines(file.lines) : QSet<QString>();
}

QVariant CodeToListIndex(const QString& code, const QString& kind)
{
    const QString first = code.left(1);
    // Not found and first position both give 0: for "Bank", "D9" gives 1, but "A", "X" and an
    // empty code all give 0.
    auto indexIn = [&first](const QString& letters) -> int {
        const qsizetype at = first.isEmpty() ? -1 : letters.indexOf(first);
        return at < 0 ? 0 : int(at);
    };
    if (kind == QStringLiteral("ID"))
        return indexIn(QStringLiteral("12345"));
    if (kind == QStringLiteral("Send"))
        return indexIn(QStringLiteral("012"));
    if (kind == QStringLiteral("Bank"))
        return indexIn(QStringLiteral("AD"));
    // The whole code counts here, not its first character: "01" falls through to the number 0. The
    // caller gets either a text or a number in the QVariant.
    if (kind == QStringLiteral("PostType")) {
        if (code == QStringLiteral("0"))
            return QStringLiteral("內扣");
        if (code == QStringLiteral("1"))
            return QStringLiteral("外加");
    }
    return 0;
}

bool IsFxAccount(const QString& account)
{
    const QString t = TrimText(account);
    // Counted from 0: "123074567890" has "07" at 3 and 4. A shorter text gives a short or empty
    // mark, and the size test refuses it. Digits are not required here.
    const QString mark = t.mid(3, 2);
    return t.size() == 12 && (mark == QStringLiteral("07") || mark == QStringLiteral("08"));
}

bool IsNtdAccount(const QString& account)
{
    // Built on IsFxAccount so that a trimmed text of 12 characters is exactly one of the two
    // kinds.
    return TrimText(account).size() == 12 && !IsFxAccount(account);
}

QStringList FxAccountValues(const RecordCollection& records, const QString& field)
{
    QStringList values;
    for (int key = 0; key < records.count(); ++key) {
        const QString v = records.field(key, field);
        // Records that fail the test leave no gap, so a position in the result is not a record
        // key.
        if (IsFxAccount(v))
            values.append(v);
    }
    return values;
}

QStringList NtdAccountValues(const RecordCollection& records, const QString& field)
{
    QStringList values;
    for (int key = 0; key < records.count(); ++key) {
        const QString v = records.field(key, field);
        if (IsNtdAccount(v))
            values.append(v);
    }
    return values;
}
