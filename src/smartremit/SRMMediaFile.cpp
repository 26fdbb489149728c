#include "smartremit/SRMMediaFile.h"

#include "common/Amounts.h"
#include "common/TextProcs.h"
#include "platform/Big5Text.h"

#include <QFileInfo>
#include <QHash>
#include <QVarLengthArray>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace SRM {

using FixedWidth::Content;
using FixedWidth::Layout;

namespace {
constexpr FixedWidth::Side L = FixedWidth::Side::Left;
constexpr FixedWidth::Side R = FixedWidth::Side::Right;
constexpr char16_t Ideographic = u'\u3000';

FixedWidth::Field F(int id, const char* key, const char* label, int start, int width,
                    char16_t fill, FixedWidth::Side side, Content content, bool upper = false)
{
    return {id, QString::fromLatin1(key), QString::fromUtf8(label), start, width, fill, side,
            content, upper, QString()};
}

Layout lineLayout(const char* name, int width, std::vector<FixedWidth::Field> fields)
{
    return {QString::fromLatin1(name), QString(), width, FixedWidth::Unit::Big5Bytes,
            FixedWidth::TooLong::Refuse, std::move(fields)};
}
} // namespace

const Layout& MasterLayout()
{
    using namespace Master;
    static const Layout l = lineLayout("SRMMasterRecord", MasterWidth, {
        F(PayType, "PayType", "資料別", 1, 1, u' ', L, Content::Digits),
        F(UploadDate, "UploadDate", "上傳日期", 2, 8, u' ', L, Content::Digits),
        F(TxDate, "TxDate", "預定交易日期", 10, 8, u' ', L, Content::Digits),
        F(TxType, "TxType", "交易類別", 18, 3, u' ', L, Content::Ascii),
        F(TxSeq, "TxSeq", "序號", 21, 10, u'0', R, Content::Digits),
        F(PayBankNo, "PayBankNo", "付款行代號", 31, 7, u'0', L, Content::Digits),
        F(PayAccount, "PayAccount", "付款人帳號", 38, 16, u' ', L, Content::Ascii),
        F(PayBusinessNo, "PayBusinessNo", "付款人統編", 54, 10, u' ', L, Content::Ascii, true),
        F(PayName, "PayName", "付款人名稱", 64, 70, Ideographic, L, Content::Wide),
        F(Currency, "Currency", "幣別", 134, 3, u' ', L, Content::Ascii),
        F(Sign, "Sign", "正負號", 137, 1, u' ', L, Content::Ascii),
        F(Amount, "Amount", "交易金額", 138, 14, u'0', R, Content::Digits),
        F(RecBankNo, "RecBankNo", "收款行代號", 152, 7, u' ', L, Content::Ascii),
        F(RecAccount, "RecAccount", "收款人帳號", 159, 16, u' ', L, Content::Ascii),
        F(RecBusinessNo, "RecBusinessNo", "統一證號/身份證號", 175, 10, u' ', L, Content::Ascii, true),
        F(RecName, "RecName", "收款人名稱", 185, 70, Ideographic, L, Content::Wide),
        F(Notify, "Notify", "通知方式", 255, 1, u' ', L, Content::Digits),
        F(NotifyData, "NotifyData", "EMAIL/傳真機", 256, 50, u' ', L, Content::Ascii),
        F(FeeType, "FeeType", "手續費", 306, 2, u' ', L, Content::Digits),
        F(DetailCnt, "DetailCnt", "明細筆數", 308, 4, u'0', R, Content::Digits),
        F(Memo, "Memo", "備註", 312, 50, Ideographic, L, Content::Wide),
    });
    return l;
}

const Layout& DetailLayout()
{
    using namespace Detail;
    static const Layout l = lineLayout("SRMDetailRecord", DetailWidth, {
        F(PayType, "PayType", "資料別", 1, 1, u' ', L, Content::Digits),
        F(PayBusinessNo, "PayBusinessNo", "付款人統編", 2, 10, u' ', L, Content::Ascii, true),
        F(SaleBusinessNo, "SaleBusinessNo", "銷售商統編", 12, 10, u' ', L, Content::Ascii, true),
        F(TxSeq, "TxSeq", "發票號碼", 22, 20, u' ', L, Content::Ascii),
        F(Currency, "Currency", "幣別", 42, 3, u' ', L, Content::Ascii),
        F(Sign, "Sign", "正負號", 45, 1, u' ', L, Content::Ascii),
        F(TxAmt, "TxAmt", "發票金額", 46, 14, u'0', R, Content::Digits),
        F(BillDate, "BillDate", "單據日期", 60, 8, u' ', L, Content::Digits),
        F(DueDate, "DueDate", "單據到期日", 68, 8, u' ', L, Content::Ascii),
        F(Memo, "Memo", "備註", 76, 40, Ideographic, L, Content::Wide),
    });
    return l;
}

