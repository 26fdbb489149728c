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
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

// The names of the fields a reader gives every record it reads, in order,
// shared by all of those records.
using RecordKeys = std::shared_ptr<const QList<QString>>;

// A record's fields, in the order they were added. A file holds tens of
// thousands of records of a dozen short fields each, so a record keeps no
// table of its own: a name is found by a look along the few fields, and the
// texts a reader adds (addField) share one buffer. A record read from a line
// (the RecordKeys constructor) goes further: its names are the reader's
// shared table and each field's place in the line is a pair of characters in
// the line's own buffer, so reading a line costs that buffer alone. It takes
// the general form the first time it is changed. Copies share their data
// until one changes. Two records are equal when they hold the same fields
// with the same texts, in any order.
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
    // A record read from `line`, holding a field for each of `keys`, all
    // empty until setRead gives them their texts. `room` characters are kept
    // for texts that do not lie in the line; a reader that reserved the
    // line's buffer for all of it (readRoom) makes the record no allocation.
    Record(RecordKeys keys, QString line, qsizetype room = 0);
    // The buffer a line read into a record of `keys` should reserve beyond
    // its own characters, with `room` for texts that do not lie in it.
    static qsizetype readRoom(const RecordKeys& keys, qsizetype room = 0)
    {
        return 2 * keys->size() + room + 1;
    }
    // Gives the `i`-th key its text: a view into readLine() is kept as its
    // place there; any other text is copied into the record's buffer, which
    // may move the line (take readLine() afresh after it).
    void setRead(qsizetype i, QStringView text);
    // The line a record being read was made from, for its reader to find the
    // fields in; empty once the record has changed.
    QStringView readLine() const
    {
        return keys_ ? QStringView(text_).first(places_) : QStringView();
    }
    // A record read from a line whose fields' places its reader found
    // itself: `text` is the line (its first `lineSize` characters) followed
    // by the texts that do not lie in it, and the `i`-th key's text is
    // text.mid(places[2 * i], places[2 * i + 1]). The record's one buffer is
    // sized to those characters and their places, with no room to spare.
    static Record read(RecordKeys keys, QStringView text, qsizetype lineSize, const qint32* places);
    static RecordKeys makeKeys(QList<QString> keys)
    {
        return std::make_shared<const QList<QString>>(std::move(keys));
    }

    qsizetype size() const { return keys_ ? keys_->size() : entries_.size(); }
    qsizetype count() const { return size(); }
    bool isEmpty() const { return size() == 0; }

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
        return i < 0 ? QStringView() : viewAt(i);
    }
    // view(key), looked for first among the fields at the `at`-th added:
    // for a writer that asks for them in the order a reader added them.
    QStringView view(QStringView key, qsizetype at) const
    {
        if (at >= 0 && at < size() && sameKey(keyAt(at), key))
            return viewAt(at);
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
    void clear() { keys_.reset(); entries_.clear(); text_.clear(); own_.clear(); }
    // Room for `fields` fields and `chars` characters of addField text.
    void reserve(qsizetype fields, qsizetype chars = 0);

    QStringList keys() const;

    class const_iterator {
    public:
        const QString& key() const { return record_->keyAt(i_); }
        QString value() const { return record_->textAt(i_); }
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
    const_iterator cend() const { return {this, size()}; }
    const_iterator begin() const { return cbegin(); }
    const_iterator end() const { return cend(); }
    const_iterator constBegin() const { return cbegin(); }
    const_iterator constEnd() const { return cend(); }
    iterator begin() { ownAll(); return {this, 0}; }
    iterator end() { ownAll(); return {this, entries_.size()}; }

    // Asks the processor to start loading what reading this record's fields
    // touches first: for a pass over many records that each lie in their own
    // block, which then waits on memory once a record instead of at each.
    void prefetch() const
    {
#if defined(__GNUC__)
        if (!keys_) return;
        const QChar* const t = text_.constData();
        __builtin_prefetch(t);
        __builtin_prefetch(t + places_);
#endif
    }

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
    const QString& keyAt(qsizetype i) const { return keys_ ? (*keys_)[i] : entries_[i].key; }
    // A read field's place: its start in text_ and its length.
    Entry placeOf(qsizetype i) const
    {
        const QChar* p = text_.constData() + places_ + 2 * i;
        return Entry{QString(), qint32(p[0].unicode()), qint32(p[1].unicode())};
    }
    QStringView viewAt(qsizetype i) const
    {
        return keys_ ? viewOf(placeOf(i)) : viewOf(entries_[i]);
    }
    QString textAt(qsizetype i) const
    {
        return keys_ ? textOf(placeOf(i)) : textOf(entries_[i]);
    }
    // A read record turned into the general form, ready to change.
    void general();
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

    // Read form: keys_ names the fields and text_ holds, from places_ on, a
    // start and a length for each; entries_ and own_ stay empty.
    RecordKeys keys_;
    qsizetype places_ = 0;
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

// A RecordCollection made only when first read, by a maker that keeps what
// it needs: for records a window keeps but seldom reads, which would cost
// more to build each time than the work they stand beside.
class LazyRecords {
public:
    LazyRecords() = default;
    LazyRecords& operator=(std::function<RecordCollection()> make)
    {
        make_ = std::move(make);
        made_.reset();
        return *this;
    }
    // Lets go of the records and of what they would be made from.
    void reset() { make_ = nullptr; made_.reset(); }
    // The records; empty when there is no maker.
    const RecordCollection& records() const
    {
        if (!made_) made_.emplace(make_ ? make_() : RecordCollection());
        return *made_;
    }

private:
    std::function<RecordCollection()> make_;
    mutable std::optional<RecordCollection> made_;
};
