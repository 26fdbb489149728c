/*
 * Reads and sets the four fees of one fee type in records already in memory; loading and saving
 * them is left to the caller. Amounts and amountKeys() share one order, so index i in either means
 * the same field. Types are compared after trimming the stored side only, so a padded `type`
 * argument matches no row.
 */
#include "datastore/FeeTable.h"

#include "common/TextProcs.h"

using namespace Qt::StringLiterals;

namespace {
const QString kType = u"Type"_s;

bool isAsciiDigits(QStringView text)
{
    for (QChar c : text)
        if (c < u'0' || c > u'9') return false;
    // Empty text is no number, so a blank stored amount is an error; isFeeText lets blanks through
    // itself.
    return !text.isEmpty();
}

// "00030" as "30", "00000" as "0".
QString wholeNumber(QStringView digits)
{
    // Stops before the last digit, so "00000" keeps one "0".
    qsizetype i = 0;
    while (i + 1 < digits.size() && digits[i] == u'0') ++i;
    return digits.mid(i).toString();
}
} // namespace

namespace FeeTable {

const std::array<QString, 4>& amountKeys()
{
    static const std::array<QString, 4> keys = {u"Across200Limit"_s, u"AcrossIncrease100"_s,
                                                u"200Limit"_s, u"Increase100"_s};
    return keys;
}

const Amounts& defaults()
{
    static const Amounts d = {u"30"_s, u"10"_s, u"20"_s, u"0"_s};
    return d;
}

Found amountsOfType(const RecordCollection& records, const QString& type)
{
    Found result;
    result.amounts = defaults();
    for (int key = 0; key < records.count(); ++key) {
        const Record& record = records[key];
        if (TrimText(record.value(kType)) != type)
            continue;
        // Filled apart from result.amounts, so a bad third field cannot leave a half-replaced set.
        Amounts row;
        for (int i = 0; i < 4; ++i) {
            const QString stored = TrimText(record.value(amountKeys()[i]));
            if (!isAsciiDigits(stored)) {
                result.error = u"第%1筆手續費資料的金額「%2」不是數字"_s.arg(key + 1).arg(stored);
                return result;
            }
            row[i] = wholeNumber(stored);
        }
        // No break here: a later matching row replaces this one, and a bad later row returns its
        // error with found still true.
        result.amounts = row;
        result.found = true;
    }
    return result;
}

bool isFeeText(const QString& text)
{
    const QString trimmed = TrimText(text);
    return trimmed.isEmpty() || isAsciiDigits(trimmed);
}

void setAmountsOfType(RecordCollection& records, const QString& type, const Amounts& amounts)
{
    bool matched = false;
    for (int key = 0; key < records.count(); ++key) {
        Record& record = records[key];
        if (TrimText(record.value(kType)) != type)
            continue;
        for (int i = 0; i < 4; ++i)
            record.insert(amountKeys()[i], amounts[i]);
        matched = true;
    }
    if (matched)
        return;
    Record record;
    record.insert(kType, type);
    for (int i = 0; i < 4; ++i)
        record.insert(amountKeys()[i], amounts[i]);
    records.add(record);
}

} // namespace FeeTable
