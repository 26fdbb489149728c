#include "common/RecordCollection.h"

#include <algorithm>

Record::Record(std::initializer_list<std::pair<QString, QString>> fields)
{
    reserve(qsizetype(fields.size()));
    for (const auto& [key, value] : fields)
        insert(key, value);
}

Record::Record(const RecordKeys& keys, QString line)
    : keys_(*keys), places_(2 * keys->size(), 0), text_(std::move(line)), line_(text_.size())
{
}

void Record::setRead(qsizetype i, qsizetype at, qsizetype size)
{
    Q_ASSERT(at >= 0 && size >= 0 && at + size <= line_);
    places_[2 * i] = qint32(at);
    places_[2 * i + 1] = qint32(size);
}

void Record::setText(qsizetype i, QStringView text)
{
    places_[2 * i + 1] = 0;
    if (text.isEmpty())
        return;
    if (!text_.isDetached() || text_.size() + text.size() > text_.capacity()) {
        // The buffer moves anyway: only the line and the texts still read go
        // with it, and the old one lives until they are copied (`text` may
        // lie in it).
        const auto inLine = [this](qsizetype j) { return places_[2 * j] + places_[2 * j + 1] <= line_; };
        qsizetype live = line_ + text.size();
        for (qsizetype j = 0; j < size(); ++j)
            if (!inLine(j)) live += places_[2 * j + 1];
        // A reader's line takes the few texts copied in and no more; a
        // record being set takes room to grow.
        QString buffer;
        buffer.reserve(line_ > 0 ? live : std::max<qsizetype>(2 * live, 32));
        buffer.append(QStringView(text_).first(line_));
        for (qsizetype j = 0; j < size(); ++j) {
            if (places_[2 * j + 1] == 0 || inLine(j)) continue;
            const qsizetype at = buffer.size();
            buffer.append(viewAt(j));
            places_[2 * j] = qint32(at);
        }
        places_[2 * i] = qint32(buffer.size());
        buffer.append(text);
        text_ = std::move(buffer);
    } else {
        places_[2 * i] = qint32(text_.size());
        text_.append(text);   // in place: `text` stays where it was
    }
    places_[2 * i + 1] = qint32(text.size());
}

Record Record::read(const RecordKeys& keys, QStringView text, const qint32* places)
{
    qsizetype chars = 0;
    for (qsizetype i = 0; i < keys->size(); ++i)
        chars += places[2 * i + 1];
    QString buffer;
    buffer.reserve(chars);
    Record r(keys);
    for (qsizetype i = 0; i < keys->size(); ++i) {
        r.places_[2 * i] = qint32(buffer.size());
        r.places_[2 * i + 1] = places[2 * i + 1];
        buffer.append(text.mid(places[2 * i], places[2 * i + 1]));
    }
    r.text_ = std::move(buffer);
    return r;
}

qsizetype Record::find(QStringView key) const
{
    for (qsizetype i = 0; i < keys_.size(); ++i)
        if (sameKey(keys_[i], key)) return i;
    return -1;
}

QString Record::value(QStringView key, const QString& fallback) const
{
    const qsizetype i = find(key);
    return i < 0 ? fallback : textAt(i);
}

qsizetype Record::append(const QString& key)
{
    keys_.append(key);
    places_.append(0);
    places_.append(0);
    return keys_.size() - 1;
}

// A record set as a whole keeps no line: every text is its own.
void Record::insert(const QString& key, QStringView value)
{
    qsizetype i = find(key);
    if (i < 0) i = append(key);
    line_ = 0;
    setText(i, value);
}

void Record::addField(const QString& key, QStringView text)
{
    Q_ASSERT(!contains(key));
    line_ = 0;
    setText(append(key), text);
}

qsizetype Record::remove(QStringView key)
{
    const qsizetype i = find(key);
    if (i < 0) return 0;
    keys_.removeAt(i);
    places_.remove(2 * i, 2);
    return 1;
}

void Record::reserve(qsizetype fields)
{
    keys_.reserve(fields);
    places_.reserve(2 * fields);
}

QString Record::take(QStringView key)
{
    const qsizetype i = find(key);
    if (i < 0) return QString();
    QString text = textAt(i);
    remove(key);
    return text;
}

bool operator==(const Record& a, const Record& b)
{
    const qsizetype n = a.size();
    if (n != b.size()) return false;
    for (qsizetype i = 0; i < n; ++i) {
        // Records of one reader hold their names in the same order.
        const qsizetype j = Record::sameKey(b.keys_[i], a.keys_[i]) ? i : b.find(a.keys_[i]);
        if (j < 0 || a.viewAt(i) != b.viewAt(j)) return false;
    }
    return true;
}
