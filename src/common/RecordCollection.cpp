#include "common/RecordCollection.h"

Record::Record(std::initializer_list<std::pair<QString, QString>> fields)
{
    entries_.reserve(qsizetype(fields.size()));
    for (const auto& [key, value] : fields)
        insert(key, value);
}

qsizetype Record::find(QStringView key) const
{
    for (qsizetype i = 0; i < entries_.size(); ++i)
        if (sameKey(entries_[i].key, key)) return i;
    return -1;
}

QString Record::value(QStringView key, const QString& fallback) const
{
    const qsizetype i = find(key);
    return i < 0 ? fallback : textOf(entries_[i]);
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
    qsizetype i = find(key);
    if (i < 0) {
        entries_.append(Entry{key});
        i = entries_.size() - 1;
    }
    return own(entries_[i]);
}

void Record::insert(const QString& key, const QString& value)
{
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
    for (Entry& e : entries_)
        own(e);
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
