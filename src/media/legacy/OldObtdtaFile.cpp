/*
 * Lays out the fields of the old batch debit/credit lines and turns one record's values into a
 * line. The 79-byte layout serves both writing and reading; the 78-byte and 21-byte ones are for
 * reading. A save first fits the name, flag and remark with the view functions here, then hands
 * them in a LineValues to AppendLine, which picks a layout by how the flag and remark were given.
 * The layouts are built once and then shared, so references to them stay good between records.
 */
#include "media/legacy/OldObtdtaFile.h"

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

// Starts count from 1. The id is the Field value by which lineValues finds the text for the field.
FixedWidth::Field F(int id, const char* key, int start, int width, char16_t fill,
                    FixedWidth::Side side, Content content, bool upper = false)
{
    return {id, QString::fromLatin1(key), QString(), start, width, fill, side, content, upper,
            QString()};
}

// Widths count Big5 bytes, so the 16 of the account name hold 8 full-width characters. A value too
// long for its field is refused, not cut.
Layout lineLayout(const char* name, int width, std::vector<FixedWidth::Field> fields)
{
    return {QString::fromLatin1(name), QString(), width, FixedWidth::Unit::Big5Bytes,
            FixedWidth::TooLong::Refuse, std::move(fields)};
}
} // namespace

// Each field starts where the one before it ends: account 8 + 12 gives date 20. The debit/credit
// mark ends at byte 39, so a 39-byte line is read with this layout too.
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

// The account is one digit shorter, so every later field starts one byte earlier than in the
// 79-byte line.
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

// Widths are those of the 79-byte line: the account gives 12, also while a 78-byte line is read.
int Width(Field field)
{
    // Asked for every record of a save: looked up by id, not searched.
    static const FixedWidth::FieldIndex fields{&LineLayout()};
    return fields.width(field);
}

namespace {
// The values of a line's fields, for either form of the line.
auto lineValues(const LineValues& v)
{
    // Holds v by reference, so the result must be used up while v lives, as both callers do within
    // one call.
    return [&v](int id) -> FixedWidth::Value {
        // A negative number, such as the -1 a save sets for an amount it cannot convert, goes in
        // as "-", which is no digit.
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

QString EntryLine(const LineValues& v, QString* badField, FixedWidth::Refusal* refusal)
{
    return FixedWidth::BuildLine(LineLayout(), lineValues(v), badField, nullptr, refusal);
}

bool AppendLine(FixedWidth::ByteLine& line, const LineValues& v, FixedWidth::Refusal* refusal)
{
    // The line's layout with the flag (1) and the remark (2) filled with
    // "　" where they come unfilled.
    static const std::array<Layout, 4> layouts = [] {
        std::array<Layout, 4> l{LineLayout(), LineLayout(), LineLayout(), LineLayout()};
        for (int unfilled = 1; unfilled < 4; ++unfilled)
            for (FixedWidth::Field& f : l[size_t(unfilled)].fields)
                if ((f.id == IdCheckFlag && (unfilled & 1)) || (f.id == Remark && (unfilled & 2))) f.fill = u'\u3000';
        return l;
    }();
    // Both unfilled gives 1 | 2 = 3, the layout with both fills changed.
    const Layout& layout = layouts[size_t((v.idCheckFlagUnfilled ? 1 : 0) | (v.remarkUnfilled ? 2 : 0))];
    return FixedWidth::BuildLine(layout, line, lineValues(v), refusal);
}

// The result views either text or room, so both must outlive it.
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
    // Nine surrogate pairs count 9 bytes but take 18 characters, 19 with the one blank, which
    // still fits the room.
    char16_t* const end = std::copy(from, from + text.size(), room);
    std::fill_n(end, fill, wide ? u'\u3000' : u' ');
    return QStringView(room, text.size() + fill);
}

QString FitFlagOrRemark(const QString& text)
{
    char16_t room[FlagOrRemarkRoom];
    const QStringView fitted = FlagOrRemarkView(text, room);
    // The same start means nothing was filled, and the text itself can be shared. Otherwise the
    // view lies in the local room and must be copied out.
    return fitted.data() == text.data() ? text : fitted.toString();
}

// The result may view name or *widened, so both must outlive it.
QStringView AccountNameView(const QString& name, QString* widened)
{
    // Most names have no blank at either end, and are then their own trim.
    const auto blank = [](QChar c) { return c == QChar(u' ') || c == QChar(u'\u3000'); };
    QStringView v = name;
    // Trimmed before the cut, so that blanks in front do not use up the 8 characters.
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
