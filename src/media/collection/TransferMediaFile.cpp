#include "media/collection/TransferMediaFile.h"

#include "common/Amounts.h"
#include "common/OwnBank.h"
#include "common/TextProcs.h"
#include "common/Validation.h"
#include "media/collection/CollectionFile.h"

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

QString digitsOrAsIs(const QString& value)
{
    return IsAsciiDigits(value) ? CollectionFile::LeadingNumber(value) : value;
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
    return LineLayout().width(field);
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

QString BuildLine(const QStringList& rec, const QString& uploadDate, const QString& txDate,
                  QString* badField)
{
    const auto col = [&rec](int c) { return c < rec.size() ? rec[c] : QString(); };
    return FixedWidth::BuildLine(LineLayout(), [&](int id) -> QString {
        switch (id) {
        // A date that is no ROC date is passed on as it stands, for the
        // field to refuse.
        case FUploadDate: return AdFromRoc(uploadDate).value_or(uploadDate);
        case FTxDate: return AdFromRoc(txDate).value_or(txDate);
        case FType: return col(TxType);
        case FSerial: return digitsOrAsIs(col(Serial));
        case FFromBank: return col(FromBank);
        case FFromAccount: return digitsOrAsIs(col(FromAccount));
        case FCurrency: return col(Currency);
        case FAmountCents: {
            const QString dollars = col(Amount);
            return IsAsciiDigits(dollars) ? CollectionFile::LeadingNumber(dollars) + QStringLiteral("00")
                                          : dollars;
        }
        case FToBank: return col(ToBank);
        case FToAccount: return digitsOrAsIs(col(ToAccount));
        case FRemark: return TrimText(col(Remark));
        default: return QString();
        }
    }, badField);
}

QStringList ReadLine(const QString& text)
{
    const Layout& layout = LineLayout();
    if (text.size() < layout.lineWidth) return {};
    const auto field = [&](int id) { return FixedWidth::FieldText(layout, text, *layout.field(id)); };
    QStringList rec(ColumnCount);
    rec[UploadDate] = RocFromAd(field(FUploadDate));
    rec[TxDate] = RocFromAd(field(FTxDate));
    rec[TxType] = field(FType);
    rec[Serial] = CollectionFile::LeadingNumber(field(FSerial));
    rec[FromBank] = field(FFromBank);
    rec[FromAccount] = field(FFromAccount).right(12);
    rec[Currency] = field(FCurrency);
    const qint64 cents = CollectionFile::LeadingNumber(field(FAmountCents)).toLongLong();
    rec[Amount] = QString::number((cents + 50) / 100);   // to whole dollars, half up
    rec[ToBank] = field(FToBank);
    const QString toAccount = field(FToAccount);
    rec[ToAccount] = rec[ToBank].startsWith(OwnBankCode) ? toAccount.right(12) : toAccount;
    // The remark without its trailing blanks: a remark of blanks is none.
    QString remark = field(FRemark);
    qsizetype end = remark.size();
    while (end > 0 && (remark[end - 1] == QChar(u' ') || remark[end - 1] == QChar(0x3000))) --end;
    rec[Remark] = remark.left(end);
    return rec;
}

} // namespace Transfer
