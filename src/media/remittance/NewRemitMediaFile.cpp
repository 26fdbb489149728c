/*
 * Builds and reads the fixed-width Big5 lines of a remittance file from three layout tables. To
 * write a line, a lookup by field id hands the values to FixedWidth::BuildLine, which places them
 * by the layout or refuses them; a detail first has its remittance type checked here. Reading goes
 * through one index over the detail and trailer layouts, so positions are stated once. The layouts
 * are built on first use and then shared by reference.
 */
#include "media/remittance/NewRemitMediaFile.h"

#include "common/TextProcs.h"

namespace NewRemit {

using FixedWidth::Content;
using FixedWidth::Layout;

namespace {
constexpr FixedWidth::Side L = FixedWidth::Side::Left;
constexpr FixedWidth::Side R = FixedWidth::Side::Right;

// Starts count from 1. A blank field carries its own text, as many spaces as it is wide, so the
// lookups have no value to give for it.
FixedWidth::Field F(int id, const char* key, const char* label, int start, int width,
                    char16_t fill, FixedWidth::Side side, Content content, bool blank = false)
{
    return {id, QString::fromLatin1(key), QString::fromUtf8(label), start, width, fill, side,
            content, false, blank ? QString(width, QChar(u' ')) : QString()};
}

Layout lineLayout(const char* name, std::vector<FixedWidth::Field> fields)
{
    return {QString::fromLatin1(name), QString(), LineWidth, FixedWidth::Unit::Big5Bytes,
            FixedWidth::TooLong::Refuse, std::move(fields)};
}

FixedWidth::Field custIdField()
{
    // Shared by the three layouts so that the code sits in bytes 1 to 5 of each; fields() can then
    // find CustId without knowing the kind of line.
    return F(CustId, "customer code", "客戶代號", 1, 5, u'0', R, Content::Ascii);
}
} // namespace

const Layout& HeaderLayout()
{
    static const Layout l = lineLayout("NewRemitHeader", {
        custIdField(),
        F(HeaderBlanks, "blanks 6-340", "", 6, 335, u' ', L, Content::Ascii, true),
    });
    return l;
}

const Layout& DetailLayout()
{
    // The fields must follow on without gap or overlap and end at byte 340: the amount starts at
    // 10 and is 15 wide, so the fee starts at 25, and the last blanks end at 330 + 11 - 1 = 340.
    // Changing one width moves the starts after it.
    static const Layout l = lineLayout("NewRemitDetail", {
        custIdField(),
        F(AcctCode, "account check code", "帳號檢查碼", 6, 2, u'0', R, Content::Digits),
        F(AmountCode, "amount check code", "金額檢查碼", 8, 2, u'0', R, Content::Digits),
        F(AmountCents, "amount", "匯款金額", 10, 15, u'0', R, Content::Digits),
        F(Fee, "fee", "手續費", 25, 7, u'0', R, Content::Digits),
        F(RemitType, "remittance type", "匯款類別", 32, 4, u' ', L, Content::Ascii),
        F(RemitterName, "remitter name", "匯款人姓名", 36, 82, u' ', L, Content::Text),
        F(RemitterId, "remitter unified number", "匯款人統一編號", 118, 11, u' ', L, Content::Ascii),
        F(ReceivingBank, "receiving bank code", "收信銀行代號", 129, 7, u' ', L, Content::Digits),
        F(PayeeAccount, "payee account", "收款人帳號", 136, 16, u' ', L, Content::Ascii),
        F(PayeeName, "payee name", "收款人姓名", 152, 82, u' ', L, Content::Text),
        F(Postscript, "postscript", "匯款附言", 234, 82, u' ', L, Content::Text),
        F(CustomsNo, "customs number", "關稅編號", 316, 14, u' ', L, Content::Ascii),
        F(DetailBlanks, "blanks 330-340", "", 330, 11, u' ', L, Content::Ascii, true),
    });
    return l;
}

const Layout& TrailerLayout()
{
    static const Layout l = lineLayout("NewRemitTrailer", {
        custIdField(),
        F(TotalCents, "total amount", "總金額", 6, 17, u'0', R, Content::Digits),
        F(DetailCount, "detail count", "總筆數", 23, 10, u'0', R, Content::Digits),
        F(TrailerBlanks, "blanks 33-340", "", 33, 308, u' ', L, Content::Ascii, true),
    });
    return l;
}

QString CustomerCode(const QString& typed)
{
    // Empty text gives "00000". A longer code loses its leading characters without notice, so a
    // caller that must refuse one checks the length first.
    return (QStringLiteral("00000") + TrimText(typed)).right(5);
}

namespace {
// A negative number has no place in a digits field: the "-" makes the
// engine refuse it instead of writing it.
QString number(qint64 n)
{
    return QString::number(n);
}

bool refuse(const FixedWidth::Layout& layout, int id, const QString& reason, QString* badField,
            QString* why, FixedWidth::Refusal* refusal)
{
    // The id must belong to the layout, as the pointer is followed without a test. The out
    // pointers may be null, and the result is false so that a bool caller can return it directly.
    const FixedWidth::Field& f = *layout.field(id);
    if (badField) *badField = f.caption();
    if (why) *why = reason;
    if (refusal)
        *refusal = {FixedWidth::Refusal::Kind::WrongForm, f.caption(), f.width, layout.unit, QString(), id};
    return false;
}

// The type is four single-byte characters exactly: a shorter one would be
// filled with blanks the bank reads as part of the type.
bool goodType(QStringView type)
{
    // Size counts UTF-16 units, and the range test below holds each to one byte. A blank passes,
    // since 0x20 is in range.
    if (type.size() != 4) return false;
    for (QChar c : type)
        if (c.unicode() < 0x20 || c.unicode() >= 0x7F) return false;
    return true;
}
} // namespace

QString HeaderLine(const QString& custId, QString* badField, QString* why,
                   FixedWidth::Refusal* refusal)
{
    return FixedWidth::BuildLine(HeaderLayout(), [&](int) { return custId; }, badField, why, refusal);
}

namespace {
// The values of a detail's fields, for either form of the line.
template <typename Detail>
auto detailValues(const Detail& d)
{
    // Holds a reference to d, so the lookup must not outlive the record. Texts, views and numbers
    // all convert to Value, which lets one switch serve both DetailValues and DetailView.
    return [&d](int id) -> FixedWidth::Value {
        switch (id) {
        case CustId: return d.custId;
        case AcctCode: return d.acctCode;
        case AmountCode: return d.amountCode;
        case AmountCents: return d.amountCents;
        case Fee: return d.feeDollars;
        case RemitType: return d.remitType;
        case RemitterName: return d.remitterName;
        case RemitterId: return d.remitterId;
        case ReceivingBank: return d.receivingBank;
        case PayeeAccount: return d.payeeAccount;
        case PayeeName: return d.payeeName;
        case Postscript: return d.postscript;
        case CustomsNo: return d.customsNo;
        default: return {};
        }
    };
}
} // namespace

QString DetailLine(const DetailValues& d, QString* badField, QString* why,
                   FixedWidth::Refusal* refusal)
{
    // The layout cannot make this test: it limits the width but sets no minimum.
    if (!goodType(d.remitType)) {
        refuse(DetailLayout(), RemitType, QStringLiteral("匯款類別必須是四個半形字元"), badField, why,
                refusal);
        return QString();
    }
    return FixedWidth::BuildLine(DetailLayout(), detailValues(d), badField, why, refusal);
}

bool AppendDetailLine(FixedWidth::ByteLine& line, const DetailView& d, Refusal* refusal)
{
    if (!goodType(d.remitType))
        return refuse(DetailLayout(), RemitType, QString(), nullptr, nullptr, refusal);
    return FixedWidth::BuildLine(DetailLayout(), line, detailValues(d), refusal);
}

QString TrailerLine(const QString& custId, qint64 totalCents, qint64 detailCount,
                    QString* badField, QString* why, FixedWidth::Refusal* refusal)
{
    // Both numbers go in as decimal text and the layout puts zeros at their left: 3 details become
    // "0000000003".
    return FixedWidth::BuildLine(TrailerLayout(), [&](int id) -> QString {
        switch (id) {
        case CustId: return custId;
        case TotalCents: return number(totalCents);
        case DetailCount: return number(detailCount);
        default: return QString();
        }
    }, badField, why, refusal);
}

namespace {
const FixedWidth::FieldIndex& fields()
{
    // The header layout is left out, so HeaderBlanks cannot be looked up here. Calling the two
    // functions builds their layouts before the index that points to them.
    static const FixedWidth::FieldIndex finder{&DetailLayout(), &TrailerLayout()};
    return finder;
}
} // namespace

int Width(Field field) { return fields().width(field); }

QString FieldText(const QString& line, Field field) { return fields().text(line, field); }

QString FieldText(const Big5::LineCutter& line, Field field) { return fields().text(line, field); }

// The field must be in the detail or trailer layout, as the pointer is followed without a test.
const FixedWidth::Field& FieldOf(Field field) { return *fields().field(field); }

} // namespace NewRemit
