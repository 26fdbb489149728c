/*
 * Describes the check-collection listing for the shared printing code. BcidtaListingDesign turns
 * the table, the totals and today's date into positions, fixed texts and two callbacks, one
 * drawing a record and one drawing the end block. PrintBcidtaListing collects those inputs from
 * the editor and lets PrintCollectionListing run the job.
 */
#include "media/collection/BcidtaListing.h"

#include "common/Amounts.h"
#include "common/Validation.h"
#include "media/collection/BcidtaEditor.h"

using namespace Bcidta;

namespace {

constexpr int RowX = 800;
// The remark is drawn at its own x, so the width of the department name before it cannot shift it.
constexpr int RemarkX = 8800;

// The header, the rule and the spacing in recordLine are matched by hand and must change together.
const QString ColumnHeader = QStringLiteral(
    "序號      帳   號       到期日   付款行   發票人帳號  支票號碼     支票金額    部門別           其他");
const QString Rule = QStringLiteral(
    "----  ---------------  --------  -------  ----------  --------  -------------  ------   --------------------");

QString departmentText(const QString& code)
{
    // The two-character names take a blank before them to stand under the
    // three-character one.
    const QString name = BcidtaEditor::departmentName(code);
    return name.size() == 2 ? QStringLiteral(" ") + name : name;
}

QString recordLine(const QStringList& rec)
{
    const QString two(2, QChar(u' '));
    // Serial 7 prints as 0007, and a longer number is not cut. The drawer's account takes 3
    // blanks, 7 characters and 4 blanks, the same 14 positions as the rule's 2 blanks, 10 dashes
    // and 2 blanks, so later columns still line up.
    return rec[Serial].rightJustified(4, QChar(u'0')) + two + FormatAccount(rec[Account]) + two
        + FormatRocDate(rec[DueDate]) + two + rec[PayBank] + QString(3, QChar(u' '))
        + ListingField(rec[DrawerAccount], 7, false) + QString(4, QChar(u' '))
        + ListingField(rec[CheckNo], 8, true) + two + ListingField(FormatAmount(rec[Amount]), 13, true)
        + two + departmentText(rec[Dept]);
}

} // namespace

CollectionListingDesign BcidtaListingDesign(const BcidtaListingInput& in)
{
    CollectionListingDesign d;
    d.title = BcidtaListingTitle;
    d.dateX = 3300;
    // The date is cut by position: 1130507 gives 113, 05 and 07.
    d.dateLine = QStringLiteral("列印日期：") + in.todayRoc.mid(0, 3) + QStringLiteral(" 年 ")
        + in.todayRoc.mid(3, 2) + QStringLiteral(" 月 ") + in.todayRoc.mid(5, 2) + QStringLiteral(" 日");
    d.rowX = RowX;
    d.columnHeader = ColumnHeader;
    d.headerRule = Rule;
    d.pageEndRule = Rule;
    d.footerX = RowX;
    // nextSerial is one past the last record, so 1 means an empty listing.
    d.recordCount = in.nextSerial - 1;
    const MediaRecordTable* table = in.table;
    // The callback keeps just the table's pointer, so the table must outlive the design. index
    // counts from 0 and table rows from 1.
    d.record = [table](MediaListingBuilder& b, int y, int index) {
        const QStringList rec = table->row(index + 1);
        b.text(RowX, y, recordLine(rec));
        b.text(RemarkX, y, rec[Remark]);
    };
    // Copied so that the end callback owns its texts and does not depend on the input struct still
    // existing.
    const QString count = in.count;
    const QString amountSum = in.amountSum;
    d.end = [count, amountSum](MediaListingBuilder& b, int y, const QString& footer) {
        b.setFont(ListingFonts::Ming, 9);
        // 108 dashes equal the length of Rule.
        b.text(RowX, y + 180, QString(108, QChar(u'-')));
        b.text(RowX, y + 360, footer);
        b.setFont(ListingFonts::Kai, 12);
        b.text(RowX, y + 660, QStringLiteral("金額合計：") + amountSum + QStringLiteral("元"));
        b.text(RowX, y + 1110, QStringLiteral("筆數：") + count + QStringLiteral(" 筆"));
    };
    return d;
}

bool PrintBcidtaListing(BcidtaEditor& editor, const QString& todayRoc)
{
    // The design is built inside the callback, so the count and the sum are read when the shared
    // code asks for them.
    return PrintCollectionListing(editor, [&editor, &todayRoc] {
        BcidtaListingInput in;
        in.table = &editor.m_RecData;
        in.nextSerial = editor.m_NextSerial;
        in.todayRoc = todayRoc;
        in.count = editor.lblCount();
        in.amountSum = editor.lblAmountSum();
        return BcidtaListingDesign(in);
    });
}