const QString& MasterKey(Master::Field field)
{
    return MasterLayout().fields[field].key;
}

const QString& DetailKey(Detail::Field field)
{
    return DetailLayout().fields[field].key;
}

QString FormatMasterSeq(qint64 seq)
{
    return QString::number(seq).rightJustified(5, u'0');
}

QString FormatMasterSeq(const QString& seq)
{
    const QString t = TrimText(seq);
    if (t.isEmpty() || !IsAsciiDigits(t) || t.size() > 18)
        return t;
    return FormatMasterSeq(t.toLongLong());
}

// ---- reading -------------------------------------------------------------

namespace {

constexpr int NotBig5 = 950;
constexpr int FileAccess = 75;

QString readFailure(int number, const QString& why)
{
    return u"檔案讀取錯誤("_s + QString::number(number) + u'-' + why + u")!!"_s;
}

QString writeFailure(int number, const QString& why)
{
    return u"檔案寫入錯誤("_s + QString::number(number) + u'-' + why + u")!!"_s;
}

// "第3、7行" or, for many, "第3、7、9、12、15行等共8行".
QString describeLines(const QList<int>& lines)
{
    constexpr int Shown = 5;
    QStringList parts;
    for (int i = 0; i < lines.size() && i < Shown; ++i)
        parts << QString::number(lines[i]);
    QString s = u"第"_s + parts.join(u'、') + u'行';
    if (lines.size() > Shown)
        s += u"等共"_s + QString::number(lines.size()) + u'行';
    return s;
}

// The amount fields are read as their 12 whole-dollar digits only.
FixedWidth::Field dollarsOf(const FixedWidth::Field& amount)
{
    FixedWidth::Field f = amount;
    f.width = AmountDigits;
    return f;
}

// The fields of one line, cut and trimmed, into `record`; false when one
// holds a control character.
bool readFields(const FixedWidth::Layout& layout, int amountId, const QString& line,
                const Big5::LineCutter& cutter, Record& record)
{
    static const FixedWidth::Field masterDollars = dollarsOf(MasterLayout().fields[Master::Amount]);
    static const FixedWidth::Field detailDollars = dollarsOf(DetailLayout().fields[Detail::TxAmt]);
    record.reserve(qsizetype(layout.fields.size()) + 1);
    record.readFrom(line);
    for (const FixedWidth::Field& f : layout.fields) {
        const FixedWidth::Field& cut = f.id != amountId ? f
            : (&layout == &MasterLayout() ? masterDollars : detailDollars);
        QString cutText;
        const QStringView value = FixedWidth::TrimmedFieldView(cutter, cut, &cutText);
        if (Big5::controlCharAt(value) >= 0)
            return false;
        record.addField(f.key, value);
    }
    return true;
}

} // namespace

QString ReadSRMFile(const QString& path, FileContent& content)
{
    content = FileContent();
    if (!QFileInfo::exists(path))
        return u"無檔案!!"_s;
    const Big5::RawReadResult read = Big5::readRawLines(path);
    if (!read.ok)
        return readFailure(FileAccess, read.error);

    const FixedWidth::Layout& master = MasterLayout();
    const FixedWidth::Layout& detail = DetailLayout();
    QList<int> notBig5, controls;
    QString seq;
    int owner = -1;
    for (qsizetype i = 0; i < read.lines.size(); ++i) {
        const QByteArray& raw = read.lines[i];
        const char kind = raw.isEmpty() ? ' ' : raw[0];
        if (kind != '0' && kind != '1' && kind != '2')
            continue;   // blank lines, a leading space, any other kind
        bool clean = true;
        const QString text = Big5::decode(raw, &clean);
        if (!clean) {
            notBig5.append(int(i + 1));
            continue;
        }
        const Big5::LineCutter cutter(text);
        Record record;
        if (kind == '1') {
            if (!readFields(detail, Detail::TxAmt, text, cutter, record)) {
                controls.append(int(i + 1));
                continue;
            }
            record.insert(MasterSeqKey, seq);
            content.details.add(std::move(record));
            content.owner.append(owner);
            if (owner < 0) content.unownedLines.append(int(i + 1));
        } else {
            if (!readFields(master, Master::Amount, text, cutter, record)) {
                controls.append(int(i + 1));
                continue;
            }
            seq = FormatMasterSeq(record.value(MasterKey(Master::TxSeq)));
            owner = content.masters.count();
            content.masters.add(std::move(record));
        }
    }
    QString failure;
    if (!notBig5.isEmpty())
        failure = readFailure(NotBig5, describeLines(notBig5) + u"含有不是Big5的位元組"_s);
    else if (!controls.isEmpty())
        failure = readFailure(NotBig5, describeLines(controls) + u"含有控制字元"_s);
    if (!failure.isEmpty())
        content = FileContent();
    return failure;
}

