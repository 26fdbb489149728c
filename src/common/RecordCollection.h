#pragma once
// An ordered collection of records keyed by the integers 0..count-1 in the
// order they were added (file order). A record maps a field name
// ("BusinessNo", "Account", ...) to its text; a field a record does not hold
// reads as empty text.

#include <QHash>
#include <QList>
#include <QString>

using Record = QHash<QString, QString>;

class RecordCollection {
public:
    int count() const { return int(records_.size()); }
    bool isEmpty() const { return records_.isEmpty(); }
    bool exists(int key) const { return key >= 0 && key < records_.size(); }

    // The record at a key; an empty record for a key that does not exist.
    Record item(int key) const { return exists(key) ? records_[key] : Record(); }
    // One field of the record at a key; empty text when either is missing.
    QString field(int key, const QString& name) const
    {
        return exists(key) ? records_[key].value(name) : QString();
    }
    Record& operator[](int key) { return records_[key]; }
    const Record& operator[](int key) const { return records_[key]; }

    // Adds a record under the next key (count before the call).
    void add(const Record& record) { records_.append(record); }
    // Removes the record at a key; later records move down one key.
    void removeAt(int key) { if (exists(key)) records_.removeAt(key); }
    void clear() { records_.clear(); }
    void reserve(int n) { records_.reserve(n); }

    const QList<Record>& records() const { return records_; }

private:
    QList<Record> records_;
};
