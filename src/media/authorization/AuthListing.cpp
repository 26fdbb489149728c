/*
 * Lays out the authorization listing and sends it to print. PrintAuthListing turns away an empty
 * table, then gives PrintMediaListing a callback that runs BuildAuthListing. That one fills a
 * MediaListingDesign with drawing callbacks for the page head, a record and the page's close,
 * which share values worked out beforehand; rowText composes the text of one record.
 */
#include "media/authorization/AuthListing.h"

#include "common/Amounts.h"
#include "common/TextProcs.h"
#include "media/authorization/AuthFileLayout.h"
#include "media/authorization/AuthRecord.h"
#include "platform/Big5Text.h"
#include "platform/Dialogs.h"

using namespace Auth;

namespace {

const QString ColumnHeads = QStringLiteral(
    " 序號     委繳戶帳號     委繳戶統一編號        用戶號碼          交易類型 ");
const QString HeadRule = QStringLiteral(
    "------  ---------------  --------------  --------------------   ----------");
constexpr int PageRule = 74;       // dashes closing a page
// Covers the twenty dashes of the heading rule, the three blanks after them and three more, so the
// type, four bytes wide, sits centred under its ten dashes.
constexpr int UserNoBytes = 26;    // the user number's column, in Big5 bytes

QString rowText(int k, const QStringList& rec)
{
    QString userNo = TrimText(rec[UserNo]);
    // Counted in bytes because a Chinese character takes two columns: three of them make 6 bytes
    // and gain 20 blanks.
    const int bytes = Big5::byteLength(userNo);
    // A longer value is printed whole: the type then moves right, rather
    // than the user number losing characters.
    if (bytes < UserNoBytes) userNo += QString(UserNoBytes - bytes, QChar(u' '));
    QString type;
    if (rec[TxnType].startsWith(QLatin1Char('A'))) type = QStringLiteral("新增");
    else if (rec[TxnType].startsWith(QLatin1Char('C'))) type = QStringLiteral("註銷");
    return QStringLiteral("%1").arg(k, 6, 10, QChar(u'0')) + QStringLiteral("  ")
        + FormatAccount(rec[Account]) + QStringLiteral("  ")
        + PadField(rec[PayerId], QStringLiteral("L"), QStringLiteral(" "), 10)
        + QString(6, QChar(u' ')) + userNo + type;
}

} // namespace

QList<ListingRun> BuildAuthListing(const AuthListingInput& in)
{
    // Records are numbered from 1 and nextSerial is the number the next one would take, so 4 means
    // three records.
    const int n = in.nextSerial - 1;
    const QString fileValues = QStringLiteral("交易日期：") + in.date.mid(0, 4) + QStringLiteral("年")
        + in.date.mid(4, 2) + QStringLiteral("月") + in.date.mid(6, 2) + QStringLiteral("日")
        + QStringLiteral("  委託單位統編:") + TrimText(in.entrustId)
        + QStringLiteral("  交易代號:") + AuthTxItemCode(in.txItem)
        + QStringLiteral("  檔案批號:") + AuthFormatBatchNo(in.batchNo);

    // The callbacks below hold references to the input, the count and fileValues, so the design
    // must not outlive this call.
    MediaListingDesign d;
    d.recordsPerPage = 50;
    d.pageHeader = [&](MediaListingBuilder& b) {
        b.setFont(ListingFonts::Kai, 16);
        b.text(2400, 600, AuthListingTitle);
        b.setFont(ListingFonts::Kai, 12);
        b.text(3300, 1200, QStringLiteral("列印日期：") + in.today.mid(0, 4) + QStringLiteral(" 年 ")
                               + in.today.mid(4, 2) + QStringLiteral(" 月 ") + in.today.mid(6, 2)
                               + QStringLiteral(" 日"));
        b.text(400, 1600, fileValues);
        b.setFont(ListingFonts::Ming, 12);
        b.text(400, 2000, ColumnHeads);
        b.text(400, 2180, HeadRule);
    };
    d.record = [&](MediaListingBuilder& b, int slot, int index) {
        // The index counts from 0 and table rows from 1, hence the + 1; slot 3 is drawn at 2180 +
        // 780 = 2960.
        b.text(400, 2180 + 260 * slot, rowText(index + 1, in.table->row(index + 1)));
    };
    d.closePage = [&](MediaListingBuilder& b, int lastSlot, int page, int pages, bool last) {
        const int y = 2180 + 260 * lastSlot;
        b.setFont(ListingFonts::Ming, 12);
        b.text(400, y + 180, QString(PageRule, QChar(u'-')));
        b.text(400, y + 360, ListingPageFooter(page, pages));
        if (!last) return;
        b.setFont(ListingFonts::Kai, 12);
        b.text(400, y + 660, QStringLiteral("筆數： %1 筆 ").arg(n));
        b.text(400, y + 1260, QStringLiteral("請蓋取款憑證印鑑/報表專用印鑑："));
    };
    return BuildMediaListing(d, n);
}

bool PrintAuthListing(const AuthListingInput& input)
{
    if (input.nextSerial <= 1) {
        MsgBox(MediaListingTexts::NothingToPrint);
        return false;
    }
    return PrintMediaListing(AuthListingTitle, [&]() -> MediaListingBuild { return BuildAuthListing(input); });
}
