#include "common/RecordSearch.h"

#include "common/Amounts.h"
#include "common/TextProcs.h"

using namespace Qt::StringLiterals;

namespace {

const QString Data = u"Data"_s;
const QString NoData = u"NoData"_s;
const QString Error = u"Error"_s;

// A text of ASCII digits, blanks around it allowed, as its digits without
// leading zeros ("" for zero); false for anything else, blank included.
// Digit strings are compared as text, so no length overflows or rounds.
bool asNumber(const QString& text, QString* digits)
{
    const QString t = TrimText(text);
    if (!IsAsciiDigits(t))
        return false;
    qsizetype z = 0;
    while (z < t.size() && t[z] == u'0') ++z;
    *digits = t.mid(z);
    return true;
}

} // namespace

QString DictHasNumber(const QString& field, const QString& value, const RecordCollection& records)
{
    QString wanted;
    const bool wantedIsNumber = asNumber(value, &wanted);
    for (const Record& r : records.records()) {
        const QString stored = TrimText(r.value(field));
        QString digits;
        if (asNumber(stored, &digits)) {
            if (wantedIsNumber && digits == wanted) return Data;
        } else if (!wantedIsNumber && stored == value) {
            return Data;
        }
    }
    return NoData;
}

QString DictFindRecord(const QString& field, const QString& value, const RecordCollection& records,
                       Record& record)
{
    const QString wanted = TrimText(value);
    if (wanted.isEmpty())
        return NoData;

    if (field == u"Account") {
        QString number;
        if (!asNumber(wanted, &number))
            return Error;
        for (const Record& r : records.records()) {
            QString digits;
            // A blank or non-numeric stored account cannot be the one sought;
            // it must not stop the lookup of the records after it.
            if (asNumber(r.value(field), &digits) && digits == number) {
                record = r;
                return Data;
            }
        }
        return NoData;
    }

    for (const Record& r : records.records()) {
        if (TrimText(r.value(field)) == wanted) {
            record = r;
            return Data;
        }
    }
    return NoData;
}

AccountIndex::AccountIndex(const RecordCollection& records) : records_(records)
{
    const QList<Record>& all = records.records();
    first_.reserve(all.size());
    for (int key = 0; key < all.size(); ++key) {
        QString digits;
        if (asNumber(all[key].value(u"Account"_s), &digits) && !first_.contains(digits)) first_.insert(digits, key);
    }
}

QString AccountIndex::find(const QString& value, Record& record) const
{
    const QString wanted = TrimText(value);
    if (wanted.isEmpty())
        return NoData;
    QString number;
    if (!asNumber(wanted, &number))
        return Error;
    const auto it = first_.constFind(number);
    if (it == first_.cend())
        return NoData;
    record = records_[*it];
    return Data;
}

QStringList DictFieldValues(const RecordCollection& records, const QString& field)
{
    QStringList values;
    for (const Record& r : records.records()) {
        const QString v = r.value(field);
        if (!TrimText(v).isEmpty()) values.append(v);
    }
    return values;
}