QString UnownedDetailsNotice(const FileContent& content)
{
    if (content.unownedLines.isEmpty()) return QString();
    return describeLines(content.unownedLines) + u"的付款明細在第一筆匯款之前，不屬於任何匯款，存檔時不會寫入!!"_s;
}

// ---- writing -------------------------------------------------------------

namespace {

// Why `value` does not fit `field`, in the user's words; empty when it fits.
QString fieldProblem(const FixedWidth::Layout& layout, const FixedWidth::Field& field,
                     QStringView value, const QString& engineWhy)
{
    const qsizetype control = Big5::controlCharAt(value);
    if (control >= 0)
        return u"含有"_s + Big5::controlCharName(value[control]);
    QString bad;
    if (!Big5::canEncode(value.toString(), &bad))
        return u"含有無法以Big5儲存的字元「%1」"_s.arg(bad);
    if (engineWhy.isEmpty())
        return {};
    if (FixedWidth::LineLength(layout, value.toString()) > field.width)
        return u"超過%1位元組"_s.arg(field.width);
    switch (field.content) {
    case FixedWidth::Content::Digits:
        return u"必須是%1位數字"_s.arg(field.width);
    case FixedWidth::Content::Ascii:
        return u"只能存放半形字元"_s;
    case FixedWidth::Content::Wide:
        return u"含有無法轉成全形的字元"_s;
    case FixedWidth::Content::Text:
        break;
    }
    return engineWhy;
}

bool halfWidth(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// Every field of a line is a view into its record's cell, but for the few
// values made for the line (an amount, a count, widened text), which the
// writer keeps while the line is built.
class LineWriter {
public:
    explicit LineWriter(const FixedWidth::Layout& layout, const Record& record)
        : layout_(layout), record_(record), values_(layout.fields.size())
    {
    }

    QStringView cell(int id) const { return record_.view(layout_.fields[id].key); }
    QStringView operator[](int id) const { return values_[id]; }
    void set(int id, QStringView value) { values_[id] = value; }
    void made(int id, QString value)
    {
        own_[owned_] = std::move(value);
        values_[id] = own_[owned_++];
    }
    // A value written as the record holds it: it must be the field's width.
    void asIs(int id) { values_[id] = cell(id); exact_.append(id); }
    void trimmed(int id) { values_[id] = FixedWidth::TrimmedView(cell(id)); }
    void wide(int id)
    {
        const QStringView value = cell(id);
        // Text that is double-byte already is what widening would give.
        const bool narrow = std::any_of(value.begin(), value.end(), [](QChar c) {
            return c.unicode() >= 0x20 && c.unicode() < 0x7F;
        });
        if (narrow)
            made(id, TrimText(Big5::widen(value.toString())));
        else
            values_[id] = FixedWidth::TrimmedView(value);
    }
    // An amount of 1 to 12 ASCII digits as the 14-digit field holds it.
    void amount(int id)
    {
        const QStringView t = FixedWidth::TrimmedView(cell(id));
        if (t.isEmpty() || t.size() > AmountDigits || !IsAsciiDigits(t)) {
            refuse(id, u"必須是1至12位數字"_s);
            return;
        }
        QString value(t.size() + 2, Qt::Uninitialized);
        std::copy(t.begin(), t.end(), value.begin());
        value[t.size()] = u'0';
        value[t.size() + 1] = u'0';
        made(id, std::move(value));
    }
    void refuse(int id, const QString& why)
    {
        if (badField_.isEmpty()) {
            badField_ = layout_.fields[id].caption();
            why_ = why;
        }
    }

    // The line, or empty with the field and reason in *badField/*why.
    QString build(QString* badField, QString* why)
    {
        for (int id : std::as_const(exact_)) {
            const FixedWidth::Field& f = layout_.fields[id];
            if (values_[id].size() != f.width)
                refuse(id, u"必須是%1個字元"_s.arg(f.width));
        }
        // The engine checks single-byte fields itself; whether double-byte
        // text has a Big5 form only shows here. Single-byte text always has.
        for (const FixedWidth::Field& f : layout_.fields) {
            if (f.content != FixedWidth::Content::Wide) continue;
            const QStringView v = values_[f.id];
            if (halfWidth(v) && Big5::controlCharAt(v) < 0) continue;
            const QString problem = fieldProblem(layout_, f, v, QString());
            if (!problem.isEmpty()) refuse(f.id, problem);
        }
        if (!badField_.isEmpty()) {
            *badField = badField_;
            *why = why_;
            return {};
        }
        QString engineWhy, caption;
        FixedWidth::Refusal refusal;
        const QString line = FixedWidth::BuildLine(
            layout_, [this](int id) { return values_[id]; }, &caption, &engineWhy, &refusal);
        if (line.isEmpty()) {
            *badField = caption;
            *why = refusal.field >= 0
                       ? fieldProblem(layout_, layout_.fields[refusal.field],
                                      values_[refusal.field], engineWhy)
                       : engineWhy;
        }
        return line;
    }

private:
    const FixedWidth::Layout& layout_;
    const Record& record_;
    // Inline for the widest line: a line costs no list of its own.
    QVarLengthArray<QStringView, Master::FieldCount> values_;
    QVarLengthArray<int, Master::FieldCount> exact_;
    std::array<QString, 6> own_;
    int owned_ = 0;
    QString badField_, why_;
};

QString masterLine(const Record& m, int detailCount, QString* badField, QString* why)
{
    using namespace Master;
    LineWriter w(MasterLayout(), m);
    w.asIs(PayType);
    w.asIs(UploadDate);
    for (Field f : {TxDate, TxType, TxSeq, PayBankNo, PayAccount, PayBusinessNo, RecBankNo,
                    RecAccount, RecBusinessNo, NotifyData})
        w.trimmed(f);
    // Company names are stored full-width already; widening only mends a
    // half-width character that would otherwise shift every later field.
    w.wide(PayName);
    w.asIs(Currency);
    w.asIs(Sign);
    w.amount(Amount);
    w.wide(RecName);
    w.asIs(Notify);
    w.asIs(FeeType);
    w.made(DetailCnt, QString::number(detailCount));
    w.wide(Memo);
    return w.build(badField, why);
}

QString detailLine(const Record& d, QStringView payBusinessNo, QString* badField, QString* why)
{
    using namespace Detail;
    LineWriter w(DetailLayout(), d);
    w.asIs(PayType);
    w.set(PayBusinessNo, FixedWidth::TrimmedView(payBusinessNo));
    for (Field f : {SaleBusinessNo, TxSeq, BillDate, DueDate})
        w.trimmed(f);
    w.asIs(Currency);
    w.asIs(Sign);
    w.amount(TxAmt);
    if (!w[DueDate].isEmpty() && !(w[DueDate].size() == 8 && IsAsciiDigits(w[DueDate])))
        w.refuse(DueDate, u"必須是空白或8位數字"_s);
    w.wide(Memo);
    return w.build(badField, why);
}

} // namespace

} // namespace SRM

