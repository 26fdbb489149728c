#include "convert/TransFormat.h"

#include "common/TextProcs.h"
#include "datastore/SharedFileWrite.h"
#include "platform/Big5Text.h"
#include "platform/ProgramFolder.h"

#include <QFileInfo>

namespace {

bool isAsciiDigits(QStringView s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s) {
        if (c < QChar(u'0') || c > QChar(u'9'))
            return false;
    }
    return true;
}

int lengthPart(const QString& line, int from)
{
    const QStringView part = QStringView(line).mid(from, 3);
    return isAsciiDigits(part) ? part.toInt() : 0;
}

QString threeDigits(int n)
{
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

QString typeOwner(int index, const TransFormatType& type)
{
    return QStringLiteral("第%1個轉換類型「%2」").arg(index).arg(type.TypeName);
}

} // namespace

QString TransFormatFilePath()
{
    return programPath(QStringLiteral("TransFormat.dat"));
}

TransFormatType SampleTransFormatType()
{
    TransFormatType t;
    t.TypeName = QStringLiteral("測試一");
    t.OrgLength = 10;
    t.DestLength = 10;
    t.Rules = QStringLiteral("004003001007004004001003008");
    return t;
}

QList<TransFormatType> ParseTransFormatLines(const QStringList& lines)
{
    QList<TransFormatType> types;
    for (qsizetype i = 0; i < lines.size(); i += 3) {
        TransFormatType t;
        t.TypeName = TrimText(lines[i]);
        if (i + 1 < lines.size()) {
            const QString lengths = TrimText(lines[i + 1]);
            t.OrgLength = lengthPart(lengths, 0);
            t.DestLength = lengthPart(lengths, 3);
        }
        if (i + 2 < lines.size())
            t.Rules = TrimText(lines[i + 2]);
        types.append(t);
    }
    return types;
}

QList<TransFormatType> ParseTransFormatBytes(const QByteArray& bytes)
{
    QStringList lines;
    for (const QByteArray& raw : Big5::splitLines(bytes))
        lines << Big5::decode(raw);
    return ParseTransFormatLines(lines);
}

namespace {

QString seedFile()
{
    StoreStamp onlyIfStillEmpty = StoreStamp::MissingOrEmpty();
    return WriteTransFormatFile({SampleTransFormatType()}, &onlyIfStillEmpty);
}

TransFormatFile readOnce(const QString& path)
{
    TransFormatFile file;
    QByteArray bytes;
    if (!Big5::readBytes(path, &bytes, &file.error))
        return file;
    file.ok = true;
    file.types = ParseTransFormatBytes(bytes);
    file.stamp = StoreStampOfBytes(bytes);
    return file;
}

} // namespace

TransFormatFile ReadTransFormatFile(bool seedEmpty)
{
    const QString path = TransFormatFilePath();
    if (!QFileInfo::exists(path))
        seedFile();   // a folder that cannot be written leaves nothing to read
    if (!QFileInfo::exists(path))
        return {true, QString(), {}, StoreStamp::MissingOrEmpty()};
    TransFormatFile file = readOnce(path);
    if (file.ok && file.types.isEmpty() && seedEmpty) {
        // Read again whether the sample went in or another copy's types did.
        seedFile();
        file = readOnce(path);
    }
    return file;
}

TransFormatLines TransFormatFileLines(const QList<TransFormatType>& types)
{
    TransFormatLines out;
    int index = 0;
    for (const TransFormatType& t : types) {
        ++index;
        if (t.Deleted)
            continue;
        const QString owner = typeOwner(index, t);
        QString bad;
        if (const qsizetype at = Big5::controlCharAt(t.TypeName); at >= 0) {
            out.refusal = owner + QStringLiteral("的『轉換資料名稱』含有") + Big5::controlCharName(t.TypeName[at])
                + QStringLiteral("，未存檔！");
            return out;
        }
        if (!Big5::canEncode(t.TypeName, &bad)) {
            out.refusal = owner + QStringLiteral("的『轉換資料名稱』含有無法以Big5儲存的字元「")
                + Big5::shownChar(bad) + QStringLiteral("」，未存檔！");
            return out;
        }
        for (const auto& [value, field] : {std::pair{t.OrgLength, TransFormatTexts::OrgLength},
                                           std::pair{t.DestLength, TransFormatTexts::DestLength}}) {
            if (value < 1 || value > TransFormatMaxNumber) {
                out.refusal = owner + QStringLiteral("的『%1』為%2，不在1到999之間，未存檔！")
                                          .arg(field).arg(value);
                return out;
            }
        }
        if (t.Rules.size() % TransFormatRuleChars != 0 || (!t.Rules.isEmpty() && !isAsciiDigits(t.Rules))) {
            out.refusal = owner + QStringLiteral("的轉換規則不是每項九位數字，未存檔！");
            return out;
        }
        out.lines << t.TypeName << threeDigits(t.OrgLength) + threeDigits(t.DestLength) << t.Rules;
    }
    return out;
}

