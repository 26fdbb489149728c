/*
 * Lays the remittance grid out as positioned text runs and sends them to the printer.
 * FSRMListingLines fits one row into two lines, and BuildFSRMListing places them by a running
 * vertical position that starts again at the heading rule on a new page. The same position, as
 * returned by closePage, decides where the count and the totals go. PrintFSRMListing turns an
 * empty grid away before anything is built.
 */
#include "fxremit/FSRMListing.h"

#include "common/TextProcs.h"
#include "fxremit/FSRMEditor.h"
#include "media/common/MediaListing.h"
#include "platform/Dialogs.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int HeadingEnd = 1660;     // the rule under the headings
// The two lines take 360 of the 550, so the next row's first line stands 370 below this row's
// second.
constexpr int RowStep = 550;         // two lines and an empty one
constexpr int LineStep = 180;        // one line of 9 points
constexpr int Left = 600;
constexpr int MaxTotalsLine = 99;

QString right(const QString& v, int n) { return PadField(v, u"R"_s, u" "_s, n); }
QString left(const QString& v, int n) { return PadField(v, u"L"_s, u" "_s, n); }

const QString Rule = QString(126, u'-');

// Cuts `today` by position, so 20240131 prints as 2024, 01 and 31. It leaves the 9-point Ming font
// set, which the rows printed after it rely on; a font change added at the end would alter them
// too.
void pageHeading(MediaListingBuilder& b, const QString& today)
{
    b.setFont(ListingFonts::Kai, 16);
    b.text(2500, 400, u"Korvane商業銀行 智慧型整批外匯匯款內容清單"_s);
    b.setFont(ListingFonts::Kai, 12);
    b.text(2900, 700, u"(此列印清單僅供經辦參考用，不可作為主管覆核之依據)"_s);
    b.text(4100, 1000, u"列印日期：%1 年 %2 月 %3 日"_s.arg(today.left(4), today.mid(4, 2), today.mid(6, 2)));
    b.setFont(ListingFonts::Ming, 9);
    b.text(Left, 1300,
           u"序 號 交易日期 類別   付款人帳號       收款人帳號 收款人戶名                銀行格式 收款銀行名稱"_s
               + QString(29, u' '));
    b.text(Left, 1300 + LineStep,
           u"幣別   金       額   匯款分類 身份別 國家別 發送方式 郵電費 E-MAIL                   匯款附言"_s
               + QString(33, u' '));
    b.text(Left, HeadingEnd, Rule);
}

// Closes a page whose rows end at `running`; returns the position reached.
int closePage(MediaListingBuilder& b, int running)
{
    // On a full page the rows end at 1660 + 20 * 550 = 12660, which puts the rule at 12860 and the
    // page number at 13040.
    running += 200;
    b.text(Left, running, Rule);
    running += 180;
    b.text(Left, running, u"(第 %1 頁 )"_s.arg(b.page()));
    return running;
}

} // namespace

QStringList FSRMListingLines(const GridRecordTable& grid, int row)
{
    auto c = [&grid, row](int column) { return grid.cell(row, column); };
    const QString blanks(7, u' ');
    // The payer account is printed whole when longer than its column.
    const QString payer = TrimText(c(FSRMCol::PayAccount));
    // A payer account of more than 12 characters pushes the rest of the line to the right by the
    // excess.
    const QString line1 = blanks + c(FSRMCol::Seq) + u' ' + c(FSRMCol::TxDate) + u' '
        + right(c(FSRMCol::TxType), 4) + u' '
        + (payer.size() > 12 ? payer : right(payer, 12)) + u' '
        + right(c(FSRMCol::RecAccount), 16) + u' ' + left(c(FSRMCol::RecName), 25) + u' '
        + right(c(FSRMCol::BankType), 6) + u"   "_s + left(c(FSRMCol::BankName), 30);
    const QString line2 = blanks + right(c(FSRMCol::Currency), 3) + u' '
        + right(c(FSRMCol::Amount), 15) + u' ' + right(c(FSRMCol::RemitGroup), 7) + u' '
        + right(c(FSRMCol::IDType).left(1), 5) + u' ' + right(c(FSRMCol::CountryType), 7) + u' '
        + right(c(FSRMCol::SendType).left(1), 7) + u' ' + right(c(FSRMCol::PostType), 6) + u' '
        + left(c(FSRMCol::EMail), 25) + u' ' + left(c(FSRMCol::Memo), 25);
    return {line1, line2};
}

QList<ListingRun> BuildFSRMListing(const GridRecordTable& grid, const QString& totals,
                                   const QString& today)
{
    MediaListingBuilder b;
    pageHeading(b, today);
    int running = HeadingEnd;
    int count = 0;
    // `i` counts from 1 so that the page test below hits after the 20th row; the grid itself is
    // read from 0.
    for (int i = 1; i <= grid.rows(); ++i) {
        const QStringList lines = FSRMListingLines(grid, i - 1);
        b.text(0, running + LineStep, lines[0]);
        b.text(0, running + 2 * LineStep, lines[1]);
        running += RowStep;
        ++count;
        // With exactly 20 rows a second page is headed here, and the totals stand on it without
        // rows above them.
        if (i % FSRMRowsPerPage == 0) {
            closePage(b, running);
            b.newPage();
            pageHeading(b, today);
            running = HeadingEnd;
        }
    }
    running = closePage(b, running);

    b.setFont(ListingFonts::Kai, 10);
    running += 300;
    b.text(Left, running, u"總計筆數：%1 筆"_s.arg(count));
    // Without a blank in the first 99 characters the cut is 0: the first line then holds the
    // caption alone and the second the whole text. There is no third line, however long the rest
    // is.
    if (totals.size() <= MaxTotalsLine) {
        b.text(Left, running + 300, u"總計金額："_s + totals);
    } else {
        // Split after the last blank within the first 99 characters.
        const qsizetype cut = totals.left(MaxTotalsLine).lastIndexOf(u' ') + 1;
        b.text(Left, running + 300, u"總計金額："_s + totals.left(cut));
        b.text(Left, running + 600, QString(10, u' ') + totals.mid(cut));
    }
    return b.runs();
}

bool PrintFSRMListing(const GridRecordTable& grid, const QString& totals, const QString& today)
{
    if (grid.rows() == 0) {
        MsgBox(u"無資料可列印！"_s);
        return false;
    }
    // Built whole before the printer starts, so a failure leaves no job open.
    return PrintListingAndReport(u"智慧型整批外匯匯款內容清單"_s, std::nullopt,
                                 BuildFSRMListing(grid, totals, today));
}
