/*
 * Reads the bank file as Big5 lines, builds list items from them and looks up items and names. The
 * builders and lookups share one rule, that the code is seven characters long, so a change to it
 * affects them together. No lines are cached: GetBankName reads the whole file on each call, so a
 * caller with many codes does better to read once and use BankNameInLines.
 */
#include "common/BankList.h"

#include "common/OwnBank.h"
#include "common/TextProcs.h"
#include "platform/Big5Text.h"
#include "platform/ProgramFolder.h"

namespace {
constexpr int kCodeLength = 7;
constexpr int kNameWidth = 18;   // Big5 bytes a name-first item gives the name

bool prefixMatches(const QString& key, const QString& value, int n)
{
    // Compared in place: a list is searched item by item.
    return QStringView(key).left(n) == QStringView(value).left(n);
}

// The first match wins. A value shorter than n is compared whole with n characters of the item, so
// "004" finds a longer code with n = 3 but not with n = 7. With n = 0 the first item matches any
// value that is not blank.
int findItem(const QStringList& items, const QString& value, int n, bool byCode)
{
    if (n < 0 || TrimText(value).isEmpty())
        return -1;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString key = byCode ? items[i].right(kCodeLength) : items[i];
        if (prefixMatches(key, value, n))
            return int(i);
    }
    return -1;
}
} // namespace

QString BankCodeFilePath()
{
    return programPath(QStringLiteral("BankCode.dat"));
}

BankLines ReadBankCodeFile(QByteArray* bytes)
{
    BankLines result;
    const Big5::RawReadResult r = Big5::readRawLines(BankCodeFilePath(), bytes);
    result.ok = r.ok;
    result.error = r.error;
    result.lines.reserve(r.lines.size());
    for (qsizetype i = 0; i < r.lines.size(); ++i) {
        bool good = true;
        // A bad line is still appended, so an index in `lines` stays one less than the line number
        // in the file.
        result.lines.append(Big5::decode(r.lines[i], &good));
        if (!good) {
            result.badLines.append(int(i + 1));
            result.badLineBytes.insert(int(i + 1), r.lines[i]);
        }
    }
    return result;
}

QString BankCodeFirstItem(const QString& line)
{
    return TrimText(line);
}

QString BankNameFirstItem(const QString& line)
{
    const QString name = TrimText(line.mid(kCodeLength));
    // Width is counted in Big5 bytes, two for a Chinese character: a name of six takes 12 and gets
    // 6 spaces before the code.
    const int width = Big5::byteLength(name);
    const int fill = width < kNameWidth ? kNameWidth - width : 0;
    return name + QString(fill, QLatin1Char(' ')) + line.left(kCodeLength);
}

// The line is not trimmed here, unlike in the other item forms, because BankLineFromSettingsItem
// has to give it back unchanged.
QString BankSettingsItem(const QString& line)
{
    return line.left(kCodeLength) + QLatin1Char(' ') + line.mid(kCodeLength);
}

QString BankLineFromSettingsItem(const QString& item)
{
    return item.left(kCodeLength) + item.mid(kCodeLength + 1);
}

QStringList BankCodeFirstItems(const QStringList& lines)
{
    QStringList items;
    items.reserve(lines.size());
    for (const QString& line : lines)
        items.append(BankCodeFirstItem(line));
    return items;
}

QStringList BankNameFirstItems(const QStringList& lines)
{
    QStringList items;
    items.reserve(lines.size());
    for (const QString& line : lines)
        items.append(BankNameFirstItem(line));
    return items;
}

QStringList OwnBranchItems(const QStringList& lines)
{
    QStringList items;
    for (const QString& line : lines) {
        const QString trimmed = TrimText(line);
        if (trimmed.startsWith(OwnBankCode))
            items.append(trimmed);
    }
    return items;
}

// An empty result does not tell a code that was not found from a line that has no name.
QString BankNameInLines(const QStringList& lines, const QString& code)
{
    for (const QString& line : lines) {
        if (TrimText(line).left(kCodeLength) == code)
            return TrimText(line.mid(kCodeLength));
    }
    return {};
}

QString GetBankName(const QString& code)
{
    const BankLines file = ReadBankCodeFile();
    if (!file.ok)
        return {};
    return BankNameInLines(file.lines, code);
}

int FindItemByPrefix(const QStringList& items, const QString& value, int n)
{
    return findItem(items, value, n, false);
}

int FindItemByCode(const QStringList& items, const QString& value, int n)
{
    return findItem(items, value, n, true);
}
