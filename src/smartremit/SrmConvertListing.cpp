/*
 * Lays out the printed listings of the two conversions as positioned text runs, from the rows that
 * ConvertToObt and ConvertToRm return. Each listing draws a heading, steps down the page one row
 * at a time while summing the amounts from the row texts, and closes the page after RowsPerPage
 * rows. The totals follow the footer of the last page. The builder keeps the current font and page
 * between calls, so the order of the drawing calls matters.
 */
#include "smartremit/SrmConvertListing.h"

#include "common/Amounts.h"
#include "common/TextProcs.h"
#include "media/common/MediaListing.h"

namespace SrmConvertListing {

namespace {

using namespace Qt::StringLiterals;

const QString Rule = QString(120, u'-');

QString blanks(int n)
{
    return QString(n, u' ');
}

// Month and day have two digits: "列印日期：2024 年 03 月 05 日".
QString printDate(const QDate& today)
{
    return u"列印日期："_s + today.toString(u"yyyy"_s) + u" 年 "_s + today.toString(u"MM"_s) + u" 月 "_s
        + today.toString(u"dd"_s) + u" 日"_s;
}

// "#,##0" right-aligned in `width` characters.
QString amountColumn(const QString& amount, int width)
{
    // The width is a minimum: a longer amount is printed whole and pushes the columns after it to
    // the right.
    return FormatAmount(TrimText(amount)).rightJustified(width, u' ');
}

// Leaves the 12-point Kai font set; RmListing's heading draws the bank and date lines with it
// before it changes the font.
void title(MediaListingBuilder& b, const QString& text, const QDate& today)
{
    b.setFont(ListingFonts::Kai, 16);
    b.text(3000, 500, text);
    b.setFont(ListingFonts::Kai, 12);
    b.text(4500, 900, printDate(today));
}

// `y` is the position of the last row. Call it before newPage, so that the rule, the footer and
// its page number belong to the page being closed.
void closePage(MediaListingBuilder& b, int y)
{
    b.setFont(ListingFonts::Ming, 9);
    b.text(600, y + 200, Rule);
    b.text(600, y + 380, PageFooter(b.page()));
}

} // namespace

QString PageFooter(int page)
{
    return u"(第 "_s + QString::number(page) + u" 頁 )"_s;
}

QList<ListingRun> ObtListing(const QList<QStringList>& rows, const QDate& today)
{
    static const QString heading =
        u"  序  號      戶    名               帳    號          處理日期    借貸金額       借貸別     "_s;
    MediaListingBuilder b;
    auto head = [&] {
        title(b, u"Korvane商業銀行 整批借貸製成磁片內容清單"_s, today);
        b.setFont(ListingFonts::Ming, 9);
        b.text(600, 1300, heading);
        b.text(600, 1480, Rule);
    };
    head();
    // The position of the heading's rule; the first row comes 180 below it, at 1660.
    int y = 1480;
    qint64 totalCents = 0;
    for (int j = 1; j <= rows.size(); ++j) {
        const QStringList& r = rows[j - 1];
        y += 180;
        // Columns are spaced by blanks within one string, so a changed width here has to be
        // matched in the heading. `value` gives an empty text for a missing column.
        b.text(0, y, blanks(7) + r.value(0) + blanks(7) + PadField(r.value(1), u"L"_s, u"　"_s, 11) + u' '
                         + PadField(r.value(2), u"L"_s, u" "_s, 16) + blanks(2) + r.value(3) + blanks(4)
                         + amountColumn(r.value(4), 11) + blanks(4) + r.value(5));
        totalCents += AmountValueCents(TrimText(r.value(4)));
        // Also true when the last row fills the page: exactly RowsPerPage rows give a second page
        // with just the heading, footer and totals.
        if (j % RowsPerPage == 0) {
            closePage(b, y);
            b.newPage();
            head();
            y = 1480;
        }
    }
    // Without rows this closes the page right under the heading, and the totals show zero.
    closePage(b, y);
    b.setFont(ListingFonts::Kai, 12);
    b.text(600, y + 680, u"    總計筆數："_s + QString::number(rows.size()) + u" 筆"_s);
    b.text(600, y + 980, u"    總計金額："_s + FormatCentsThousands(totalCents) + u"元"_s);
    return b.runs();
}

QList<ListingRun> RmListing(const QList<QStringList>& rows, const QString& payBankName,
                            const QString& batchDate, const QDate& today)
{
    // The two headings differ only in the blanks between their titles.
    static const QString firstHeading = blanks(2) + u"廠商(領款人)名稱"_s + blanks(11) + u"解款行庫名稱"_s
        + blanks(14) + u"存入帳號"_s + blanks(10) + u"匯款金額"_s + blanks(3) + u"手續費"_s + blanks(7)
        + u"備"_s + blanks(2) + u"註"_s + blanks(5);
    static const QString furtherHeading = blanks(2) + u"廠商(領款人)名稱"_s + blanks(10) + u"解款行庫名稱"_s
        + blanks(12) + u"存入帳號"_s + blanks(10) + u"匯款金額"_s + blanks(7) + u"手續費"_s + blanks(7)
        + u"備"_s + blanks(2) + u"註"_s + blanks(5);
    MediaListingBuilder b;
    // Every page carries the whole heading block in the same places, so the
    // print date and the payer bank never fall on one another.
    auto head = [&](const QString& columns) {
        // Must come first: it sets the font for the two lines below it.
        title(b, u"Korvane商業銀行 整批匯款製成磁片內容清單"_s, today);
        b.text(4500, 1200, u"轉出行庫名稱:"_s + payBankName);
        b.text(4500, 1500, u"(匯款付款日期:"_s + batchDate + u")"_s);
        b.setFont(ListingFonts::Ming, 9);
        b.text(600, 1900, columns);
        b.text(600, 2080, Rule);
    };
    head(firstHeading);
    int y = 2080;
    qint64 amountCents = 0;
    qint64 feeCents = 0;
    for (int i = 1; i <= rows.size(); ++i) {
        const QStringList& r = rows[i - 1];
        y += 180;
        b.text(0, y, blanks(8) + PadField(r.value(0), u"L"_s, u"　"_s, 13) + u' '
                         + PadField(r.value(1), u"L"_s, u"　"_s, 13) + u' '
                         + PadField(r.value(2), u"L"_s, u" "_s, 16) + amountColumn(r.value(3), 11) + blanks(2)
                         + PadField(r.value(4), u"L"_s, u" "_s, 10) + u' ' + r.value(5));
        // These are net amounts, so deducted fees are not in this sum; together with the fee sum
        // it makes the total that ConvertToRm gives the trailer.
        amountCents += AmountValueCents(TrimText(r.value(3)));
        const QString feeText = TrimText(r.value(4));
        const qsizetype blank = feeText.indexOf(u' ');
        // From "內扣 30" the part after the blank, "30", is added. A fee text without a blank adds
        // nothing.
        if (blank >= 0) feeCents += AmountValueCents(TrimText(feeText.mid(blank + 1)));
        if (i % RowsPerPage == 0) {
            closePage(b, y);
            b.newPage();
            head(furtherHeading);
            // Back to the rule of the taller heading, 600 lower than in ObtListing.
            y = 2080;
        }
    }
    closePage(b, y);
    b.setFont(ListingFonts::Kai, 12);
    b.text(600, y + 680, u"    總計筆數："_s + QString::number(rows.size()) + u" 筆"_s);
    b.text(600, y + 980, u"    總計匯款金額："_s + FormatCentsThousands(amountCents) + u"元"_s
                             + u"      總計匯款手續費："_s + FormatCentsThousands(feeCents) + u"元"_s);
    return b.runs();
}

} // namespace SrmConvertListing
