#include "common/RecordCollection.h"

Record::Record(std::initializer_list<std::pair<QString, QString>> fields)
{
    reserve(qsizetype(fields.size()));
    for (const auto& [key, value] : fields)
        insert(key, value);
}

Record::Record(const RecordKeys& keys) : keys_(*keys), texts_(keys->size())
{
}

void Record::setRead(qsizetype i, QString text)
{
    texts_[i] = text.isEmpty() ? QString() : std::move(text);
}

Record Record::read(const RecordKeys& keys, QStringView text, const qint32* places)
{
    Record r(keys);
    for (qsizetype i = 0; i < r.size(); ++i)
        r.setRead(i, text.mid(places[2 * i], places[2 * i + 1]).toString());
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
    return i < 0 ? fallback : texts_[i];
}

QString& Record::operator[](const QString& key)
{
    qsizetype i = find(key);
    if (i < 0) {
        keys_.append(key);
        texts_.append(QString());
        i = texts_.size() - 1;
    }
    return texts_[i];
}

void Record::insert(const QString& key, const QString& value)
{
    (*this)[key] = value;
}

void Record::addField(const QString& key, QStringView text)
{
    Q_ASSERT(!contains(key));
    keys_.append(key);
    texts_.append(text.isEmpty() ? QString() : text.toString());
}

void Record::addField(const QString& key, const QString& text)
{
    Q_ASSERT(!contains(key));
    keys_.append(key);
    texts_.append(text.isEmpty() ? QString() : text);
}

qsizetype Record::remove(QStringView key)
{
    const qsizetype i = find(key);
    if (i < 0) return 0;
    keys_.removeAt(i);
    texts_.removeAt(i);
    return 1;
}

void Record::reserve(qsizetype fields)
{
    keys_.reserve(fields);
    texts_.reserve(fields);
}

QString Record::take(QStringView key)
{
    const qsizetype i = find(key);
    if (i < 0) return QString();
    keys_.removeAt(i);
    return texts_.takeAt(i);
}

bool operator==(const Record& a, const Record& b)
{
    const qsizetype n = a.size();
    if (n != b.size()) return false;
    for (qsizetype i = 0; i < n; ++i) {
        // Records of one reader hold their names in the same order.
        const qsizetype j = i < n && Record::sameKey(b.keys_[i], a.keys_[i]) ? i : b.find(a.keys_[i]);
        if (j < 0 || a.texts_[i] != b.texts_[j]) return false;
    }
    return true;
}
