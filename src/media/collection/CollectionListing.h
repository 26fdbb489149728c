#pragma once
// The one listing design of the check-collection and batch transfer
// editors. Every page: the title (標楷體 16), a date line (標楷體 12), the
// column header and a dash line (細明體 9), then up to 50 record lines 200
// twips apart (細明體 9). A page that more records follow ends with a dash
// line and its footer "(第 n 頁 共 m頁)"; after the last record comes the
// listing's own end, which carries the last footer and the totals.
//
// The print command refreshes the table first (the marked records are
// dropped and the rest renumbered whatever follows), so nothing marked is
// ever printed or counted.

#include "media/common/MediaListing.h"

#include <functional>

class MediaRecordEditor;

struct CollectionListingDesign {
    QString title;
    int dateX = 0;
    QString dateLine;
    int rowX = 0;              // column header, dash lines and records
    QString columnHeader;
    QString headerRule;
    QString pageEndRule;       // closes every page that is not the last
    int footerX = 0;
    int recordCount = 0;
    // Record `index` (0-based, in table order) at (rowX, y), in 細明體 9.
    std::function<void(MediaListingBuilder&, int y, int index)> record;
    // The end of the listing; `y` is the last record's Y, `footer` the last
    // page's footer.
    std::function<void(MediaListingBuilder&, int y, const QString& footer)> end;
};

namespace CollectionListingY {
inline constexpr int Title = 600;
inline constexpr int DateLine = 1200;
inline constexpr int ColumnHeader = 1600;
inline constexpr int HeaderRule = 1780;
inline constexpr int RecordStep = 200;     // record r of a page: HeaderRule + r * RecordStep
inline constexpr int Rule = 180;           // below the last record of a page
inline constexpr int Footer = 360;
}

inline constexpr int CollectionTitleX = 2400;

// The runs of the whole listing.
QList<ListingRun> BuildCollectionListing(const CollectionListingDesign& design);

// 列印: 重新整理, "沒有資料可列印！" for an empty table, the print dialog, the
// listing `design` gives for the refreshed table, "列印完畢！". True when
// printed.
bool PrintCollectionListing(MediaRecordEditor& editor,
                            const std::function<CollectionListingDesign()>& design);

// A value in `width` characters, filled with blanks on the left (right:
// false, on the right); a longer value is kept whole.
QString ListingField(const QString& value, int width, bool right);