QString WriteTransFormatFile(const QList<TransFormatType>& types, StoreStamp* stamp)
{
    const TransFormatLines built = TransFormatFileLines(types);
    if (!built.refusal.isEmpty())
        return built.refusal;
    QByteArray bytes;
    for (qsizetype i = 0; i < built.lines.size(); ++i) {
        if (!Big5::appendLine(bytes, built.lines[i]))
            return Big5::lineFault(built.lines[i], int(i + 1));
    }
    const SharedWriteResult written = WriteSharedFile(TransFormatFilePath(), bytes, stamp);
    if (written.outcome == SharedWriteResult::Outcome::WriteFailed)
        return QStringLiteral("TransFormat.dat檔案寫入錯誤(") + written.text + QStringLiteral(")!!");
    return written.text;
}

// ---- rules -------------------------------------------------------------

QStringList RuleItems(const QString& rules)
{
    QStringList items;
    for (qsizetype i = 0; i < rules.size(); i += TransFormatRuleChars)
        items << rules.mid(i, TransFormatRuleChars);
    return items;
}

QString RuleItemText(const TransFormatRule& rule)
{
    return threeDigits(rule.OrgBegin) + threeDigits(rule.OrgBytes) + threeDigits(rule.DestBegin);
}

std::optional<TransFormatRule> ParseRuleItem(const QString& item)
{
    if (item.size() != TransFormatRuleChars || !isAsciiDigits(item))
        return std::nullopt;
    return TransFormatRule{QStringView(item).mid(0, 3).toInt(), QStringView(item).mid(3, 3).toInt(),
                           QStringView(item).mid(6, 3).toInt()};
}

QString PlainNumber(const QString& part)
{
    if (!isAsciiDigits(part))
        return part;
    qsizetype i = 0;
    while (i + 1 < part.size() && part[i] == QChar(u'0'))
        ++i;
    return part.mid(i);
}

// ---- prompts -------------------------------------------------------------

QString TransFormatTexts::Prompt(const QString& field)
{
    return QStringLiteral("請輸入『") + field + QStringLiteral("』");
}

PromptNumber ReadPromptNumber(const std::optional<QString>& answer, const QString& field)
{
    PromptNumber r;
    const QString text = answer.value_or(QString());
    if (text.isEmpty()) {
        r.message = QStringLiteral("未輸入『") + field + QStringLiteral("』");
        return r;
    }
    QStringView s = QStringView(text).trimmed();
    bool negative = false;
    if (!s.isEmpty() && (s[0] == QChar(u'+') || s[0] == QChar(u'-'))) {
        negative = s[0] == QChar(u'-');
        s = s.mid(1);
    }
    if (!isAsciiDigits(s)) {
        r.message = QStringLiteral("『") + field + QStringLiteral("』輸入非數字");
        return r;
    }
    // Beyond a billion every check fails the same way: stop counting there.
    constexpr qint64 Cap = 1'000'000'000;
    qint64 v = 0;
    for (QChar c : s) {
        v = v * 10 + (c.unicode() - u'0');
        if (v > Cap) { v = Cap; break; }
    }
    r.value = negative ? -v : v;
    return r;
}

QString CheckTypeNameAnswer(const std::optional<QString>& answer)
{
    const QString name = answer.value_or(QString());
    const QString field = TransFormatTexts::TypeName;
    if (name.isEmpty())
        return QStringLiteral("未輸入『") + field + QStringLiteral("』");
    if (const qsizetype at = Big5::controlCharAt(name); at >= 0)
        return QStringLiteral("『") + field + QStringLiteral("』不可以含有") + Big5::controlCharName(name[at]);
    QString bad;
    if (!Big5::canEncode(name, &bad))
        return QStringLiteral("『") + field + QStringLiteral("』含有無法以Big5儲存的字元「")
            + Big5::shownChar(bad) + QStringLiteral("」");
    return QString();
}

QString CheckTypeLength(qint64 value, const QString& field)
{
    if (value <= 0)
        return QStringLiteral("『") + field + QStringLiteral("』不可以小於零");
    if (value > TransFormatMaxNumber)
        return QStringLiteral("『") + field + QStringLiteral("』不可以大於999");
    return QString();
}

QString CheckRuleOrgBegin(qint64 b, const TransFormatType& type)
{
    if (b > type.OrgLength || b < 1)
        return QStringLiteral("『來源資料起始位置』超出範圍");
    return QString();
}

QString CheckRuleOrgBytes(qint64 b, qint64 n, const TransFormatType& type)
{
    if (b + n - 1 > type.OrgLength || n < 1)
        return QStringLiteral("『資料長度』超出範圍");
    return QString();
}

QString CheckRuleDestBegin(qint64 d, qint64 n, const TransFormatType& type)
{
    if (d + n - 1 > type.DestLength || d < 1)
        return QStringLiteral("『目的資料位置』超出範圍");
    return QString();
}
