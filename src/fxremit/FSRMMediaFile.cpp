#include "fxremit/FSRMMediaFile.h"

#include "common/Amounts.h"
#include "common/TextProcs.h"
#include "common/TextViews.h"
#include "datastore/modDataSetProc.h"
#include "platform/Big5Text.h"

#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;
using FixedWidth::Content;
using FixedWidth::Field;

namespace {
QString readFailure(int number, const QString& description)
{
    return u"檔案讀取錯誤(%1-%2)!!"_s.arg(number).arg(description);
}
QString writeFailure(int number, const QString& description)
{
    return u"檔案寫入錯誤(%1-%2)!!"_s.arg(number).arg(description);
}
} // namespace

namespace FSRM {
namespace {

Field text(Id id, const char* key, const QString& label, int start, int width, bool upper = false)
{
    return Field{id, QString::fromLatin1(key), label, start, width, u' ', FixedWidth::Side::Left,
                 Content::Ascii, upper, QString()};
}
Field blank(Id id, const char* key, int start, int width)
{
    return Field{id, QString::fromLatin1(key), QString(), start, width, u' ',
                 FixedWidth::Side::Left, Content::Ascii, false, QString(width, u' ')};
}

// Fields whose value may be a whole list item: the code is its first
// characters (the field's width).
bool isListCode(int id)
{
    switch (id) {
    case TxType: case Currency: case CountryType: case IDType: case SendType: case PostType:
    case BankType:
        return true;
    default:
        return false;
    }
}

QStringView beforeDash(QStringView text)
{
    const qsizetype at = text.indexOf(u'-');
    return at < 0 ? text : text.left(at);
}

// What the characters of a value hold, gathered in one look at each, with
// no branch: whether any is a control character, any is not single-byte,
// any is not a digit.
struct Marks {
    char16_t bits = 0, controls = 0, nonDigits = 0;
    void see(char16_t u)
    {
        bits |= u;
        controls |= char16_t(u < 0x20) | char16_t(u == 0x7F);
        nonDigits |= char16_t(char16_t(u - u'0') > 9);
    }
    // The kind of refusal the field's rules make, lengths aside.
    enum Fault { None, Control, Wide, NotDigits };
    Fault fault(const Field& field, QStringView value) const
    {
        if (controls) return Control;
        if (bits >= 0x80) return Wide;
        if (field.content == Content::Digits && !value.isEmpty() && nonDigits) return NotDigits;
        return None;
    }
};

// Why `value`, after `lead` blanks, cannot stand in `field`; empty when it
// can. Asked only of a value put() or the width has found fault with.
QString refusal(const Field& field, QStringView value, qsizetype lead)
{
    Marks marks;
    for (const QChar c : value) marks.see(c.unicode());
    switch (marks.fault(field, value)) {
    case Marks::Control:
        return u"含有"_s + Big5::controlCharName(value[Big5::controlCharAt(value)]);
    case Marks::Wide: return u"只能存放半形字元"_s;
    case Marks::NotDigits: return u"必須是數字"_s;
    case Marks::None: break;
    }
    if (lead + value.size() > field.width)
        return u"超過%1個字元"_s.arg(field.width);
    return {};
}

// A name without its code line may take four lines only: a longer one is
// refused rather than losing its fifth line, and told why in its own terms.
QString bankNameRefusal(QStringView type, QStringView name, bool codeLine)
{
    if (codeLine || name.size() <= 4 * TextLine)
        return {};
    if (type == u"A")
        return u"超過%1個字元"_s.arg(4 * TextLine);
    return u"第5行無處存放，不以「//」代碼行開頭時最多4行"_s;
}

// Writes `value` after `lead` blanks into the field's bytes at `p`, filled
// as the field says, and checks it in the same look at each character:
// false when refusal() has something to say, the bytes then being of no
// use. The value must fit the field's width.
bool put(char* p, const Field& f, qsizetype lead, QStringView value)
{
    const qsizetype pad = f.width - lead - value.size();
    const char fill = char(f.fill);
    if (f.side == FixedWidth::Side::Right) p = std::fill_n(p, pad, fill);
    p = std::fill_n(p, lead, ' ');
    Marks marks;
    for (const QChar c : value) {
        marks.see(c.unicode());
        *p++ = char(c.unicode());
    }
    if (f.upper)
        std::transform(p - value.size(), p, p - value.size(), [](char b) {
            return b >= 'a' && b <= 'z' ? char(b - 'a' + 'A') : b;
        });
    if (f.side == FixedWidth::Side::Left) std::fill_n(p, pad, fill);
    return marks.fault(f, value) == Marks::None;
}

} // namespace

const FixedWidth::Layout& Layout()
{
    static const FixedWidth::Layout l{u"FSRMRecord"_s, QString(), LineWidth,
        FixedWidth::Unit::Big5Bytes, FixedWidth::TooLong::Refuse, {
        text(TxDate, "TxDate", u"交易日期"_s, 1, 8),
        text(PayBusinessNo, "PayBusinessNo", u"付款人統一編號"_s, 9, 10, true),
        text(PayAccount, "PayAccount", u"付款人帳號"_s, 19, 16),
        text(RecAccount, "RecAccount", u"收款人帳號"_s, 35, 35),
        text(Currency, "Currency", u"幣別"_s, 70, 3),
        Field{Amount, u"Amount"_s, u"金額"_s, 73, 15, u'0', FixedWidth::Side::Right, Content::Digits,
              false, QString()},
        text(RemitGroup, "RemitGroup", u"匯款分類"_s, 88, 4),
        text(IDType, "IDType", u"身份別"_s, 92, 1),
        text(Memo, "Memo", u"匯款附言"_s, 93, 140),
        text(Notify, "Notify", u"通知"_s, 233, 1),
        text(NotifyData, "NotifyData", u"EMAIL"_s, 234, 50),
        text(RecName, "RecName", u"收款人英文戶名"_s, 284, 140),
        text(BankType, "BankType", u"銀行格式"_s, 424, 1),
        text(BankName, "BankName", u"收款銀行名稱/代碼"_s, 425, 175),
        text(CountryType, "CountryType", u"國家別"_s, 600, 2),
        text(SendType, "SendType", u"發送方式"_s, 602, 1),
        text(TxType, "TxType", u"類別"_s, 603, 3),
        text(PostType, "PostType", u"郵電費"_s, 606, 1),
        text(MidBank, "MidBank", u"中間銀行"_s, 607, 35),
        blank(Blank642, "Blank642", 642, 58),
        text(RemitSubGroup, "RemitSubGroup", u"匯款細分類"_s, 700, 5),
        blank(Blank705, "Blank705", 705, 77),
    }};
    return l;
}

int Width(const QString& key)
{
    const Field* f = Layout().field(key);
    return f ? f->width : 0;
}

Values ValuesOf(const Record& record)
{
    // A record read from a file holds the fields in the order they are asked.
    Values values;
    qsizetype at = 0;
    for (const Field& f : Layout().fields)
        if (f.constant.isNull()) values[f.id] = record.view(f.key, at++);
    return values;
}

bool AppendLine(QByteArray& out, const Values& values, QString* badField, QString* why)
{
    static const FixedWidth::Layout& layout = Layout();
    const qsizetype at = out.size();
    out.resize(at + LineWidth + 2);
    char* const line = out.data() + at;
    for (const Field& f : layout.fields) {
        char* const p = line + f.start - 1;
        if (!f.constant.isNull()) {
            std::fill_n(p, f.width, ' ');
            continue;
        }
        const QStringView held = values[f.id];
        QStringView value = FixedWidth::TrimmedView(held);
        qsizetype lead = 0;     // blanks before the value
        QString reason;
        switch (f.id) {
        case BankName: {
            // The bank's five lines of 35 from the type and the name: all
            // five for a clearing code line, else lines 2-5.
            const QStringView type = FixedWidth::TrimmedView(values[BankType]);
            const bool codeLine = type != u"A" && value.startsWith(u"//");
            reason = bankNameRefusal(type, value, codeLine);
            if (!codeLine) lead = TextLine;
            break;
        }
        case RemitSubGroup:
            value = FixedWidth::TrimmedView(beforeDash(value));
            if (value.size() == 2) lead = 3;
            break;
        case RemitGroup:
            value = FixedWidth::TrimmedView(beforeDash(value));
            break;
        case Notify: value = held; break;   // one character, as held
        default:
            if (isListCode(f.id)) value = value.left(f.width);
            break;
        }
        if (reason.isEmpty()
            && (lead + value.size() > f.width || !put(p, f, lead, value)))
            reason = refusal(f, value, lead);
        if (reason.isEmpty() && f.id == RemitGroup && value.isEmpty())
            reason = u"不可空白"_s;
        if (reason.isEmpty() && f.id == Notify && value.size() != 1)
            reason = u"必須是一個字元"_s;
        if (!reason.isEmpty()) {
            out.truncate(at);
            if (badField) *badField = f.caption();
            if (why) *why = reason;
            return false;
        }
    }
    line[LineWidth] = '\r';
    line[LineWidth + 1] = '\n';
    return true;
}

QString RemittanceLine(const Record& record, QString* badField, QString* why)
{
    QByteArray bytes;
    if (!AppendLine(bytes, ValuesOf(record), badField, why))
        return QString();
    return QString::fromLatin1(bytes.constData(), LineWidth);
}

QString BuildLines(const RecordCollection& records, Encoded* file)
{
    file->bytes.clear();
    file->bytes.reserve(qsizetype(records.count()) * (LineWidth + 2));
    QString field, why;
    for (int i = 0; i < records.count(); ++i) {
        if (!AppendLine(file->bytes, ValuesOf(records[i]), &field, &why))
            return RefusedRecord(i + 1, field, why);
    }
    return {};
}

QString RefusedRecord(int number, const QString& field, const QString& why)
{
    return u"第 %1 筆「%2」欄位%3"_s.arg(number).arg(field, why);
}

QString ReadLines(const QString& path, const std::function<void(const Values&)>& take)
{
    static const FixedWidth::Layout& layout = Layout();
    if (!QFileInfo::exists(path) || QFileInfo(path).isDir())
        return u"無檔案!!"_s;
    QByteArray bytes;
    QString error;
    if (!Big5::readBytes(path, &bytes, &error))
        return readFailure(StoreError::FileAccess, error);
    // One line's text at a time, decoded into the same buffer; a field that
    // cuts a double-byte character through is the only one with a text of
    // its own.
    QString line;
    std::array<QString, IdCount> cuts;
    Values values;
    const QList<QByteArrayView> lines = Big5::splitLineViews(bytes);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        bool good = true;
        Big5::decodeInto(lines[i], line, &good);
        if (IsBlank(line))
            continue;
        if (!good)
            return readFailure(StoreError::NotBig5, u"第%1行含有不是Big5的位元組"_s.arg(i + 1));
        const Big5::LineCutter cutter(line);
        for (const Field& f : layout.fields)
            if (f.constant.isNull())
                values[f.id] = FixedWidth::TrimmedFieldView(cutter, f, &cuts[f.id]);
        take(values);
    }
    return {};
}

} // namespace FSRM


QString ReadFSRMFile(RecordCollection& collection, const QString& path)
{
    // The fields a line gives, in the layout's order: those that are not
    // the same in every line.
    static const RecordKeys keys = [] {
        QStringList names;
        for (const Field& f : FSRM::Layout().fields)
            if (f.constant.isNull()) names.append(f.key);
        return Record::makeKeys(std::move(names));
    }();
    return FSRM::ReadLines(path, [&collection](const FSRM::Values& values) {
        Record r(keys);
        qsizetype i = 0;
        for (const Field& f : FSRM::Layout().fields)
            if (f.constant.isNull()) r.setRead(i++, values[f.id].toString());
        collection.add(std::move(r));
    });
}

QString WriteFSRMFile(const RecordCollection& collection, const QString& path)
{
    FSRM::Encoded file;
    const QString refused = FSRM::BuildLines(collection, &file);
    if (!refused.isEmpty())
        return writeFailure(StoreError::NotBig5, refused);
    return WriteFSRMLines(file, path);
}

QString WriteFSRMLines(const FSRM::Encoded& file, const QString& path)
{
    const QString error = Big5::writeBytesAtomic(path, file.bytes);
    if (!error.isEmpty())
        return writeFailure(StoreError::FileAccess, error);
    return {};
}
