/*
 * Lays records out as a flat list of text runs, each stamped with its page and font, then replays
 * that list to the printer. Layout finishes before printing starts, so the page total is known
 * when the first page closes. PrintMediaListing asks for the printer, builds the runs and passes
 * them on; a failure at either stage ends in the error box and false.
 */
#include "media/common/MediaListing.h"

#include "media/common/MediaFields.h"
#include "platform/Dialogs.h"

void MediaListingBuilder::setFont(const QString& name, double pointSize)
{
    font_ = name;
    size_ = pointSize;
}

void MediaListingBuilder::text(int x, int y, const QString& text)
{
    runs_.append(ListingRun{page_, font_, size_, false, x, y, text});
}

void MediaListingBuilder::newPage()
{
    ++page_;
}

QList<ListingRun> BuildMediaListing(const MediaListingDesign& d, int count)
{
    MediaListingBuilder b;
    const int per = d.recordsPerPage > 0 ? d.recordsPerPage : 1;
    // Rounds up: 101 records at 50 a page give (101 + 49) / 50 = 3 pages, and an empty listing
    // still gets one.
    const int pages = count > 0 ? (count + per - 1) / per : 1;
    d.pageHeader(b);
    int slot = 0;
    for (int i = 0; i < count; ++i) {
        // A full page closes only when another record follows, so exactly 50 records at 50 a page
        // close once, below, as the last page.
        if (slot == per) {
            d.closePage(b, slot, b.page(), pages, false);
            b.newPage();
            d.pageHeader(b);
            slot = 0;
        }
        ++slot;
        d.record(b, slot, i);
    }
    d.closePage(b, slot, b.page(), pages, true);
    return b.runs();
}

QString ListingPageFooter(int page, int pages)
{
    return QStringLiteral("(第 %1 頁 共 %2頁)").arg(page).arg(pages);
}

QString PrintListingRuns(const QString& documentName, const std::optional<PrinterChoice>& printer,
                         const QList<ListingRun>& runs, ListingOrientation orientation)
{
    ListingPrinter& p = listingPrinter();
    QString error = p.beginDocument(documentName, printer, orientation);
    if (!error.isEmpty())
        return error;
    int page = 1;
    QString font;
    double size = 0;
    for (const ListingRun& r : runs) {
        // Runs must come in rising page order: pages only move forward, and a skipped number comes
        // out as a blank page.
        while (page < r.page) {
            p.newPage();
            ++page;
            font.clear();     // every page states its fonts again
        }
        if (r.font != font || r.size != size) {
            p.setFont(r.font, r.size, r.bold);
            font = r.font;
            size = r.size;
        }
        p.printText(r.x, r.y, r.text);
    }
    return p.endDocument();
}

bool PrintMediaListing(const QString& documentName, const std::function<MediaListingBuild()>& build)
{
    const std::optional<PrinterChoice> choice = dialogs().printDialog();
    // Cancelling returns before `build` runs.
    if (!choice)
        return false;
    const MediaListingBuild built = build();
    if (const MediaError* e = std::get_if<MediaError>(&built)) {
        ShowMediaError(*e);
        return false;
    }
    return PrintListingAndReport(documentName, choice, std::get<QList<ListingRun>>(built));
}

bool PrintListingAndReport(const QString& documentName, const std::optional<PrinterChoice>& printer,
                           const QList<ListingRun>& runs, ListingOrientation orientation)
{
    const QString error = PrintListingRuns(documentName, printer, runs, orientation);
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
