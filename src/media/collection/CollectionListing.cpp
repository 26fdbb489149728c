/*
 * Lays out and prints a listing whose texts, record drawing and ending come from a design. The
 * shared listing builder is given three callbacks, for a page's header, a record and a page's end,
 * and they draw with the design's parts. Printing refreshes the editor's table before it asks for
 * the design.
 */
#include "media/collection/CollectionListing.h"

#include "media/common/MediaRecordEditor.h"
#include "platform/Dialogs.h"

QString ListingField(const QString& value, int width, bool right)
{
    return right ? value.rightJustified(width, QChar(u' ')) : value.leftJustified(width, QChar(u' '));
}

QList<ListingRun> BuildCollectionListing(const CollectionListingDesign& d)
{
    using namespace CollectionListingY;
    // Slot 3 lies at 1780 + 200 * 3 = 2380.
    const auto yOf = [](int slot) { return HeaderRule + RecordStep * slot; };
    MediaListingDesign m;
    m.recordsPerPage = 50;
    m.pageHeader = [&](MediaListingBuilder& b) {
        b.setFont(ListingFonts::Kai, 16);
        b.text(CollectionTitleX, Title, d.title);
        b.setFont(ListingFonts::Kai, 12);
        b.text(d.dateX, DateLine, d.dateLine);
        b.setFont(ListingFonts::Ming, 9);
        b.text(d.rowX, ColumnHeader, d.columnHeader);
        b.text(d.rowX, HeaderRule, d.headerRule);
    };
    m.record = [&](MediaListingBuilder& b, int slot, int index) {
        b.setFont(ListingFonts::Ming, 9);
        d.record(b, yOf(slot), index);
    };
    m.closePage = [&](MediaListingBuilder& b, int lastSlot, int page, int pages, bool last) {
        const int y = yOf(lastSlot);
        // The design's own end replaces the rule and footer drawn below, so it has to place the
        // footer it is handed.
        if (last) {
            d.end(b, y, ListingPageFooter(page, pages));
            return;
        }
        b.setFont(ListingFonts::Ming, 9);
        b.text(d.rowX, y + Rule, d.pageEndRule);
        b.text(d.footerX, y + Footer, ListingPageFooter(page, pages));
    };
    return BuildMediaListing(m, d.recordCount);
}

bool PrintCollectionListing(MediaRecordEditor& editor,
                            const std::function<CollectionListingDesign()>& design)
{
    editor.cmdRefresh_Click();
    // The next serial is 1 when the table holds no record.
    if (editor.m_NextSerial <= 1) {
        MsgBox(MediaListingTexts::NothingToPrint);
        return false;
    }
    // Made only now, so that its record count is that of the refreshed table.
    const CollectionListingDesign d = design();
    return PrintMediaListing(d.title, [&d]() -> MediaListingBuild { return BuildCollectionListing(d); });
}
