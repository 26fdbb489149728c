#include "fxremit/FSRMMediaFile.h"

#include "common/Amounts.h"
#include "common/TextProcs.h"
#include "datastore/modDataSetProc.h"
#include "platform/Big5Text.h"

#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;
using FixedWidth::Content;
using FixedWidth::Field;

namespace FSRM {
namespace {

enum Id {
    TxDate, PayBusinessNo, PayAccount, RecAccount, Currency, Amount, RemitGroup, IDType, Memo,
    Notify, NotifyData, RecName, BankType, BankName, CountryType, SendType, TxType, PostType,
    MidBank, Blank642, RemitSubGroup, Blank705,
};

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

// Fields whose record value may be a whole list item: the code is its first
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

// Every field of every record of a save is read through these: views into
// the record, trimmed as TrimText trims, with no text of their own.
QStringView trimmed(const Record& r, const QString& key)
{
    return FixedWidth::TrimmedView(r.view(key));
}

QStringView beforeDash(QStringView text)
{
    const qsizetype at = text.indexOf(u'-');
    return at < 0 ? text : text.left(at);
}

bool halfWidth(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// Why `value` cannot stand in `field`; empty when it can.
QString refusal(const Field& field, QStringView value)
{
    const qsizetype control = Big5::controlCharAt(value);
    if (control >= 0)
        return u"含有"_s + Big5::controlCharName(value[control]);
    if (!halfWidth(value))
        return u"只能存放半形字元"_s;
    if (field.content == Content::Digits && !value.isEmpty() && !IsAsciiDigits(value))
        return u"必須是數字"_s;
    if (value.size() > field.width)
        return u"超過%1個字元"_s.arg(field.width);
    return {};
}

bool hasCodeLine(const Record& r)
{
    return trimmed(r, u"BankType"_s) != u"A" && trimmed(r, u"BankName"_s).startsWith(u"//");
}

// A name without its code line may take four lines only: a longer one is
// refused rather than losing its fifth line, and told why in its own terms.
QString bankNameRefusal(const Record& r, bool codeLine)
{
    if (codeLine || trimmed(r, u"BankName"_s).size() <= 4 * TextLine)
        return {};
    if (trimmed(r, u"BankType"_s) == u"A")
        return u"超過%1個字元"_s.arg(4 * TextLine);
    return u"第5行無處存放，不以「//」代碼行開頭時最多4行"_s;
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

QString BuildLine(const Record& record, QString* badField, QString* why)
{
    const FixedWidth::Layout& layout = Layout();
    FixedWidth::detail::LineWriter line(layout);
    QString made;   // the few values that are not a slice of a cell
    for (const Field& f : layout.fields) {
        if (!f.constant.isNull()) {
            line.put(f.constant);
            continue;
        }
        QStringView value;
        QString reason;
        switch (f.id) {
        case BankName: {
            // The bank's five lines of 35 from the type and the name.
            const bool codeLine = hasCodeLine(record);
            reason = bankNameRefusal(record, codeLine);
            value = trimmed(record, f.key);
            if (!codeLine) {
                made = QString(TextLine, u' ');
                made.append(value);
                value = made;
            }
            break;
        }
        case RemitSubGroup:
            value = FixedWidth::TrimmedView(beforeDash(trimmed(record, f.key)));
            if (value.size() == 2) {
                made = u"   "_s;
                made.append(value);
                value = made;
            }
            break;
        case RemitGroup:
            value = FixedWidth::TrimmedView(beforeDash(trimmed(record, f.key)));
            break;
        case Notify: value = record.view(f.key); break;   // one character, as held
        default:
            value = trimmed(record, f.key);
            if (isListCode(f.id)) value = value.left(f.width);
            break;
        }
        if (reason.isEmpty()) reason = refusal(f, value);
        if (reason.isEmpty() && f.id == RemitGroup && value.isEmpty())
            reason = u"不可空白"_s;
        if (reason.isEmpty() && f.id == Notify && value.size() != 1)
            reason = u"必須是一個字元"_s;
        if (reason.isEmpty() && !line.fit(f, value))
            reason = u"無法寫入"_s;
        if (!reason.isEmpty()) {
            if (badField) *badField = f.caption();
            if (why) *why = reason;
            return QString();
        }
    }
    return line.take();
}

Record ParseLine(const QString& line)
{
    static const FixedWidth::Layout& layout = Layout();
    const Big5::LineCutter cutter(line);
    Record r;
    r.reserve(qsizetype(layout.fields.size()));
    r.readFrom(line);
    QString cut;
    for (const Field& f : layout.fields) {
        if (f.constant.isNull())
            r.addField(f.key, FixedWidth::TrimmedFieldView(cutter, f, &cut));
    }
    return r;
}

QString BuildLines(const RecordCollection& records, Encoded* file)
{
    file->bytes.clear();
    file->fault.clear();
    file->bytes.reserve(qsizetype(records.count()) * (LineWidth + 2));
    QString field, why;
    for (int i = 0; i < records.count(); ++i) {
        const QString line = BuildLine(records[i], &field, &why);
        if (line.isEmpty())
            return u"第 %1 筆「%2」欄位%3"_s.arg(i + 1).arg(field, why);
        if (!Big5::appendLine(file->bytes, line) && file->fault.isEmpty())
            file->fault = Big5::lineFault(line, i + 1);
    }
    return {};
}

} // namespace FSRM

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

QString ReadFSRMFile(RecordCollection& collection, const QString& path)
{
    if (!QFileInfo::exists(path) || QFileInfo(path).isDir())
        return u"無檔案!!"_s;
    const Big5::ReadResult read = Big5::readLines(path);
    if (!read.ok)
        return readFailure(StoreError::FileAccess, read.error);
    collection.reserve(int(collection.count() + read.lines.size()));
    for (qsizetype i = 0; i < read.lines.size(); ++i) {
        const QString& line = read.lines[i];
        if (TrimText(line).isEmpty())
            continue;
        if (read.badLines.contains(int(i + 1)))
            return readFailure(StoreError::NotBig5, u"第%1行含有不是Big5的位元組"_s.arg(i + 1));
        collection.add(FSRM::ParseLine(line));
    }
    return {};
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
    const QString error = file.fault.isEmpty() ? Big5::writeBytesAtomic(path, file.bytes)
                                               : file.fault;
    if (!error.isEmpty())
        return writeFailure(StoreError::FileAccess, error);
    return {};
}
