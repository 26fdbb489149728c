/*
 * Describes the three 200-byte lines as tables of fields and builds each line by handing
 * FixedWidth::BuildLine a layout and a function that gives the value for a field id. Constants sit
 * in the tables, so the value functions answer for what varies: CommonFieldValue for positions
 * 1-28, detailValues for the rest of a detail. DetailWriter saves work over many details by
 * turning the file-level values into constants of its own copies of the detail layout. The readers
 * at the end take their positions from the same tables, so a field moved there moves for writing
 * and reading alike.
 */
#include "media/debitcredit/ObtdtaMediaFile.h"

#include <algorithm>
#include <utility>

namespace Obtdta {

using FixedWidth::Content;
using FixedWidth::Layout;

namespace {
// With Left the value stands first and the fill follows it; with Right the fill goes in front, so
// serial 12 in its seven-digit field becomes 0000012.
constexpr FixedWidth::Side L = FixedWidth::Side::Left;
constexpr FixedWidth::Side R = FixedWidth::Side::Right;

// One field of a 200-byte line; the label names it in messages (a constant
// field is never refused and needs none).
FixedWidth::Field F(int id, const char* key, const char* label, int start, int width, char16_t fill,
                    FixedWidth::Side side, Content content, const char16_t* constant)
{
    // Without a constant the text stays null, and the value comes from the function given to
    // BuildLine.
    return {id, QString::fromLatin1(key), QString::fromUtf8(label), start, width, fill, side, content, false,
            constant ? QString::fromUtf16(constant) : QString()};
}

Layout lineLayout(const char* name, std::vector<FixedWidth::Field> fields)
{
    // Widths count Big5 bytes, not characters: the 12-byte memo has room for six Chinese
    // characters.
    return {QString::fromLatin1(name), QString(), LineWidth, FixedWidth::Unit::Big5Bytes,
            FixedWidth::TooLong::Refuse, std::move(fields)};
}
} // namespace

// Positions 1-28, put at the head of all three layouts with only the kind differing. The widths
// 1+3+5+3+5+8+3 add up to 28, so the fields after it must start at 29.
#define COMMON_FIELDS(kind)                                              \
    F(Kind, "kind", "", 1, 1, u' ', L, Content::Ascii, kind),                      \
    F(Zeros2, "000", "", 2, 3, u'0', R, Content::Digits, u"000"),                   \
    F(CustId, "customer code", "客戶代號", 5, 5, u' ', L, Content::Ascii, nullptr),        \
    F(BankCode, "bank code", "銀行代號", 10, 3, u' ', L, Content::Digits, nullptr),         \
    F(Zeros13, "00000", "", 13, 5, u'0', R, Content::Digits, u"00000"),             \
    F(Date, "processing date", "處理日期", 18, 8, u' ', L, Content::Digits, nullptr),       \
    F(DataType, "data type", "資料類別", 26, 3, u' ', L, Content::Ascii, nullptr)

const Layout& HeaderLayout()
{
    // Built on the first call and shared from then on. The tail is spelled out as 80 + 80 + 7
    // blanks, which must stay equal to its width of 167 (positions 34-200).
    static const Layout l = lineLayout("ObtdtaHeader", {
    COMMON_FIELDS(u"1"),
    F(Blank29, "blank 29", "", 29, 1, u' ', L, Content::Ascii, u" "),
    F(Blank30, "blank 30", "", 30, 1, u' ', L, Content::Ascii, u" "),
    F(HeaderOne, "1", "", 31, 1, u' ', L, Content::Ascii, u"1"),
    F(Nines32, "99", "", 32, 2, u' ', L, Content::Ascii, u"99"),
    F(BlankTail, "blanks 34-200", "", 34, 167, u' ', L, Content::Ascii,
     u"                                                                                "
     u"                                                                                "
     u"       "),
    });
    return l;
}

const Layout& DetailLayout()
{
    // Each field starts where the one before it ends: the serial at 34 with 7 digits leads to the
    // amount at 41, and the last field, 145 with 56 bytes, ends at 200. A changed width means
    // moving all that follows.
    static const Layout l = lineLayout("ObtdtaDetail", {
    COMMON_FIELDS(u"2"),
    F(DebitCredit, "debit/credit", "借貸別", 29, 1, u' ', L, Content::Digits, nullptr),
    F(Blank30D, "blank 30", "", 30, 1, u' ', L, Content::Ascii, u" "),
    F(Zero31, "0", "", 31, 1, u' ', L, Content::Ascii, u"0"),
    F(Nines32D, "99", "", 32, 2, u' ', L, Content::Ascii, u"99"),
    F(Serial, "serial", "序號", 34, 7, u'0', R, Content::Digits, nullptr),
    F(AmountCents, "amount", "金額", 41, 13, u'0', R, Content::Digits, nullptr),
    F(Blank54, "blanks 54-61", "", 54, 8, u' ', L, Content::Ascii, u"        "),
    F(BankCode2, "bank code", "銀行代號", 62, 3, u' ', L, Content::Digits, nullptr),
    F(Zeros65, "0000", "", 65, 4, u'0', R, Content::Digits, u"0000"),
    F(Zeros69, "0000", "", 69, 4, u'0', R, Content::Digits, u"0000"),
    F(Account, "account", "帳號", 73, 12, u' ', L, Content::Digits, nullptr),
    F(TransferAcctId, "transfer account ID", "身分證號/統一編號", 85, 10, u' ', L, Content::Ascii, nullptr),
    F(PassbookMemo, "passbook memo", "存摺備註", 95, 12, u' ', L, Content::Text, nullptr),
    F(Blank107, "blanks 107-110", "", 107, 4, u' ', L, Content::Ascii, u"    "),
    F(Nines111, "9999", "", 111, 4, u' ', L, Content::Ascii, u"9999"),
    F(PassbookMemo2, "passbook memo (second)", "存摺備註二", 115, 12, u' ', L, Content::Text, nullptr),
    F(AcctCode, "account check code", "帳號檢查碼", 127, 2, u'0', R, Content::Digits, nullptr),
    F(AmountCode, "amount check code", "金額檢查碼", 129, 2, u'0', R, Content::Digits, nullptr),
    F(Blank131, "blanks 131-144", "", 131, 14, u' ', L, Content::Ascii, u"              "),
    F(CustDefinedText, "customer-defined text", "客戶自訂(戶名)", 145, 56, u' ', L, Content::Text, nullptr),
    });
    return l;
}

const Layout& TrailerLayout()
{
    // The total (32-46) and the count (47-56) are followed by two more groups of the same shape, a
    // plus sign, 15 digits and 10 digits, which are constant zeros. The tail's 80 + 12 blanks
    // match its width of 92.
    static const Layout l = lineLayout("ObtdtaTrailer", {
    COMMON_FIELDS(u"3"),
    F(Blank29, "blank 29", "", 29, 1, u' ', L, Content::Ascii, u" "),
    F(Blank30, "blank 30", "", 30, 1, u' ', L, Content::Ascii, u" "),
    F(Plus31, "+", "", 31, 1, u' ', L, Content::Ascii, u"+"),
    F(TotalCents, "total amount", "總金額", 32, 15, u'0', R, Content::Digits, nullptr),
    F(DetailCount, "detail count", "總筆數", 47, 10, u'0', R, Content::Digits, nullptr),
    F(Plus57, "+", "", 57, 1, u' ', L, Content::Ascii, u"+"),
    F(Zeros58, "zeros 58-72", "", 58, 15, u'0', R, Content::Digits, u"000000000000000"),
    F(Zeros73, "zeros 73-82", "", 73, 10, u'0', R, Content::Digits, u"0000000000"),
    F(Plus83, "+", "", 83, 1, u' ', L, Content::Ascii, u"+"),
    F(Zeros84, "zeros 84-98", "", 84, 15, u'0', R, Content::Digits, u"000000000000000"),
    F(Zeros99, "zeros 99-108", "", 99, 10, u'0', R, Content::Digits, u"0000000000"),
    F(BlankTail, "blanks 109-200", "", 109, 92, u' ', L, Content::Ascii,
     u"                                                                                "
     u"            "),
    });
    return l;
}

#undef COMMON_FIELDS

const QString& CommonFieldValue(const FileValues& file, int id)
{
    // The result is a reference, so the answer for other ids needs an object that outlives the
    // call. For the four known ids the reference lives as long as `file` does.
    static const QString none;
    switch (id) {
    case CustId: return file.custId;
    case BankCode: return file.bankCode;
    case Date: return file.date;
    case DataType: return file.dataType;
    default: return none;
    }
}

QString HeaderLine(const FileValues& file, QString* badField, QString* why,
                   FixedWidth::Refusal* refusal)
{
    return FixedWidth::BuildLine(HeaderLayout(),
                           [&](int id) { return CommonFieldValue(file, id); }, badField, why, refusal);
}

namespace {
// The values of a detail's fields, for either form of the line.
template <typename Detail>
auto detailValues(const FileValues& file, const Detail& d)
{
    // Holds references to `file` and `d`, so it must be used before either goes away; the callers
    // below pass it straight to BuildLine. One template serves DetailValues and DetailView because
    // their members have the same names.
    return [&file, &d](int id) -> FixedWidth::Value {
        switch (id) {
        case DebitCredit: return d.debit ? QStringView(u"1") : QStringView(u"2");
        // A negative number is given as "-", which is no digit, so that the Digits field refuses
        // it. SerialValue, for one, gives -1 for a cell that is empty or not a number.
        case Serial: return d.serial < 0 ? FixedWidth::Value(u"-") : FixedWidth::Value(d.serial);
        case AmountCents: return d.amountCents < 0 ? FixedWidth::Value(u"-") : FixedWidth::Value(d.amountCents);
        // The bank code stands in a detail twice, at 10-12 and at 62-64, both from the one
        // file-level value.
        case BankCode2: return file.bankCode;
        case Account: return d.account;
        case TransferAcctId: return d.transferAcctId;
        case PassbookMemo: return d.passbookMemo;
        case PassbookMemo2: return d.passbookMemo2;
        case AcctCode: return d.acctCode;
        case AmountCode: return d.amountCode;
        case CustDefinedText: return d.custDefinedText;
        default: return CommonFieldValue(file, id);
        }
    };
}
} // namespace

QString DetailLine(const FileValues& file, const DetailValues& d, QString* badField, QString* why,
                   FixedWidth::Refusal* refusal)
{
    return FixedWidth::BuildLine(DetailLayout(), detailValues(file, d), badField, why, refusal);
}

bool AppendDetailLine(FixedWidth::ByteLine& line, const FileValues& file, const DetailView& d,
                      FixedWidth::Refusal* refusal)
{
    return FixedWidth::BuildLine(DetailLayout(), line, detailValues(file, d), refusal);
}

// Works in two steps: the file-level values are fitted once into a copy of the detail layout, then
// four variants of that copy are made, one for each combination of unfilled texts.
DetailWriter::DetailWriter(const FileValues& file) : file_(file)
{
    Layout common = DetailLayout();
    bool planned = true;
    for (FixedWidth::Field& f : common.fields) {
        const bool fileLevel = f.id == CustId || f.id == BankCode || f.id == Date || f.id == DataType
                               || f.id == BankCode2;
        if (!fileLevel) continue;
        QString fitted;
        FixedWidth::Refusal why;
        // CommonFieldValue does not know BankCode2 and would give an empty text for it.
        const QString& value = f.id == BankCode2 ? file_.bankCode : CommonFieldValue(file_, f.id);
        // A value its field refuses is left to each line to refuse.
        if (!FixedWidth::AppendField(common, fitted, value, f, &why)) {
            planned = false;
            break;
        }
        // The fitted text already has its full width: a customer code "AB1" is kept as "AB1" and
        // two blanks.
        f.constant = fitted;
    }
    // One refused value also drops the constants set before it. With the plain layout back, each
    // line fits all its values itself and reports the refusal as AppendDetailLine would.
    if (!planned) common = DetailLayout();
    // Bit 1 of the index stands for the two memos, bit 2 for the customer-defined text, so 3 means
    // that both come unfilled. The wide blank takes two bytes in Big5: a memo of four bytes gets
    // four of them to reach 12.
    for (int unfilled = 0; unfilled < 4; ++unfilled) {
        auto l = std::make_shared<Layout>(common);
        for (FixedWidth::Field& f : l->fields) {
            const bool memo = f.id == PassbookMemo || f.id == PassbookMemo2;
            if ((memo && (unfilled & 1)) || (f.id == CustDefinedText && (unfilled & 2))) f.fill = u'\u3000';
        }
        layouts_[unfilled] = std::move(l);
    }
}

bool DetailWriter::append(FixedWidth::ByteLine& line, const DetailView& d, FixedWidth::Refusal* refusal) const
{
    const int unfilled = (d.memoUnfilled ? 1 : 0) | (d.custUnfilled ? 2 : 0);
    // A default-constructed writer has no layouts; it fits every field of the line anew, with
    // empty file values.
    if (!layouts_[unfilled]) return AppendDetailLine(line, file_, d, refusal);
    return FixedWidth::BuildLine(*layouts_[unfilled], line, detailValues(file_, d), refusal);
}

QString TrailerLine(const FileValues& file, qint64 totalCents, qint64 detailCount,
                    QString* badField, QString* why, FixedWidth::Refusal* refusal)
{
    return FixedWidth::BuildLine(TrailerLayout(), [&](int id) -> QString {
        switch (id) {
        // Written as plain digits, with the zeros put in front by the layout: 123450 cents become
        // 000000000123450.
        case TotalCents: return QString::number(totalCents);
        case DetailCount: return QString::number(detailCount);
        default: return CommonFieldValue(file, id);
        }
    }, badField, why, refusal);
}

namespace {
// Finds a field by its id in the detail and trailer layouts. The header is not among them, so
// HeaderOne and Nines32, which stand only there, have no place in this index.
const FixedWidth::FieldIndex& fields()
{
    static const FixedWidth::FieldIndex finder{&DetailLayout(), &TrailerLayout()};
    return finder;
}
} // namespace

int Width(Field field) { return fields().width(field); }

// The caller must pick the right line, as its kind is not compared here: TotalCents at 32-46 means
// a total in a trailer only.
QString FieldText(const QString& line, Field field) { return fields().text(line, field); }

QString FieldText(const Big5::LineCutter& line, Field field) { return fields().text(line, field); }

// The lookup's result is dereferenced unchecked, so the field must belong to the detail or the
// trailer layout.
const FixedWidth::Field& FieldOf(Field field) { return *fields().field(field); }

} // namespace Obtdta
