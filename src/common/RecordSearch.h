#pragma once
// Searches over a record collection. They answer "Data" (found), "NoData"
// (not found) or "Error" (the search failed); callers treat every answer
// but "Data" as not found. They show nothing: the windows word the messages.

#include "common/RecordCollection.h"

#include <QString>
#include <QStringList>

// "Data" when some record's field holds the same number as value: a text
// of digits (spaces and U+3000 around it allowed) compares by its value, so
// leading zeros do not count, at any length; a text that is not a number
// compares as it stands (the stored one trimmed). Else "NoData".
QString DictHasNumber(const QString& field, const QString& value, const RecordCollection& records);

// The first record, in key order, whose field matches value: handed back in
// `record` with "Data". "NoData" when none matches, and at once (record left
// alone) when value is blank. For "Account" both sides compare as numbers
// (leading zeros and surrounding spaces do not count); a stored account that
// is blank or not a number is passed over, and a searched account that is
// not a number answers "Error". Any other field compares trimmed texts,
// exactly (case and width count).
QString DictFindRecord(const QString& field, const QString& value, const RecordCollection& records,
                       Record& record);

// DictFindRecord(u"Account", ...) over one collection, answered from an
// index built once: for callers that look up many accounts in the same
// records (a file's every row), where a search per row would be linear.
// Gives what DictFindRecord gives; the records must outlive the index and
// stay unchanged while it is used.
class AccountIndex {
public:
    explicit AccountIndex(const RecordCollection& records);
    QString find(const QString& value, Record& record) const;

private:
    const RecordCollection& records_;
    QHash<QString, int> first_;   // account digits -> first key holding them
};

// The values of a field, as stored, of every record whose value is not blank
// once trimmed, in key order; duplicates kept. What FillComboFromDict lists.
QStringList DictFieldValues(const RecordCollection& records, const QString& field);
