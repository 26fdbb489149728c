#include "smartremit/SRMListing.h"

#include "common/TextProcs.h"
#include "media/common/MediaError.h"
#include "media/common/MediaListing.h"
#include "payees/GridRecordTable.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace {

constexpr int RowsPerPage = 50;
constexpr int LineHeight = 180;   // twips
constexpr int HeadEnd = 1480;     // the rule under the column heading
// The rows reach 備註 past the width of an A4 sheet upright, so the listing
// stands across the sheet. A page's rows then end no lower than fifty
// one-line rows do, which leaves room below for the rule, the footer and
// the totals: a page with many two-line names ends early.
constexpr int LowestRow = HeadEnd + RowsPerPage * LineHeight;

const QString Heading = u"序 號 交易日期 統編/身份證號     扣款帳號 收款人名稱                收款行代號      收款人帳號      金  額  手續費  備註      "_s;
const QString Rule = QString(126, u'-');

QString footer(int page)
{
    return u"(第 "_s + QString::number(page) + u" 頁 )"_s;
}

QString dateLine(const QDate& d)
{
    return u"列印日期："_s + d.toString(u"yyyy"_s) + u" 年 "_s + d.toString(u"MM"_s) + u" 月 "_s
        + d.toString(u"dd"_s) + u" 日"_s;
}

void head(MediaListingBuilder& b, const QDate& today, bool first)
{
    b.setFont(ListingFonts::Kai, 16);
    b.text(3000, first ? 400 : 500, SRMListingTexts::Title);
    b.setFont(ListingFonts::Kai, 12);
    if (first) {
        b.text(2900, 700, u"(此列印清單僅供經辦參考用，不可作為主管覆核之依據)"_s);
        b.text(4100, 1000, dateLine(today));
    } else {
        b.text(4500, 900, dateLine(today));
    }
    b.setFont(ListingFonts::Ming, 9);
    b.text(600, 1300, Heading);
    b.text(600, HeadEnd, Rule);
}

// A payer account right-justified in 14 characters; a longer one whole.
QString rightNoCut(const QString& value, int width)
{
    return value.size() >= width ? value : QString(width - value.size(), u' ') + value;
}

} // namespace

QList<ListingRun> BuildSRMListing(const GridRecordTable& grid, const QDate& today)
{
    MediaListingBuilder b;
    head(b, today, true);
    int y = HeadEnd;
    int onPage = 0;
    int count = 0;
    qint64 total = 0;
    // The page's rule and footer, then a new page under its heading.
    const auto nextPage = [&] {
        b.text(600, y + 200, Rule);
        b.text(600, y + 380, footer(b.page()));
        b.newPage();
        head(b, today, false);
        y = HeadEnd;
        onPage = 0;
    };
    for (int r = 0; r < grid.rows(); ++r) {
        auto cell = [&](int c) { return grid.cell(r, c); };
        const QString name = TrimText(cell(8));
        const int lines = name.size() > 13 ? 2 : 1;
        if (onPage > 0 && y + lines * LineHeight > LowestRow)
            nextPage();
        const QString line = u"       "_s + cell(1) + u' ' + cell(2) + u"  "_s
            + PadField(cell(7), u"L"_s, u" "_s, 10) + u' ' + rightNoCut(cell(4), 14) + u' '
            + PadField(cell(8), u"L"_s, u"　"_s, 13) + cell(10) + u"   "_s
            + PadField(cell(9), u"R"_s, u" "_s, 16) + PadField(cell(11), u"R"_s, u" "_s, 12)
            + u"  "_s + cell(12) + u"  "_s + cell(15);
        y += LineHeight;
        b.text(0, y, line);
        if (lines == 2) {
            y += LineHeight;
            b.text(0, y, QString(49, u' ') + name.mid(13));
        }
        total += TrimText(cell(11)).toLongLong();   // the grid holds digits only
        ++count;
        ++onPage;
        if (onPage == RowsPerPage)
            nextPage();
    }
    b.text(600, y + 200, Rule);
    b.text(600, y + 380, footer(b.page()));
    b.setFont(ListingFonts::Kai, 12);
    b.text(600, y + 680, u"    總計筆數："_s + QString::number(count) + u" 筆"_s);
    b.text(600, y + 980, u"    總計金額："_s + QLocale(QLocale::English).toString(total) + u"元"_s);
    return b.runs();
}

bool SRMListing(const GridRecordTable& grid)
{
    if (grid.rows() == 0) {
        MsgBox(SRMListingTexts::NothingToPrint);
        return false;
    }
    const QString error = PrintListingRuns(SRMListingTexts::Title, std::nullopt,
                                           BuildSRMListing(grid, Clock::today()),
                                           ListingOrientation::Landscape);
    if (!error.isEmpty()) {
        ShowMediaError({MediaErrorNumber::PrinterError, MediaErrorSource, error});
        return false;
    }
    MsgBox(MediaListingTexts::Printed);
    const QString note = listingPrinter().notice();
    if (!note.isEmpty())
        MsgBox(note);
    return true;
}
