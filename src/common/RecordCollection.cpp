#include "common/RecordCollection.h"

Record::Record(std::initializer_list<std::pair<QString, QString>> fields)
{
    entries_.reserve(qsizetype(fields.size()));
    for (const auto& [key, value] : fields)
        insert(key, value);
}

Record::Record(RecordKeys keys, QString line, qsizetype room)
    : keys_(std::move(keys)), text_(std::move(line))
{
    places_ = text_.size();
    const qsizetype need = places_ + 2 * keys_->size();
    // Nothing moves when the reader already reserved it all.
    if (room > 0 || need > text_.capacity())
        text_.reserve(need + room);
    text_.resize(need, QChar(0));
}

Record Record::read(RecordKeys keys, QStringView text, qsizetype lineSize, const qint32* places)
{
    const qsizetype k = keys->size();
    if (text.size() + 2 * k > 0xFFFF) {
        // Beyond what a place can name: setRead sorts out which form fits.
        Record r(std::move(keys), text.first(lineSize).toString(), text.size() - lineSize);
        for (qsizetype i = 0; i < k; ++i)
            r.setRead(i, text.mid(places[2 * i], places[2 * i + 1]));
        return r;
    }
    QString buffer(text.size() + 2 * k, Qt::Uninitialized);
    char16_t* const d = reinterpret_cast<char16_t*>(buffer.data());
    std::memcpy(d, text.data(), size_t(lineSize) * sizeof(char16_t));
    char16_t* const place = d + lineSize;
    for (qsizetype i = 0; i < k; ++i) {
        // Texts beyond the line lie after the places.
        const qint32 at = places[2 * i];
        place[2 * i] = char16_t(at < lineSize ? at : at + 2 * k);
        place[2 * i + 1] = char16_t(places[2 * i + 1]);
    }
    std::memcpy(place + 2 * k, text.data() + lineSize, size_t(text.size() - lineSize) * sizeof(char16_t));
    Record r;
    r.keys_ = std::move(keys);
    r.places_ = lineSize;
    r.text_ = std::move(buffer);
    return r;
}

void Record::setRead(qsizetype i, QStringView text)
{
    if (!keys_) {
        own(entries_[i]) = text.isEmpty() ? QString() : text.toString();
        return;
    }
    // A place is two characters, so a text beyond them takes the general form.
    constexpr qsizetype Most = 0xFFFF;
    qsizetype at = 0;
    bool copy = false;
    if (!text.isEmpty()) {
        // Addresses compared as numbers: the text may lie in another buffer.
        const quintptr line = quintptr(text_.constData());
        const quintptr from = quintptr(text.data());
        if (from >= line && from + quintptr(text.size()) * sizeof(QChar)
                                <= line + quintptr(places_) * sizeof(QChar)) {
            at = qsizetype((from - line) / sizeof(QChar));
        } else {
            at = text_.size();
            copy = true;
        }
    }
    if (at + text.size() > Most) {
        const QString owned = text.toString();
        general();
        own(entries_[i]) = owned;
        return;
    }
    if (copy) {
        // The text may lie in this very buffer, which the append can move.
        const quintptr base = quintptr(text_.constData());
        const quintptr from = quintptr(text.data());
        if (from >= base && from < base + quintptr(text_.size()) * sizeof(QChar))
            text_.append(text.toString());
        else
            text_.append(text);
    }
    QChar* const place = text_.data() + places_ + 2 * i;
    place[0] = QChar(char16_t(at));
    place[1] = QChar(char16_t(text.size()));
}

void Record::general()
{
    if (!keys_) return;
    QList<Entry> entries;
    entries.reserve(keys_->size());
    for (qsizetype i = 0; i < keys_->size(); ++i) {
        Entry e = placeOf(i);
        e.key = (*keys_)[i];
        entries.append(std::move(e));
    }
    entries_ = std::move(entries);
    keys_.reset();
}

qsizetype Record::find(QStringView key) const
{
    if (keys_) {
        const QList<QString>& keys = *keys_;
        for (qsizetype i = 0; i < keys.size(); ++i)
            if (sameKey(keys[i], key)) return i;
        return -1;
    }
    for (qsizetype i = 0; i < entries_.size(); ++i)
        if (sameKey(entries_[i].key, key)) return i;
    return -1;
}

QString Record::value(QStringView key, const QString& fallback) const
{
    const qsizetype i = find(key);
    return i < 0 ? fallback : textAt(i);
}

QString& Record::own(Entry& e)
{
    if (e.size != Owned) {
        own_.append(textOf(e));
        e.at = qint32(own_.size() - 1);
        e.size = Owned;
    }
    return own_[e.at];
}

QString& Record::operator[](const QString& key)
{
    general();
    qsizetype i = find(key);
    if (i < 0) {
        entries_.append(Entry{key});
        i = entries_.size() - 1;
    }
    return own(entries_[i]);
}

void Record::insert(const QString& key, const QString& value)
{
    general();
    const qsizetype i = find(key);
    if (i < 0) {
        own_.append(value);
        entries_.append(Entry{key, qint32(own_.size() - 1), Owned});
        return;
    }
    own(entries_[i]) = value;
}

void Record::addField(const QString& key, QStringView text)
{
    Q_ASSERT(!contains(key));
    general();
    // An empty text takes no room.
    qsizetype at = 0;
    if (!text.isEmpty()) {
        // Addresses compared as numbers: the text may lie in another buffer.
        const quintptr base = quintptr(text_.constData());
        const quintptr from = quintptr(text.data());
        if (from >= base && from + quintptr(text.size()) * sizeof(QChar)
                                <= base + quintptr(text_.size()) * sizeof(QChar)) {
            at = qsizetype((from - base) / sizeof(QChar));
        } else {
            at = text_.size();
            text_.append(text);
        }
    }
    entries_.append(Entry{key, qint32(at), qint32(text.size())});
}

void Record::readFrom(const QString& line)
{
    if (isEmpty()) {
        keys_.reset();
        text_ = line;
    }
}

qsizetype Record::remove(QStringView key)
{
    if (find(key) < 0) return 0;
    general();
    entries_.removeAt(find(key));
    return 1;
}

void Record::reserve(qsizetype fields, qsizetype chars)
{
    general();
    entries_.reserve(fields);
    if (chars > 0) text_.reserve(chars);
}

QString Record::take(QStringView key)
{
    const qsizetype i = find(key);
    if (i < 0) return QString();
    QString text = textAt(i);
    general();
    entries_.removeAt(i);
    return text;
}

QStringList Record::keys() const
{
    if (keys_) return *keys_;
    QStringList out;
    out.reserve(entries_.size());
    for (const Entry& e : entries_)
        out.append(e.key);
    return out;
}

void Record::ownAll()
{
    general();
    for (Entry& e : entries_)
        own(e);
    text_.clear();
}

bool operator==(const Record& a, const Record& b)
{
    const qsizetype n = a.size();
    if (n != b.size()) return false;
    if (a.keys_ && a.keys_ == b.keys_) {
        for (qsizetype i = 0; i < n; ++i)
            if (a.viewAt(i) != b.viewAt(i)) return false;
        return true;
    }
    for (qsizetype i = 0; i < n; ++i) {
        const qsizetype j = b.find(a.keyAt(i));
        if (j < 0 || a.viewAt(i) != b.viewAt(j)) return false;
    }
    return true;
}
