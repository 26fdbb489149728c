#include "common/RecordCollection.h"

#include <cstring>

Record::Record(std::initializer_list<std::pair<QString, QString>> fields)
{
    entries_.reserve(qsizetype(fields.size()));
    for (const auto& [key, value] : fields)
        insert(key, value);
}

qsizetype Record::find(QStringView key) const
{
    // Keys mostly come from the same layout table, so the same characters
    // settle it before any comparison; names are short, so the rest is a
    // plain comparison of their characters.
    const qsizetype n = key.size();
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        const QString& k = entries_[i].key;
        if (k.size() == n
            && (n == 0 || k.constData() == key.data()
                || std::memcmp(k.constData(), key.data(), size_t(n) * sizeof(QChar)) == 0))
            return i;
    }
    return -1;
}

QString Record::value(QStringView key, const QString& fallback) const
{
    const qsizetype i = find(key);
    return i < 0 ? fallback : textOf(entries_[i]);
}

QString& Record::operator[](const QString& key)
{
    qsizetype i = find(key);
    if (i < 0) {
        entries_.append(Entry{key, QString()});
        i = entries_.size() - 1;
    }
    Entry& e = entries_[i];
    if (e.at >= 0) {
        e.own = text_.mid(e.at, e.size);
        e.at = -1;
    }
    return e.own;
}

void Record::insert(const QString& key, const QString& value)
{
    const qsizetype i = find(key);
    if (i < 0) {
        entries_.append(Entry{key, value});
        return;
    }
    Entry& e = entries_[i];
    e.own = value;
    e.at = -1;
}

void Record::addField(const QString& key, QStringView text)
{
    Q_ASSERT(!contains(key));
    // An empty text takes no room, and reads back as a null text, as an
    // empty field always has.
    qsizetype at = -1;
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
    entries_.append(Entry{key, QString(), at, text.size()});
}

void Record::readFrom(const QString& line)
{
    if (entries_.isEmpty())
        text_ = line;
}

qsizetype Record::remove(QStringView key)
{
    const qsizetype i = find(key);
    if (i < 0) return 0;
    entries_.removeAt(i);
    return 1;
}

void Record::reserve(qsizetype fields, qsizetype chars)
{
    entries_.reserve(fields);
    if (chars > 0) text_.reserve(chars);
}

QString Record::take(QStringView key)
{
    const qsizetype i = find(key);
    if (i < 0) return QString();
    QString text = textOf(entries_[i]);
    entries_.removeAt(i);
    return text;
}

QStringList Record::keys() const
{
    QStringList out;
    out.reserve(entries_.size());
    for (const Entry& e : entries_)
        out.append(e.key);
    return out;
}

void Record::ownAll()
{
    for (Entry& e : entries_) {
        if (e.at < 0) continue;
        e.own = text_.mid(e.at, e.size);
        e.at = -1;
    }
    text_.clear();
}

bool operator==(const Record& a, const Record& b)
{
    if (a.entries_.size() != b.entries_.size()) return false;
    for (const Record::Entry& e : a.entries_) {
        const qsizetype j = b.find(e.key);
        if (j < 0 || a.viewOf(e) != b.viewOf(b.entries_[j])) return false;
    }
    return true;
}