QString ReadSRMFile(RecordCollection& masters, const QString& path, RecordCollection& details)
{
    SRM::FileContent content;
    const QString message = SRM::ReadSRMFile(path, content);
    if (!message.isEmpty())
        return message;
    masters.reserve(masters.count() + content.masters.count());
    for (const Record& r : content.masters.records())
        masters.add(r);
    details.reserve(details.count() + content.details.count());
    for (const Record& r : content.details.records())
        details.add(r);
    return {};
}

QString WriteSRMFile(const RecordCollection& masters, const QString& path,
                     const RecordCollection& details)
{
    using namespace SRM;
    // The details of each remittance, in key order, found once.
    QHash<QString, QList<int>> bySeq;
    for (int i = 0; i < details.count(); ++i) {
        const QString seq = details[i].value(MasterSeqKey);
        if (!seq.isEmpty())
            bySeq[seq].append(i);
    }
    // Each line is encoded as soon as it is built: one pass over its text.
    QByteArray bytes;
    bytes.reserve(qsizetype(masters.count()) * (MasterWidth + 2)
                  + qsizetype(details.count()) * (DetailWidth + 2));
    bool ok = true;
    static const QList<int> none;
    for (int m = 0; m < masters.count(); ++m) {
        const Record& master = masters[m];
        const QString seq = master.value(MasterSeqKey);
        const QList<int>& own = seq.isEmpty() ? none : bySeq.value(seq);
        QString field, why;
        const QString line = masterLine(master, int(own.size()), &field, &why);
        if (line.isEmpty())
            return writeFailure(NotBig5, u"第%1筆匯款「%2」欄位%3"_s.arg(m + 1).arg(field, why));
        ok = Big5::appendLine(bytes, line) && ok;
        const QStringView payer = master.view(MasterKey(Master::PayBusinessNo));
        for (qsizetype k = 0; k < own.size(); ++k) {
            const QString dl = detailLine(details[own[k]], payer, &field, &why);
            if (dl.isEmpty())
                return writeFailure(NotBig5, u"第%1筆匯款的第%2筆付款明細「%3」欄位%4"_s
                                                 .arg(m + 1).arg(k + 1).arg(field, why));
            ok = Big5::appendLine(bytes, dl) && ok;
        }
    }
    if (!ok)
        return writeFailure(NotBig5, u"含有無法以Big5儲存的字元"_s);
    const QString error = Big5::writeBytesAtomic(path, bytes);
    if (!error.isEmpty())
        return writeFailure(FileAccess, error);
    return {};
}
