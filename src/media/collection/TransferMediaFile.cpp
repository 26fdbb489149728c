#include "media/collection/TransferMediaFile.h"

#include "common/Amounts.h"
#include "common/OwnBank.h"
#include "common/PackedRow.h"
#include "common/TextProcs.h"
#include "common/Validation.h"
#include "media/collection/CollectionFile.h"
#include "media/common/MediaFields.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>

namespace Transfer {

using FixedWidth::Content;
using FixedWidth::Layout;

namespace {
constexpr FixedWidth::Side L = FixedWidth::Side::Left;
constexpr FixedWidth::Side R = FixedWidth::Side::Right;

FixedWidth::Field F(int id, const char* key, const char16_t* label, int start, int width,
                    char16_t fill, FixedWidth::Side side, Content content)
{
    return {id, QString::fromLatin1(key), QString::fromUtf16(label), start, width, fill, side,
            content, false, QString()};
}

} // namespace

const Layout& LineLayout()
{
    // Dates, codes, the serial and the money fields are digits; the type and
    // the currency three letters each.
    static const Layout l{QStringLiteral("TransferLine"), QString(), 120,
                          FixedWidth::Unit::Characters, FixedWidth::TooLong::Refuse, {
        F(FUploadDate, "upload date", u"檔案日期", 1, 8, u' ', L, Content::Digits),
        F(FTxDate, "transaction date", u"交易日期", 9, 8, u' ', L, Content::Digits),
        F(FType, "type", u"類別", 17, 3, u' ', L, Content::Ascii),
        F(FSerial, "serial", u"序號", 20, 7, u'0', R, Content::Digits),
        F(FFromBank, "from-bank", u"轉出銀行", 27, 7, u' ', L, Content::Digits),
        F(FFromAccount, "from-account", u"轉出帳號", 34, 16, u'0', R, Content::Digits),
        F(FCurrency, "currency", u"幣別", 50, 3, u' ', L, Content::Ascii),
        F(FAmountCents, "amount", u"轉出金額", 53, 15, u'0', R, Content::Digits),
        F(FToBank, "to-bank", u"轉入銀行", 68, 7, u' ', L, Content::Digits),
        F(FToAccount, "to-account", u"轉入帳號", 75, 16, u'0', R, Content::Digits),
        F(FRemark, "remark", u"備註", 91, 30, u' ', L, Content::Text),
    }};
    return l;
}

int Width(Field field)
{
    // Asked for every record of a save: looked up by id, not searched.
    static const FixedWidth::FieldIndex fields{&LineLayout()};
    return fields.width(field);
}

std::optional<QString> AdFromRoc(const QString& roc)
{
    if ((roc.size() != 6 && roc.size() != 7) || !IsAsciiDigits(roc)) return std::nullopt;
    const int year = roc.left(roc.size() - 4).toInt() + 1911;
    const QString ad = QStringLiteral("%1").arg(year, 4, 10, QChar(u'0')) + roc.right(4);
    if (!IsDate8(ad)) return std::nullopt;
    return ad;
}

QString RocFromAd(const QString& ad)
{
    if (ad.size() != 8 || !IsAsciiDigits(ad)) return ad;
    return QString::number(ad.left(4).toInt() - 1911) + ad.mid(4);
}

QString TransferLine(const QStringList& rec, const QString& uploadDate, const QString& txDate,
                  QString* badField, FixedWidth::Refusal* refusal)
{
    // A date that is no ROC date is passed on as it stands, for the field to
    // refuse.
    return BuildLineAd(rec, AdFromRoc(uploadDate).value_or(uploadDate),
                       AdFromRoc(txDate).value_or(txDate), badField, refusal);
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

// Room for the amount in cents of any amount its field takes, and a text
// for one longer, made for its field to refuse.
struct CentsRoom {
    char16_t digits[32];
    QString tooLong;
};

// The widths of the zero-filled number fields, looked up once.
struct NumberWidths {
    int serial = Width(FSerial);
    int fromAccount = Width(FFromAccount);
    int toAccount = Width(FToAccount);
};

// The amount field's value: a record's dollars in cents, written into
// `cents`, which outlives the build; a text that is no number as it stands.
QStringView amountCents(const QString& dollars, CentsRoom& cents)
{
    const std::optional<QStringView> number = CollectionFile::DigitsWithoutZeros(dollars);
    if (!number) return dollars;   // no number: the field refuses it
    const qsizetype n = number->size();
    if (n + 2 > qsizetype(std::size(cents.digits))) {
        cents.tooLong = number->toString() + QStringLiteral("00");
        return cents.tooLong;
    }
    std::copy(number->utf16(), number->utf16() + n, cents.digits);
    cents.digits[n] = cents.digits[n + 1] = u'0';
    return QStringView(cents.digits, n + 2);
}

// The values of a record's fields, each a view of its cell, of the part the
// field takes, of the dates given or of the amount in cents.
auto lineValues(Cells rec, const QString& uploadAd, const QString& txAd, QStringView cents)
{
    static const NumberWidths widths;
    return [rec, &uploadAd, &txAd, cents](int id) -> QStringView {
        switch (id) {
        case FUploadDate: return uploadAd;
        case FTxDate: return txAd;
        case FType: return rec[TxType];
        case FSerial: return CollectionFile::NumberForField(rec[Serial], widths.serial);
        case FFromBank: return rec[FromBank];
        case FFromAccount: return CollectionFile::NumberForField(rec[FromAccount], widths.fromAccount);
        case FCurrency: return rec[Currency];
        case FAmountCents: return cents;
        case FToBank: return rec[ToBank];
        case FToAccount: return CollectionFile::NumberForField(rec[ToAccount], widths.toAccount);
        case FRemark: return FixedWidth::TrimmedView(rec[Remark]);
        default: return {};
        }
    };
}

Cells cellsOf(const QStringList& rec) { return {rec.constData(), rec.size()}; }
} // namespace

QString BuildLineAd(const QStringList& rec, const QString& uploadAd, const QString& txAd,
                    QString* badField, FixedWidth::Refusal* refusal)
{
    CentsRoom room;
    const Cells cells = cellsOf(rec);
    return FixedWidth::BuildLine(LineLayout(), lineValues(cells, uploadAd, txAd, amountCents(cells[Amount], room)),
                                 badField, nullptr, refusal);
}

bool AppendLineAd(FixedWidth::ByteLine& line, const QString* cells, qsizetype count, const QString& uploadAd,
                  const QString& txAd, FixedWidth::Refusal* refusal)
{
    CentsRoom room;
    const Cells rec{cells, count};
    return FixedWidth::BuildLine(LineLayout(), line, lineValues(rec, uploadAd, txAd, amountCents(rec[Amount], room)),
                                 refusal);
}

namespace {
// The digits of an account field before the 12 the table keeps are "0" or blank.
bool keepsTwelveDigits(QStringView account)
{
    const QStringView head = account.first(account.size() - 12);
    return std::all_of(head.begin(), head.end(), [](QChar c) { return c == u'0' || c == u' '; });
}
} // namespace

QString OpenRefusal(const QString& text, int n)
{
    if (text.size() < LineLayout().lineWidth) return QString();
    // The fields looked at, found once, not for every line.
    static const std::array<const FixedWidth::Field*, 4> f{LineLayout().field(FAmountCents),
                                                           LineLayout().field(FFromAccount),
                                                           LineLayout().field(FToBank),
                                                           LineLayout().field(FToAccount)};
    const auto field = [&text](const FixedWidth::Field* x) {
        return QStringView(text).sliced(x->start - 1, x->width);
    };
    const char16_t* what = nullptr;
    if (CollectionFile::LeadingNumberValue(field(f[0])) % 100 != 0)
        what = u"金額含有角分";
    else if (!keepsTwelveDigits(field(f[1])))
        what = u"轉出帳號超過12位";
    else if (field(f[2]).startsWith(OwnBankCode) && !keepsTwelveDigits(field(f[3])))
        what = u"轉入帳號超過12位";
    else
        return QString();
    return QStringLiteral("來源檔案，第%1筆的%2，無法開啟").arg(n).arg(QString::fromUtf16(what));
}

QStringList ReadLine(const QString& text, const QStringList* previous)
{
    // Where each field stands, found once, not looked up for every record.
    struct Place {
        qsizetype from, width;
    };
    static const std::array<Place, FRemark + 1> places = [] {
        std::array<Place, FRemark + 1> p{};
        for (int id = FUploadDate; id <= FRemark; ++id) {
            const FixedWidth::Field& f = *LineLayout().field(id);
            p[size_t(id)] = {f.start - 1, f.width};
        }
        return p;
    }();
    static const int lineWidth = LineLayout().lineWidth;
    if (text.size() < lineWidth) return {};
    const auto field = [&](int id) {
        const Place& p = places[size_t(id)];
        return QStringView(text).sliced(p.from, p.width);
    };
    // The value of the leading digits (blanks before them skipped).
    const auto number = [](QStringView v) {
        qint64 n = 0;
        qsizetype i = 0;
        while (i < v.size() && v[i] == QChar(u' ')) ++i;
        for (; i < v.size() && v[i] >= QChar(u'0') && v[i] <= QChar(u'9'); ++i) n = n * 10 + (v[i].unicode() - u'0');
        return n;
    };
    // yyyymmdd back to the ROC year as a plain number, then MMdd.
    const auto roc = [&](int id) {
        const QStringView ad = field(id);
        if (!IsAsciiDigits(ad)) return ad.toString();
        QString out = QString::number(number(ad.left(4)) - 1911);
        out.append(ad.mid(4));
        return out;
    };
    PackedRow cells(ColumnCount);
    const bool share = previous && previous->size() == ColumnCount;
    static const QString none;
    const auto take = [&](int column, QStringView v) { cells.set(column, v, share ? (*previous)[column] : none); };
    // A file's dates are as a rule the same on every line: the previous
    // record's ROC text is shared when it is this line's date.
    const auto date = [&](int column, int id) {
        const QStringView ad = field(id);
        if (share && IsAsciiDigits(ad)) {
            const QString& p = (*previous)[column];
            char year[16];
            const int n = int(std::to_chars(year, year + sizeof year, number(ad.left(4)) - 1911).ptr - year);
            if (p.size() == n + 4 && QStringView(p).right(4) == ad.mid(4)
                && QStringView(p).left(n) == QLatin1StringView(year, n)) {
                cells.setShared(column, p);
                return;
            }
        }
        cells.set(column, roc(id));
    };
    date(UploadDate, FUploadDate);
    date(TxDate, FTxDate);
    take(TxType, field(FType));
    cells.setDecimal(Serial, number(field(FSerial)));
    take(FromBank, field(FFromBank));
    // The table keeps an account's last 12 digits and whole dollars; an open
    // refuses a line that holds more (OpenRefusal) before it comes here.
    take(FromAccount, field(FFromAccount).right(12));
    take(Currency, field(FCurrency));
    cells.setDecimal(Amount, (number(field(FAmountCents)) + 50) / 100);   // to whole dollars, half up
    take(ToBank, field(FToBank));
    const QStringView toAccount = field(FToAccount);
    take(ToAccount, field(FToBank).startsWith(OwnBankCode) ? toAccount.right(12) : toAccount);
    // The remark without its trailing blanks: a remark of blanks is none.
    QStringView remark = field(FRemark);
    while (!remark.isEmpty() && (remark.back() == QChar(u' ') || remark.back() == QChar(0x3000)))
        remark.chop(1);
    take(Remark, remark);
    return cells.take();
}

} // namespace Transfer
