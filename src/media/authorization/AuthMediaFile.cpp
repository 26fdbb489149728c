/*
 * Describes the three line kinds as tables of fields and builds or reads lines through them. Each
 * builder pairs its layout with a function that answers a field id with its value, and
 * FixedWidth::BuildLine does the placing, filling and refusing. Width, FieldText and FieldOf look
 * fields up in the same layouts, so checks, writing and reading agree on every position. A change
 * of format is therefore made in the layouts, and in the value functions when a field is added.
 */
#include "media/authorization/AuthMediaFile.h"

namespace AuthFile {

using FixedWidth::Content;
using FixedWidth::Layout;

namespace {
constexpr FixedWidth::Side L = FixedWidth::Side::Left;
constexpr FixedWidth::Side R = FixedWidth::Side::Right;

// One field of a 120-byte line; the key names it in messages.
FixedWidth::Field F(int id, const char* key, int start, int width, char16_t fill,
                    FixedWidth::Side side, Content content, bool upper = false)
{
    return {id, QString::fromLatin1(key), QString(), start, width, fill, side, content, upper, QString()};
}

// A field of fixed content.
FixedWidth::Field C(int id, const char* key, int start, const QString& constant)
{
    // The width is the constant's length in characters, which equals its Big5 bytes only while the
    // constant is ASCII.
    return {id,    QString::fromLatin1(key), QString(), start, int(constant.size()), u' ', L,
            Content::Ascii, false, constant};
}

Layout lineLayout(const char* name, std::vector<FixedWidth::Field> fields)
{
    // Widths count Big5 bytes, not characters: the twenty bytes of a user number hold ten Chinese
    // characters.
    return {QString::fromLatin1(name), QString(), LineWidth, FixedWidth::Unit::Big5Bytes,
            FixedWidth::TooLong::Refuse, std::move(fields)};
}

QString blanks(int n) { return QString(n, QChar(u' ')); }
} // namespace

const Layout& HeaderLayout()
{
    // Starts count from 1 and each field begins where the one before it ends: the batch number at
    // 26 with width 10 leads to the blanks at 36, and 36 + 85 = 121, just past the line. Widening
    // one field means moving all later ones and shortening the blanks.
    static const Layout l = lineLayout("AuthHeader", {
        C(Kind, "kind", 1, QStringLiteral("1")),
        C(DataCode, "data code", 2, DataCodeValue),
        F(Date, "transaction date", 7, 8, u' ', L, Content::Digits),
        F(EntrustId, "entrust ID", 15, 8, u' ', L, Content::Ascii),
        F(TxItem, "transaction item", 23, 3, u' ', L, Content::Ascii),
        F(BatchNo, "batch number", 26, 10, u'0', R, Content::Digits),
        C(HeaderBlanks, "blanks 36-120", 36, blanks(85)),
    });
    return l;
}

const Layout& DetailLayout()
{
    // The form is written as a constant "N", although the reader in AuthFileLayout takes "R" as
    // well. The payer ID is the one field marked for upper case.
    static const Layout l = lineLayout("AuthDetail", {
        C(Kind, "kind", 1, QStringLiteral("2")),
        F(Serial, "serial", 2, 6, u'0', R, Content::Digits),
        F(Account, "payer account", 8, 12, u' ', L, Content::Digits),
        F(PayerId, "payer ID", 20, 10, u' ', L, Content::Ascii, true),
        F(UserNo, "user number", 30, 20, u' ', L, Content::Text),
        F(TxnType, "transaction type", 50, 1, u' ', L, Content::Ascii),
        F(WriteDate, "date of writing", 51, 8, u' ', L, Content::Digits),
        C(TxnForm, "transaction form", 59, QStringLiteral("N")),
        C(DetailBlanks, "blanks 60-120", 60, blanks(61)),
    });
    return l;
}

const Layout& TrailerLayout()
{
    static const Layout l = lineLayout("AuthTrailer", {
        C(Kind, "kind", 1, QStringLiteral("3")),
        F(DetailCount, "detail count", 2, 8, u'0', R, Content::Digits),
        C(TrailerBlanks, "blanks 10-120", 10, blanks(111)),
    });
    return l;
}

QString HeaderLine(const HeaderValues& h, QString* badField, FixedWidth::Refusal* refusal)
{
    return FixedWidth::BuildLine(HeaderLayout(), [&](int id) -> QString {
        // The ids left to default are those of fixed content, whose text stands in the layout
        // itself.
        switch (id) {
        case Date: return h.date;
        case EntrustId: return h.entrustId;
        case TxItem: return h.txItem;
        case BatchNo: return h.batchNo;
        default: return QString();
        }
    }, badField, nullptr, refusal);
}

namespace {
// The values of a detail's fields, kept as texts or as views.
template <typename Detail>
auto detailValues(const Detail& d)
{
    // One template serves DetailValues and DetailView because their members share names. The
    // function refers to the detail without copying it, so it is to be used only while that detail
    // lives.
    return [&d](int id) -> FixedWidth::Value {
        switch (id) {
        // A negative serial marks a cell that held no number; it goes in as "-", which a digits
        // field cannot hold, so the line is refused rather than written with a wrong serial.
        case Serial: return d.serial < 0 ? FixedWidth::Value(u"-") : FixedWidth::Value(d.serial);
        case Account: return d.account;
        case PayerId: return d.payerId;
        case UserNo: return d.userNo;
        case TxnType: return d.txnType;
        case WriteDate: return d.writeDate;
        default: return {};
        }
    };
}
} // namespace

QString DetailLine(const DetailValues& d, QString* badField, FixedWidth::Refusal* refusal)
{
    return FixedWidth::BuildLine(DetailLayout(), detailValues(d), badField, nullptr, refusal);
}

bool AppendDetailLine(FixedWidth::ByteLine& line, const DetailView& d, FixedWidth::Refusal* refusal)
{
    return FixedWidth::BuildLine(DetailLayout(), line, detailValues(d), refusal);
}

QString TrailerLine(qint64 detailCount, QString* badField, FixedWidth::Refusal* refusal)
{
    return FixedWidth::BuildLine(TrailerLayout(), [&](int id) -> QString {
        return id == DetailCount ? QString::number(detailCount) : QString();
    }, badField, nullptr, refusal);
}

namespace {
const FixedWidth::FieldIndex& fields()
{
    // The index is given pointers to the layouts, which stay valid because each is a function's
    // static. Kind occurs in all three, but with the same start and width, so its place does not
    // depend on which layout answers.
    static const FixedWidth::FieldIndex finder{&DetailLayout(), &HeaderLayout(), &TrailerLayout()};
    return finder;
}
} // namespace

int Width(Field field) { return fields().width(field); }

QString FieldText(const QString& line, Field field) { return fields().text(line, field); }

QString FieldText(const Big5::LineCutter& line, Field field) { return fields().text(line, field); }

// Every Field enumerator stands in one of the layouts; a new one must be entered there too, since
// the pointer found is dereferenced here.
const FixedWidth::Field& FieldOf(Field field) { return *fields().field(field); }

} // namespace AuthFile
