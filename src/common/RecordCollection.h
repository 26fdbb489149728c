#pragma once
// An ordered collection of records keyed by the integers 0..count-1 in the
// order they were added (file order). A record maps a field name
// ("BusinessNo", "Account", ...) to its text; a field a record does not hold
// reads as empty text.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstring>
#include <initializer_list>
#include <utility>

// A record's fields, in the order they were added. A file holds tens of
// thousands of records of a dozen short fields each, so a record keeps no
// table of its own: a name is found by a look along the few fields, and the
// texts a reader adds (addField) share one buffer, so reading a line costs
// two allocations whatever its fields. Copies share their data until one
// changes. Two records are equal when they hold the same fields with the
// same texts, in any order.
class Record {
    // A field's text lies in text_ (the line a reader read, or texts added
    // to it), or, once set or handed out to change, in own_.
    struct Entry {
        QString key;
        qint32 at = 0;     // where the text lies in text_, or its index in own_
        qint32 size = 0;   // its length in text_; Owned: it lies in own_
    };
    static constexpr qint32 Owned = -1;

public:
    Record() = default;
    Record(std::initializer_list<std::pair<QString, QString>> fields);

    qsizetype size() const { return entries_.size(); }
    qsizetype count() const { return entries_.size(); }
    bool isEmpty() const { return entries_.isEmpty(); }

    bool contains(QStringView key) const { return find(key) >= 0; }
    bool contains(QLatin1StringView key) const { return contains(QString(key)); }
    // The text of a field; `fallback` when the record does not hold it.
    QString value(QStringView key, const QString& fallback = QString()) const;
    QString value(QLatin1StringView key, const QString& fallback = QString()) const
    {
        return value(QString(key), fallback);
    }
    // The text of a field as a view into the record, valid while the record
    // lives unchanged; empty when the record does not hold it.
    QStringView view(QStringView key) const
    {
        const qsizetype i = find(key);
        return i < 0 ? QStringView() : viewOf(entries_[i]);
    }
    // view(key), looked for first among the fields at the `at`-th added:
    // for a writer that asks for them in the order a reader added them.
    QStringView view(QStringView key, qsizetype at) const
    {
        if (at >= 0 && at < entries_.size() && sameKey(entries_[at].key, key))
            return viewOf(entries_[at]);
        return view(key);
    }
    QString operator[](QStringView key) const { return value(key); }
    // The text of a field to change; an empty field is added when missing.
    QString& operator[](const QString& key);

    // Sets a field, adding it when missing.
    void insert(const QString& key, const QString& value);
    // Adds a field the record does not hold yet, its text copied into the
    // shared buffer: for readers, which add each field of a line once.
    void addField(const QString& key, QStringView text);
    // Makes `line` the shared buffer of an empty record, so that the fields
    // a reader then adds as views into it (addField) take no copy at all.
    void readFrom(const QString& line);
    qsizetype remove(QStringView key);
    // Removes a field and gives its text (empty when missing).
    QString take(QStringView key);
    void clear() { entries_.clear(); text_.clear(); own_.clear(); }
    // Room for `fields` fields and `chars` characters of addField text.
    void reserve(qsizetype fields, qsizetype chars = 0);

    QStringList keys() const;

    class const_iterator {
    public:
        const QString& key() const { return record_->entries_[i_].key; }
        QString value() const { return record_->textOf(record_->entries_[i_]); }
        QString operator*() const { return value(); }
        const_iterator& operator++() { ++i_; return *this; }
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }
        bool operator!=(const const_iterator& o) const { return i_ != o.i_; }

    private:
        friend class Record;
        const_iterator(const Record* record, qsizetype i) : record_(record), i_(i) {}
        const Record* record_;
        qsizetype i_;
    };
    // Iterating to change texts takes each text out of the shared buffer.
    class iterator {
    public:
        const QString& key() const { return record_->entries_[i_].key; }
        QString& value() const { return record_->own_[record_->entries_[i_].at]; }
        QString& operator*() const { return value(); }
        iterator& operator++() { ++i_; return *this; }
        bool operator==(const iterator& o) const { return i_ == o.i_; }
        bool operator!=(const iterator& o) const { return i_ != o.i_; }

    private:
        friend class Record;
        iterator(Record* record, qsizetype i) : record_(record), i_(i) {}
        Record* record_;
        qsizetype i_;
    };

    const_iterator cbegin() const { return {this, 0}; }
    const_iterator cend() const { return {this, entries_.size()}; }
    const_iterator begin() const { return cbegin(); }
    const_iterator end() const { return cend(); }
    const_iterator constBegin() const { return cbegin(); }
    const_iterator constEnd() const { return cend(); }
    iterator begin() { ownAll(); return {this, 0}; }
    iterator end() { ownAll(); return {this, entries_.size()}; }

    friend bool operator==(const Record& a, const Record& b);
    friend bool operator!=(const Record& a, const Record& b) { return !(a == b); }

private:
    static bool sameKey(const QString& k, QStringView key)
    {
        // Keys mostly come from the same layout table, so the same characters
        // settle it before any comparison; names are short, so the rest is a
        // plain comparison of their characters.
        const qsizetype n = key.size();
        return k.size() == n
            && (n == 0 || k.constData() == key.data()
                || std::memcmp(k.constData(), key.data(), size_t(n) * sizeof(QChar)) == 0);
    }
    qsizetype find(QStringView key) const;
    // An empty text reads back as a null text, as an empty field always has.
    QString textOf(const Entry& e) const
    {
        if (e.size == Owned) return own_[e.at];
        return e.size == 0 ? QString() : text_.mid(e.at, e.size);
    }
    QStringView viewOf(const Entry& e) const
    {
        if (e.size == Owned) return own_[e.at];
        return e.size == 0 ? QStringView() : QStringView(text_).mid(e.at, e.size);
    }
    // Gives the entry a text of its own in own_, holding what it held.
    QString& own(Entry& e);
    void ownAll();

    QList<Entry> entries_;
    QString text_;
    QList<QString> own_;
};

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
    void add(Record&& record) { records_.append(std::move(record)); }
    // Removes the record at a key; later records move down one key.
    void removeAt(int key) { if (exists(key)) records_.removeAt(key); }
    void clear() { records_.clear(); }
    void reserve(int n) { records_.reserve(n); }

    const QList<Record>& records() const { return records_; }

private:
    QList<Record> records_;
};
