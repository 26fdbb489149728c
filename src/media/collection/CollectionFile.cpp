#include "media/collection/CollectionFile.h"

namespace CollectionFile {

QString LeadingNumber(const QString& field)
{
    return LeadingNumberView(field).toString();
}

QStringView LeadingNumberView(QStringView field)
{
    qsizetype i = 0;
    while (i < field.size() && field[i] == QChar(u' ')) ++i;
    while (i < field.size() && field[i] == QChar(u'0')) ++i;
    const qsizetype first = i;
    while (i < field.size() && field[i] >= QChar(u'0') && field[i] <= QChar(u'9')) ++i;
    return i > first ? field.mid(first, i - first) : QStringView(u"0");
}

QString LengthSkipMessage(int n)
{
    return QStringLiteral("第 %1 筆資料長度不符！\r此紀錄將被略過。").arg(n);
}

QString LengthSkipTitle()
{
    return QStringLiteral("注意！");
}

} // namespace CollectionFile
