#include "media/legacy/OldObtdtaFile.h"

#include "common/QuickFields.h"
#include "common/TextProcs.h"
#include "platform/Big5Text.h"

#include <algorithm>
#include <array>

namespace OldObtdta {

using FixedWidth::Content;
using FixedWidth::Layout;

namespace {
constexpr FixedWidth::Side L = FixedWidth::Side::Left;
constexpr FixedWidth::Side R = FixedWidth::Side::Right;

FixedWidth::Field F(int id, const char* key, int start, int width, char16_t fill,
                    FixedWidth::Side side, Content content, bool upper = false)
{
    return {id, QString::fromLatin1(key), QString(), start, width, fill, side, content, upper,
            QString()};
}

Layout lineLayout(const char* name, int width, std::vector<FixedWidth::Field> fields)
{
    return {QString::fromLatin1(name), QString(), width, FixedWidth::Unit::Big5Bytes,
            FixedWidth::TooLong::Refuse, std::move(fields)};
}
} // namespace

const Layout& LineLayout()
{
    static const Layout l = lineLayout("OldObtdtaLine", LineWidth, {
        F(CustId, "customer code", 1, 3, u' ', L, Content::Ascii, true),
        F(Serial, "serial", 4, 4, u'0', R, Content::Digits),
        F(Account, "account", 8, 12, u' ', L, Content::Digits),
        F(Date, "date", 20, 6, u' ', L, Content::Digits),
        F(AmountCents, "amount", 26, 13, u'0', R, Content::Digits),
        F(DebitCredit, "debit/credit", 39, 1, u' ', L, Content::Ascii),
        F(AccountName, "account name", 40, 16, u'\u3000', L, Content::Wide),
        F(AcctCode, "account check code", 56, 2, u'0', R, Content::Digits),
        F(AmountCode, "amount check code", 58, 2, u'0', R, Content::Digits),
        F(IdCheckFlag, "identity-check flag", 60, 10, u' ', L, Content::Text),
        F(Remark, "remark", 70, 10, u' ', L, Content::Text),
    });
    return l;
}

const Layout& Line78Layout()
{
    static const Layout l = lineLayout("OldObtdtaLine78", Line78Width, {
        F(CustId, "customer code", 1, 3, u' ', L, Content::Ascii),
        F(Serial, "serial", 4, 4, u'0', R, Content::Digits),
        F(Account, "account", 8, 11, u' ', L, Content::Digits),
        F(Date, "date", 19, 6, u' ', L, Content::Digits),
        F(AmountCents, "amount", 25, 13, u'0', R, Content::Digits),
        F(DebitCredit, "debit/credit", 38, 1, u' ', L, Content::Ascii),
        F(AccountName, "account name", 39, 16, u'\u3000', L, Content::Wide),
        F(AcctCode, "account check code", 55, 2, u'0', R, Content::Digits),
        F(AmountCode, "amount check code", 57, 2, u'0', R, Content::Digits),
        F(IdCheckFlag, "identity-check flag", 59, 10, u' ', L, Content::Text),
        F(Remark, "remark", 69, 10, u' ', L, Content::Text),
    });
    return l;
}

const Layout& SimpleLayout()
{
    static const Layout l = lineLayout("SimpleObtdtaLine", SimpleWidth, {
        F(Account, "account", 1, 12, u' ', L, Content::Digits),
        F(AmountCents, "amount", 13, 9, u'0', R, Content::Digits),
    });
    return l;
}

int Width(Field field)
{
    // Asked for every record of a save: looked up by id, not searched.
    static const FixedWidth::FieldFinder fields{&LineLayout()};
    return fields.width(field);
}

namespace {
// The values of a line's fields, for either form of the line.
auto lineValues(const LineValues& v)
{
    return [&v](int id) -> FixedWidth::Value {
        const auto number = [](qint64 n) { return n < 0 ? FixedWidth::Value(u"-") : FixedWidth::Value(n); };
        switch (id) {
        case CustId: return v.custId;
        case Serial: return number(v.serial);
        case Account: return v.account;
        case Date: return v.date;
        case AmountCents: return number(v.amountCents);
        case DebitCredit: return v.debitCredit;
        case AccountName: return v.accountName;
        case AcctCode: return v.acctCode;
        case AmountCode: return v.amountCode;
        case IdCheckFlag: return v.idCheckFlag;
        case Remark: return v.remark;
        default: return {};
        }
    };
}
} // namespace

QString BuildLine(const LineValues& v, QString* badField, FixedWidth::Refusal* refusal)
{
    return FixedWidth::BuildLine(LineLayout(), lineValues(v), badField, nullptr, refusal);
}

namespace {
// The quick writer of a 79-byte line (quickLine, of the pieces in
// QuickFields.h): each value put over the fill its plan lays, where a value
// is plainly what its field takes; anything else, and the line is built
// field by field, which refuses what it must and names it. The widths are
// the layout's, as constants; a layout whose fields stand elsewhere is never
// written this way (placesOf).
constexpr qsizetype CustIdWidth = 3, SerialWidth = 4, AccountWidth = 12, DateWidth = 6, AmountWidth = 13,
                    DebitCreditWidth = 1, NameWidth = 16, CodeWidth = 2, FlagWidth = 10;

// Where each field's bytes stand in the line: the plan's step of each field
// (the line has no constants, so each field is a step of its own).
struct Places {
    bool usable = false;
    qsizetype at[Remark + 1] = {};
};

Places placesOf(const FixedWidth::detail::BytePlan& plan)
{
    static constexpr qsizetype widths[Remark + 1] = {CustIdWidth, SerialWidth, AccountWidth, DateWidth,
                                                     AmountWidth, DebitCreditWidth, NameWidth, CodeWidth,
                                                     CodeWidth, FlagWidth, FlagWidth};
    Places p;
    if (!plan.usable || plan.steps.size() != size_t(Remark + 1)) return p;
    for (const FixedWidth::detail::BytePlan::Step& s : plan.steps) {
        const int id = s.field->id;
        if (s.constant || id < 0 || id > Remark || s.size != widths[id]) return p;
        p.at[id] = s.offset;
    }
    p.usable = plan.bytes.size() == LineWidth;
    return p;
}

// The line in one pass over its values, over `plan` (the line's, or that of
// a form with the flag or the remark filled with "　"), its fields at `f`;
// false, with nothing kept, where a value is not plainly what its field
// takes.
bool quickLine(FixedWidth::ByteLine& line, const FixedWidth::detail::BytePlan& plan, const Places& f,
               const LineValues& v)
{
    line.lay(plan, 0);
    char* const p = line.laid();
    using namespace FixedWidth;
    const quint16* const pairs = Big5::pairTable();
    constexpr Unit bytes = Unit::Big5Bytes;
    qsizetype name = 0, flag = 0, remark = 0;
    const bool put = putAscii<CustIdWidth>(p + f.at[CustId], v.custId, true)
                     && putNumber<SerialWidth>(p + f.at[Serial], v.serial)
                     && putDigits<AccountWidth>(p + f.at[Account], v.account)
                     && putDigits<DateWidth>(p + f.at[Date], v.date)
                     && putNumber<AmountWidth>(p + f.at[AmountCents], v.amountCents)
                     && putAscii<DebitCreditWidth>(p + f.at[DebitCredit], v.debitCredit, false)
                     && putText<bytes, NameWidth>(p + f.at[AccountName], v.accountName, true, pairs, &name)
                     && putZeroFilled<CodeWidth>(p + f.at[AcctCode], v.acctCode)
                     && putZeroFilled<CodeWidth>(p + f.at[AmountCode], v.amountCode)
                     && putText<bytes, FlagWidth>(p + f.at[IdCheckFlag], v.idCheckFlag,
                                                  v.idCheckFlagUnfilled, pairs, &flag)
                     && putText<bytes, FlagWidth>(p + f.at[Remark], v.remark, v.remarkUnfilled, pairs, &remark);
    if (!put) return false;
    // The single-byte fields hold a character a byte.
    constexpr qsizetype single =
        CustIdWidth + SerialWidth + AccountWidth + DateWidth + AmountWidth + DebitCreditWidth + 2 * CodeWidth;
    line.keep(LineWidth, single + name + flag + remark);
    return true;
}
} // namespace

bool AppendLine(FixedWidth::ByteLine& line, const LineValues& v, FixedWidth::Refusal* refusal)
{
    // The line's layout with the flag (1) and the remark (2) filled with
    // "　" where they come unfilled; then each with its plan, taken once the
    // layout stands where it stays (a copy of a layout starts without one).
    static const std::array<Layout, 4> layouts = [] {
        std::array<Layout, 4> l{LineLayout(), LineLayout(), LineLayout(), LineLayout()};
        for (int unfilled = 1; unfilled < 4; ++unfilled)
            for (FixedWidth::Field& f : l[size_t(unfilled)].fields)
                if ((f.id == IdCheckFlag && (unfilled & 1)) || (f.id == Remark && (unfilled & 2))) f.fill = u'\u3000';
        return l;
    }();
    struct Form {
        const Layout* layout = nullptr;
        const FixedWidth::detail::BytePlan* plan = nullptr;
        Places places;
    };
    static const std::array<Form, 4> forms = [] {
        std::array<Form, 4> f;
        for (size_t i = 0; i < f.size(); ++i) {
            const FixedWidth::detail::BytePlan& plan = FixedWidth::detail::PlanOf(layouts[i]);
            f[i] = Form{&layouts[i], &plan, placesOf(plan)};
        }
        return f;
    }();
    const Form& form = forms[size_t((v.idCheckFlagUnfilled ? 1 : 0) | (v.remarkUnfilled ? 2 : 0))];
    return (form.places.usable && quickLine(line, *form.plan, form.places, v))
           || FixedWidth::BuildLine(*form.layout, line, lineValues(v), refusal);
}

QStringView FlagOrRemarkView(const QString& text, char16_t* room)
{
    static const int width = Width(Remark);
    Q_ASSERT(2 * width <= FlagOrRemarkRoom);
    const int bytes = Big5::byteLength(text);
    // A text longer than the field is left as it is, for the line to refuse.
    if (bytes >= width) return text;
    // Double-byte only (or empty): "　" fill; anything else: blanks.
    const bool wide = bytes == 2 * text.size();
    const qsizetype fill = wide ? (width - bytes) / 2 : width - bytes;
    const char16_t* const from = QStringView(text).utf16();
    char16_t* const end = std::copy(from, from + text.size(), room);
    std::fill_n(end, fill, wide ? u'\u3000' : u' ');
    return QStringView(room, text.size() + fill);
}

QString FitFlagOrRemark(const QString& text)
{
    char16_t room[FlagOrRemarkRoom];
    const QStringView fitted = FlagOrRemarkView(text, room);
    return fitted.data() == text.data() ? text : fitted.toString();
}

QStringView AccountNameView(const QString& name, QString* widened)
{
    // Most names have no blank at either end, and are then their own trim.
    const auto blank = [](QChar c) { return c == QChar(u' ') || c == QChar(u'\u3000'); };
    QStringView v = name;
    if (!v.isEmpty() && (blank(v.front()) || blank(v.back()))) v = FixedWidth::TrimmedView(v);
    // A name of double-byte characters only, as the editor keeps most, is
    // what widening would give: viewed, not copied.
    if (std::any_of(v.cbegin(), v.cend(), [](QChar c) { return c.unicode() < 0x7F; })) {
        *widened = Big5::widen(v.toString());
        v = *widened;
    }
    static const int chars = Width(AccountName) / 2;
    return v.first(std::min<qsizetype>(v.size(), chars));
}

QString FitAccountName(const QString& name)
{
    QString widened;
    const QStringView v = AccountNameView(name, &widened);
    return v.toString() + QString(Width(AccountName) / 2 - v.size(), QChar(u'\u3000'));
}

} // namespace OldObtdta
