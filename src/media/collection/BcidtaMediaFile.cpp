#include "media/collection/BcidtaMediaFile.h"

#include "common/Amounts.h"
#include "common/PackedRow.h"
#include "common/TextProcs.h"
#include "media/collection/CollectionFile.h"
#include "media/common/MediaFields.h"

#include <cstring>

namespace Bcidta {

using FixedWidth::Content;
using FixedWidth::Layout;

namespace {
constexpr FixedWidth::Side L = FixedWidth::Side::Left;
constexpr FixedWidth::Side R = FixedWidth::Side::Right;

FixedWidth::Field F(int id, const char* key, const char16_t* label, int start, int width,
                    char16_t fill, FixedWidth::Side side, Content content,
                    const char16_t* constant = nullptr)
{
    return {id, QString::fromLatin1(key), QString::fromUtf16(label), start, width, fill, side,
            content, false, constant ? QString::fromUtf16(constant) : QString()};
}

// Both lines: the date is `dateWidth` characters, every later field follows.
// Numbers that the bank reads as codes (account, date, bank, department) take
// exactly their width in digits; the drawer's account and the check number
// are digits filled with blanks on the right, so they are single-byte text
// here and their digits are checked before a save.
Layout line(const char* name, int dateWidth)
{
    const int d = dateWidth - 7;   // shift of every field after the date
    return {QString::fromLatin1(name), QStringLiteral("bcidta.txt"), 81 + d,
            FixedWidth::Unit::Characters, FixedWidth::TooLong::Refuse, {
        F(FAccount, "account", u"帳號", 1, 12, u' ', L, Content::Digits),
        F(FDueDate, "due date", u"到期日", 13, dateWidth, u' ', L, Content::Digits),
        F(FReserved, "reserved", u"保留欄", 20 + d, 2, u' ', L, Content::Ascii),
        F(FPayBank, "paying bank", u"付款行", 22 + d, 7, u' ', L, Content::Digits),
        F(FDrawerAccount, "drawer's account", u"發票人帳號", 29 + d, 7, u' ', L, Content::Ascii),
        F(FCheckNo, "check number", u"支票號碼", 36 + d, 8, u' ', L, Content::Ascii),
        F(FAmount, "amount", u"支票金額", 44 + d, 10, u'0', R, Content::Digits),
        F(FDept, "department", u"部門別", 54 + d, 1, u' ', L, Content::Digits),
        F(FRemark, "remark", u"其他", 55 + d, 20, u' ', L, Content::Text),
        F(FFiller, "filler", u"空白", 75 + d, 7, u' ', L, Content::Ascii, u"       "),
    }};
}
} // namespace

const Layout& LineLayout()
{
    static const Layout l = line("BcidtaLine", 7);
    return l;
}

const Layout& OldLineLayout()
{
    static const Layout l = line("OldBcidtaLine", 6);
    return l;
}

int Width(Field field)
{
    // Asked for every record of a save: looked up by id, not searched.
    static const FixedWidth::FieldIndex fields{&LineLayout()};
    return fields.width(field);
}

QString AmountValue(const QString& field)
{
    return CollectionFile::LeadingNumber(field);
}

namespace {
// A record's cells, as a list holds them or a table's row in place; a
// column past them is empty.
const QString noCell;
struct Cells {
    const QString* cells;
    qsizetype count;
    const QString& operator[](int c) const { return c < count ? cells[c] : noCell; }
};

// The line a record is written as: the older one when its due date has six
// characters.
const Layout& lineOf(Cells rec)
{
    static const Layout& line = LineLayout();
    static const Layout& old = OldLineLayout();
    static const int oldDate = old.width(FDueDate);
    return rec[DueDate].size() == oldDate ? old : line;
}

// A cell without blanks at either end, as most are, as it stands; else
// trimmed.
QStringView trimmed(QStringView cell)
{
    const auto blank = [](QChar c) { return c == QChar(u' ') || c == QChar(0x3000); };
    if (cell.isEmpty() || (!blank(cell.front()) && !blank(cell.back()))) return cell;
    return FixedWidth::TrimmedView(cell);
}

// The values of a record's fields, for either form of the line: each a view
// of its cell, or of its part the field takes.
auto lineValues(Cells rec)
{
    static const int amountWidth = Width(FAmount);
    return [rec](int id) -> QStringView {
        switch (id) {
        case FAccount: return rec[Account];
        case FDueDate: return rec[DueDate];
        case FReserved: return rec[Reserved];
        case FPayBank: return rec[PayBank];
        case FDrawerAccount: return trimmed(rec[DrawerAccount]);
        case FCheckNo: return trimmed(rec[CheckNo]);
        case FAmount: {
            // Stored without leading zeros; a text that is no number is
            // passed on as it stands, for the field to refuse. (The field
            // takes the same width in both lines.)
            return CollectionFile::NumberForField(rec[Amount], amountWidth);
        }
        case FDept: return rec[Dept];
        case FRemark: return trimmed(rec[Remark]);
        default: return {};
        }
    };
}

Cells cellsOf(const QStringList& rec) { return {rec.constData(), rec.size()}; }
} // namespace

QString RecordLine(const QStringList& rec, QString* badField, QString* why, FixedWidth::Refusal* refusal)
{
    return FixedWidth::BuildLine(lineOf(cellsOf(rec)), lineValues(cellsOf(rec)), badField, why, refusal);
}

bool AppendLine(FixedWidth::ByteLine& line, const QString* cells, qsizetype count, FixedWidth::Refusal* refusal)
{
    const Cells rec{cells, count};
    return FixedWidth::BuildLine(lineOf(rec), line, lineValues(rec), refusal);
}

QStringList ReadLine(const QString& text, int row, const QStringList* previous)
{
    // The fields are found once, not looked up by id for every record.
    static const FixedWidth::FieldIndex current{&LineLayout()};
    static const FixedWidth::FieldIndex old{&OldLineLayout()};
    const FixedWidth::FieldIndex* layout = nullptr;
    if (text.size() == LineLayout().lineWidth) layout = &current;
    else if (text.size() == OldLineLayout().lineWidth) layout = &old;
    if (!layout) return {};
    const auto view = [&](int id) {
        const FixedWidth::Field& f = *layout->field(id);
        return QStringView(text).mid(f.start - 1, f.width);
    };
    PackedRow cells(ColumnCount);
    const bool share = previous && previous->size() == ColumnCount;
    static const QString none;
    const auto take = [&](int column, QStringView v) { cells.set(column, v, share ? (*previous)[column] : none); };
    take(Account, view(FAccount));
    take(DueDate, view(FDueDate));
    take(Reserved, view(FReserved));
    take(PayBank, view(FPayBank));
    take(DrawerAccount, view(FDrawerAccount));
    take(CheckNo, view(FCheckNo));
    cells.set(Amount, CollectionFile::LeadingNumberView(view(FAmount)));
    take(Dept, view(FDept));
    QStringView remark = view(FRemark);
    while (!remark.isEmpty() && (remark.front() == QChar(u' ') || remark.front() == QChar(0x3000)))
        remark = remark.mid(1);
    while (!remark.isEmpty() && (remark.back() == QChar(u' ') || remark.back() == QChar(0x3000)))
        remark.chop(1);
    take(Remark, remark);
    cells.setDecimal(Serial, row);
    return cells.take();
}

} // namespace Bcidta
