#pragma once
// The printed listings of the media editors: pages built in memory as text
// runs placed in twips (so they can be read without paper), then sent through
// ListingPrinter to the printer chosen in the print dialog. A listing design
// supplies its page header, its record lines and its page closing; the
// builder numbers the pages and splits the records over them.

#include "media/common/MediaError.h"
#include "platform/ListingPrinter.h"

#include <QList>
#include <QString>
#include <functional>
#include <variant>

namespace ListingFonts {
inline const QString Kai = QStringLiteral("標楷體");    // titles
inline const QString Ming = QStringLiteral("細明體");   // rows
}

class MediaListingBuilder {
public:
    void setFont(const QString& name, double pointSize);
    void text(int xTwips, int yTwips, const QString& text);
    void newPage();
    int page() const { return page_; }
    const QList<ListingRun>& runs() const { return runs_; }

private:
    QList<ListingRun> runs_;
    int page_ = 1;
    QString font_ = ListingFonts::Ming;
    double size_ = 12;
};

struct MediaListingDesign {
    int recordsPerPage = 50;
    // Everything above the first record of every page.
    std::function<void(MediaListingBuilder&)> pageHeader;
    // Record `index` (0-based, in listing order) on place `slot` (1-based) of its page.
    std::function<void(MediaListingBuilder&, int slot, int index)> record;
    // Closes a page whose last record stands on place `lastSlot` (0 when the
    // page holds none); `lastPage` adds the totals and the seal line.
    std::function<void(MediaListingBuilder&, int lastSlot, int page, int pages, bool lastPage)> closePage;
};

// Lays `count` records out over pages of the design (at least one page).
QList<ListingRun> BuildMediaListing(const MediaListingDesign& design, int count);

// "(第 " & page & " 頁 共 " & pages & "頁)"
QString ListingPageFooter(int page, int pages);

// Sends the runs, page by page, to the printer chosen, on pages that stand
// as `orientation` says. Empty, or the reason it could not print.
QString PrintListingRuns(const QString& documentName, const std::optional<PrinterChoice>& printer,
                         const QList<ListingRun>& runs,
                         ListingOrientation orientation = ListingOrientation::Portrait);

// The end of every media editor's print command: the print dialog
// (cancelling ends silently), the listing built by `build` (a failure shows
// the error box), printing, and "列印完畢！". True when printed.
using MediaListingBuild = std::variant<QList<ListingRun>, MediaError>;
bool PrintMediaListing(const QString& documentName, const std::function<MediaListingBuild()>& build);

// Prints built runs on `printer` (nullopt: the default printer, no dialog),
// on pages that stand as `orientation` says, and reports: the error box on a
// failure, else "列印完畢！" and the printer's notice. True when printed.
bool PrintListingAndReport(const QString& documentName, const std::optional<PrinterChoice>& printer,
                           const QList<ListingRun>& runs,
                           ListingOrientation orientation = ListingOrientation::Portrait);

namespace MediaListingTexts {
inline const QString NothingToPrint = QStringLiteral("沒有資料可列印！");
inline const QString Printed = QStringLiteral("列印完畢！");
}

namespace MediaErrorNumber {
inline constexpr int PrinterError = 482;
}
