/*
 * Derives the three 233-byte line layouts from the 200-byte batch debit/credit ones, then builds
 * and cuts lines by them. Header and trailer are built whole, with BuildLine asking a callback for
 * a field's value by its id. A detail's tail is appended to a line that already holds 200 bytes,
 * either by AppendDetailTail alone or by FitTailValues once and AppendFittedTail per record.
 * Reading finds a field by its id across the three layouts.
 */
#include "media/authorization/AuthDebitMediaFile.h"

namespace AuthDebitFile {

using FixedWidth::Content;
using FixedWidth::Layout;

namespace {
constexpr FixedWidth::Side L = FixedWidth::Side::Left;

FixedWidth::Field F(int id, const char* key, int start, int width, Content content)
{
    return {id, QString::fromLatin1(key), QString(), start, width, u' ', L, content, false, QString()};
}

FixedWidth::Field blanks(int start, int width)
{
    return {Obtdta::BlankTail, QStringLiteral("blanks %1-%2").arg(start).arg(LineWidth), QString(), start,
            width, u' ', L, Content::Ascii, false, QString(width, QChar(u' '))};
}

// A 200-byte table carried over to 233 bytes: byte 30 becomes the check
// flag and the closing blanks run on to the end of the line.
Layout widened(const char* name, const Layout& base)
{
    // Works on a copy, so the base table stays as it is. Header blanks from 34 become 233 - 34 + 1
    // = 200 bytes wide, trailer blanks from 109 become 125.
    std::vector<FixedWidth::Field> fields = base.fields;
    for (FixedWidth::Field& f : fields) {
        if (f.id == Obtdta::Blank30)
            f = F(CheckFlag, "user-code check flag", 30, 1, Content::Ascii);
        else if (f.id == Obtdta::BlankTail)
            f = blanks(f.start, LineWidth - f.start + 1);
    }
    return {QString::fromLatin1(name), QString(), LineWidth, FixedWidth::Unit::Big5Bytes,
            FixedWidth::TooLong::Refuse, std::move(fields)};
}
} // namespace

const Layout& HeaderLayout()
{
    static const Layout l = widened("AuthDebitHeader", Obtdta::HeaderLayout());
    return l;
}

const Layout& TrailerLayout()
{
    static const Layout l = widened("AuthDebitTrailer", Obtdta::TrailerLayout());
    return l;
}

const Layout& DetailLayout()
{
    static const Layout l = [] {
        std::vector<FixedWidth::Field> fields = Obtdta::DetailLayout().fields;
        // The tail has to follow byte 200 without a gap: 201 + 3 = 204, 204 + 20 = 224, and 224 +
        // 10 - 1 = 233 is the last byte.
        fields.push_back(F(TxItem, "transaction item", 201, 3, Content::Ascii));
        fields.push_back(F(UserCode, "user code", 204, 20, Content::Text));
        fields.push_back(F(EntrustId, "entrust ID", 224, 10, Content::Ascii));
        return Layout{QStringLiteral("AuthDebitDetail"), QString(), LineWidth,
                      FixedWidth::Unit::Big5Bytes, FixedWidth::TooLong::Refuse, std::move(fields)};
    }();
    return l;
}

namespace {
const FixedWidth::Field* fieldOf(int field)
{
    // Asked for every record of an open: a field is found by its id, not
    // searched for in three layouts. The detail's field wins, then the
    // header's, then the trailer's.
    static const FixedWidth::FieldIndex finder{&DetailLayout(), &HeaderLayout(), &TrailerLayout()};
    return finder.field(field);
}
} // namespace

int Width(int field)
{
    const FixedWidth::Field* f = fieldOf(field);
    return f ? f->width : 0;
}

QString HeaderLine(const Obtdta::FileValues& file, const QString& checkFlag, QString* badField, FixedWidth::Refusal* refusal)
{
    return FixedWidth::BuildLine(HeaderLayout(), [&](int id) {
        return id == CheckFlag ? checkFlag : Obtdta::CommonFieldValue(file, id);
    }, badField, nullptr, refusal);
}

QString TrailerLine(const Obtdta::FileValues& file, const QString& checkFlag, qint64 totalCents,
                    qint64 detailCount, QString* badField, FixedWidth::Refusal* refusal)
{
    return FixedWidth::BuildLine(TrailerLayout(), [&](int id) -> QString {
        switch (id) {
        case CheckFlag: return checkFlag;
        case Obtdta::TotalCents: return QString::number(totalCents);
        case Obtdta::DetailCount: return QString::number(detailCount);
        default: return Obtdta::CommonFieldValue(file, id);
        }
    }, badField, nullptr, refusal);
}

bool AppendDetailTail(FixedWidth::ByteLine& line, const TailView& tail, FixedWidth::Refusal* refusal)
{
    return FixedWidth::BuildLine(DetailLayout(), line, [&tail](int id) {
        // Building starts at byte 201, so the last branch can stand for the entrust ID untested;
        // an earlier start would put that ID into other fields.
        return id == TxItem ? tail.txItem : id == UserCode ? tail.userCode : tail.entrustId;
    }, refusal, Obtdta::LineWidth + 1);
}

bool FitTailValues(const TailView& tail, QString* txItem, QString* entrustId)
{
    const Layout& l = DetailLayout();
    // A field's bytes of single-byte text are that text.
    const auto fitted = [&l](int id, QStringView value, QString* text) {
        QByteArray bytes;
        FixedWidth::ByteLine line(bytes);
        FixedWidth::Refusal ignored;
        line.begin();
        if (!line.fit(l, *l.field(id), value, &ignored)) return false;
        line.end();
        // A double-byte Big5 character has a lead byte above 0x80. Without such bytes one byte is
        // one character, and the text can later be put into each line unchanged.
        for (char c : bytes)
            if (uchar(c) >= 0x80) return false;
        *text = QString::fromLatin1(bytes);
        return true;
    };
    // The item may already be set when the ID is refused, so neither text is to be used unless the
    // result is true.
    return fitted(TxItem, tail.txItem, txItem) && fitted(EntrustId, tail.entrustId, entrustId);
}

bool AppendFittedTail(FixedWidth::ByteLine& line, QStringView txItem, QStringView userCode, QStringView entrustId,
                      FixedWidth::Refusal* refusal)
{
    static const FixedWidth::Field& userField = *DetailLayout().field(UserCode);
    FixedWidth::Refusal ignored;
    // The three parts are appended one after another, so their order must be that of bytes 201,
    // 204 and 224. After a refused user code the line already holds the item and is no whole
    // detail.
    line.put(txItem);
    if (!line.fit(DetailLayout(), userField, userCode, refusal ? refusal : &ignored)) return false;
    line.put(entrustId);
    return true;
}

QString FieldText(const Big5::LineCutter& line, int field)
{
    const FixedWidth::Field* f = fieldOf(field);
    return f ? FixedWidth::FieldText(line, *f) : QString();
}

// Needs an id that one of the three layouts has: the pointer is used without the null test of
// Width and FieldText.
const FixedWidth::Field& FieldOf(int field) { return *fieldOf(field); }

} // namespace AuthDebitFile
