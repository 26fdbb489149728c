/*
 * Describes the remittance line as a table of fixed-width fields and builds lines from it, as a
 * string or into a byte buffer. One function makes the field table for both line lengths, so they
 * cannot drift apart. RemitLine and AppendLine share the mapping from field id to value, so both
 * forms follow the same rules. FitText takes its widths from the same table, so fitted text
 * matches the line's fields.
 */
#include "media/legacy/OldRemitFile.h"

#include "common/TextProcs.h"
#include "platform/Big5Text.h"

namespace OldRemitFile {

using FixedWidth::Content;
using FixedWidth::Layout;

namespace {
constexpr FixedWidth::Side L = FixedWidth::Side::Left;
constexpr FixedWidth::Side R = FixedWidth::Side::Right;

FixedWidth::Field F(int id, const char* key, int start, int width, char16_t fill,
                    FixedWidth::Side side, Content content, const QString& constant = QString())
{
    return {id, QString::fromLatin1(key), QString(), start, width, fill, side, content, false, constant};
}

// The fields after the leading blanks, from `at` on; the two lines differ
// only in how many blanks lead.
Layout layoutFrom(const char* name, int blanks)
{
    // Starts count from 1: 12 blanks give s = 13 and 355 bytes, 10 blanks give s = 11 and 353. The
    // serial then ends on the last byte, 13 + 339 + 3 = 355. Each offset is the sum of the widths
    // before it, so changing a width means moving every later start and the 343.
    const int s = blanks + 1;
    return {QString::fromLatin1(name), QString(), blanks + 343, FixedWidth::Unit::Big5Bytes,
            FixedWidth::TooLong::Refuse, {
        F(Blank, "blanks", 1, blanks, u' ', L, Content::Ascii, QString(blanks, QChar(u' '))),
        F(RemitBank, "remitting bank", s, 7, u' ', L, Content::Digits),
        F(PayeeAccount, "payee account", s + 7, 14, u' ', L, Content::Ascii),
        F(AccountFlag, "account flag", s + 21, 1, u' ', L, Content::Ascii),
        F(AmountCents, "amount", s + 22, 13, u'0', R, Content::Digits),
        F(FeeCents, "fee", s + 35, 13, u'0', R, Content::Digits),
        F(CashCents, "cash payment", s + 48, 13, u'0', R, Content::Digits),
        F(TransferCents, "transfer payment", s + 61, 13, u'0', R, Content::Digits),
        F(ReceiveBank, "receiving bank", s + 74, 7, u' ', L, Content::Digits),
        F(PayeeName, "payee name", s + 81, 58, u'\u3000', L, Content::Wide),
        F(PayeeAddress, "payee address", s + 139, 74, u'\u3000', L, Content::Wide),
        F(PayeeTel, "payee telephone", s + 213, 10, u' ', L, Content::Ascii),
        F(RemitterName, "remitter name", s + 223, 58, u'\u3000', L, Content::Wide),
        F(Postscript, "postscript", s + 281, 58, u'\u3000', L, Content::Wide),
        F(Serial, "serial", s + 339, 4, u'0', R, Content::Digits),
    }};
}
} // namespace

const Layout& LineLayout()
{
    // Built on the first call and kept for the rest of the program, so callers may hold the
    // reference.
    static const Layout l = layoutFrom("OldRemitLine", 12);
    return l;
}

const Layout& LegacyLayout()
{
    static const Layout l = layoutFrom("OldRemitLine353", 10);
    return l;
}

int Width(Field field)
{
    // Asked for every record of a save: looked up by id, not searched.
    static const FixedWidth::FieldIndex fields{&LineLayout()};
    return fields.width(field);
}

namespace {
// The values of a line's fields, for either form of the line.
template <typename Values>
auto lineValues(const Values& v)
{
    // Holds a reference to v, so the returned function must not outlive the values it was made
    // from.
    return [&v](int id) -> FixedWidth::Value {
        // A negative number goes on as the text "-" instead of as a number.
        const auto cents = [](qint64 c) { return c < 0 ? FixedWidth::Value(u"-") : FixedWidth::Value(c); };
        switch (id) {
        case RemitBank: return v.remitBank;
        case PayeeAccount: return v.payeeAccount;
        case AccountFlag: return v.accountFlag;
        case AmountCents: return cents(v.amountCents);
        case FeeCents: return cents(v.feeCents);
        case CashCents: return cents(v.cashCents);
        case TransferCents: return cents(v.transferCents);
        case ReceiveBank: return v.receiveBank;
        case PayeeName: return v.payeeName;
        case PayeeAddress: return v.payeeAddress;
        case PayeeTel: return v.payeeTel;
        case RemitterName: return v.remitterName;
        case Postscript: return v.postscript;
        case Serial: return cents(v.serial);
        // The leading blanks end up here; their text is the constant given in the layout.
        default: return {};
        }
    };
}
} // namespace

QString RemitLine(const LineValues& v, QString* badField, FixedWidth::Refusal* refusal)
{
    return FixedWidth::BuildLine(LineLayout(), lineValues(v), badField, nullptr, refusal);
}

bool AppendLine(FixedWidth::ByteLine& line, const LineView& v, FixedWidth::Refusal* refusal)
{
    return FixedWidth::BuildLine(LineLayout(), line, lineValues(v), refusal);
}

QString FitText(const QString& text, Field field)
{
    // Trimmed before widening, so outer spaces do not take up room. A full-width character takes
    // two bytes in Big5, so the 58 bytes of the payee name hold 29 characters. That makes this fit
    // for the Wide fields.
    return PadField(Big5::widen(TrimText(text)), QStringLiteral("L"), QStringLiteral("\u3000"),
                    Width(field) / 2);
}

} // namespace OldRemitFile
