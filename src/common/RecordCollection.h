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

// A record's fields, in the order they were added: each a name and a text.
// The records a reader makes share its table of names, and a record keeps
// its texts one after another in one buffer of its own, each field naming
// its text's place there; copies share the buffer until one changes. A view
// of a field's text (view(key)) stays valid until a value of the record is
// set (setRead, insert, addField, clear) or the record is destroyed; an
// access that sets nothing (remove, take, reserve, any const access) leaves
// it valid. Two records are equal when they hold the same fields with the
// same texts, in any order.
class Record {
public:
    Record() = default;
    Record(std::initializer_list<std::pair<QString, QString>> fields);
    // A record read under `keys`: a field for each, all empty until setRead
    // gives them their texts. `line` is the text the places given to
    // setRead lie in: the record keeps it as its buffer.
    explicit Record(const RecordKeys& keys, QString line = QString());
    // Gives the `i`-th field the `size` characters at `at` in the line the
    // record was made from.
    void setRead(qsizetype i, qsizetype at, qsizetype size);
    // Gives the `i`-th field a text that does not lie in that line (copied);
    // the line stays for the places still to come.
    void setRead(qsizetype i, QStringView text) { setText(i, text); }
    // A record read under `keys` in one go: the `i`-th field's text is
    // text.mid(places[2 * i], places[2 * i + 1]), copied.
    static Record read(const RecordKeys& keys, QStringView text, const qint32* places);
    static RecordKeys makeKeys(QList<QString> keys)
    {
        return std::make_shared<const QList<QString>>(std::move(keys));
    }

    qsizetype size() const { return keys_.size(); }
    qsizetype count() const { return size(); }
    bool isEmpty() const { return size() == 0; }

    bool contains(QStringView key) const { return find(key) >= 0; }
    // Where the record holds a field among those added (0 for the first);
    // -1 when it does not hold it.
    qsizetype indexOf(QStringView key) const { return find(key); }
    bool contains(QLatin1StringView key) const { return contains(QString(key)); }
    // The text of a field; `fallback` when the record does not hold it. An
    // empty field reads as a null text.
    QString value(QStringView key, const QString& fallback = QString()) const;
    QString value(QLatin1StringView key, const QString& fallback = QString()) const
    {
        return value(QString(key), fallback);
    }
    // The text of a field as a view into the record; empty when the record
    // does not hold it.
    QStringView view(QStringView key) const
    {
        const qsizetype i = find(key);
        return i < 0 ? QStringView() : viewAt(i);
    }
    // view(key), looked for first among the fields at the `at`-th added:
    // for a writer that asks for them in the order a reader added them.
    QStringView view(QStringView key, qsizetype at) const
    {
        if (at >= 0 && at < size() && sameKey(keys_[at], key))
            return viewAt(at);
        return view(key);
    }
    const QString operator[](QStringView key) const { return value(key); }

    // Sets a field, adding it when missing.
    void insert(const QString& key, QStringView value);
    void insert(const QString& key, const QString& value) { insert(key, QStringView(value)); }
    // Adds a field the record does not hold yet.
    void addField(const QString& key, QStringView text);
    qsizetype remove(QStringView key);
    // Removes a field and gives its text (empty when missing).
    QString take(QStringView key);
    void clear() { keys_.clear(); places_.clear(); text_.clear(); line_ = 0; }
    // Room for `fields` fields.
    void reserve(qsizetype fields);

    QStringList keys() const { return keys_; }

    class const_iterator {
    public:
        const QString& key() const { return record_->keys_[i_]; }
        const QString value() const { return record_->textAt(i_); }
        const QString operator*() const { return value(); }
        const_iterator& operator++() { ++i_; return *this; }
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }
        bool operator!=(const const_iterator& o) const { return i_ != o.i_; }

    private:
        friend class Record;
        const_iterator(const Record* record, qsizetype i) : record_(record), i_(i) {}
        const Record* record_;
        qsizetype i_;
    };

    const_iterator cbegin() const { return {this, 0}; }
    const_iterator cend() const { return {this, size()}; }
    const_iterator begin() const { return cbegin(); }
    const_iterator end() const { return cend(); }
    const_iterator constBegin() const { return cbegin(); }
    const_iterator constEnd() const { return cend(); }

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
    QStringView viewAt(qsizetype i) const
    {
        const qint32 n = places_[2 * i + 1];
        return n == 0 ? QStringView() : QStringView(text_).sliced(places_[2 * i], n);
    }
    QString textAt(qsizetype i) const { return viewAt(i).toString(); }
    // A key added with an empty text.
    qsizetype append(const QString& key);
    void setText(qsizetype i, QStringView text);

    // The names; each field's start in text_ and length, side by side; the
    // texts, after the line a reader made the record from (its first line_
    // characters).
    QList<QString> keys_;
    QList<qint32> places_;
    QString text_;
    qsizetype line_ = 0;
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
