/*
 * Turns the records of a transfer editor into a printed list. PrintTransferListing gathers the
 * table, the next serial and the totals, and TransferListingDesign makes of them texts, positions
 * and two callbacks, one for a record line and one for the closing block. The callbacks outlive
 * the call that creates them, so the table they point to must stay alive until printing ends.
 */
#include "media/collection/TransferListing.h"

#include "common/Amounts.h"

using namespace Transfer;

namespace {

constexpr int RowX = 600;

const QString ColumnHeader = QStringLiteral(
    "序號 類別   轉出帳號   幣別    金   額    轉入行    轉 入 帳 號      備    註");
// The dash runs of 4, 4, 12, 4, 13, 7, 16 and 32 plus seven gaps make 99, the length of the dash
// lines below; a changed column width has to be carried through recordLine and all of them.
const QString Rule = QStringLiteral(
    "---- ---- ------------ ---- ------------- ------- ---------------- --------------------------------");

// A three-character type or currency takes two blanks, one to fill its four-dash column and one as
// the gap. Serial 7 prints as 0007; one of five digits is not cut and pushes the rest right.
QString recordLine(const QStringList& rec)
{
    const QString one(1, QChar(u' '));
    const QString two(2, QChar(u' '));
    return rec[Serial].rightJustified(4, QChar(u'0')) + one + rec[TxType] + two + rec[FromAccount] + one
        + rec[Currency] + two + ListingField(FormatAmount(rec[Amount]), 13, true) + one + rec[ToBank]
        + one + ListingField(rec[ToAccount], 16, false) + one + rec[Remark] + one;
}

} // namespace

// 1130205 splits into 113, 02 and 05, and 990205 into 99, 02 and 05.
QString TransferListingDate(const QString& roc)
{
    // A date box edited to fewer than four characters gives what it has as
    // the day rather than parts cut from nothing.
    const qsizetype yearLength = roc.size() >= 4 ? roc.size() - 4 : 0;
    const QString rest = roc.mid(yearLength);
    return roc.left(yearLength) + QStringLiteral(" 年 ") + rest.left(rest.size() - 2)
        + QStringLiteral(" 月 ") + rest.right(std::min<qsizetype>(2, rest.size())) + QStringLiteral(" 日");
}

CollectionListingDesign TransferListingDesign(const TransferListingInput& in)
{
    CollectionListingDesign d;
    d.title = TransferListingTitle;
    d.dateX = 1500;
    d.dateLine = QStringLiteral("檔案上傳日期：") + TransferListingDate(in.table->cell(1, UploadDate))
        + QStringLiteral("   預定交易日期：") + TransferListingDate(in.table->cell(1, TxDate));
    d.rowX = RowX;
    d.columnHeader = ColumnHeader;
    d.headerRule = Rule;
    d.pageEndRule = QString(99, QChar(u'-'));
    d.footerX = 1600;
    // Records are numbered from 1, so a next serial of 4 means three records and 1 means none.
    d.recordCount = in.nextSerial - 1;
    const MediaRecordTable* table = in.table;
    d.record = [table](MediaListingBuilder& b, int y, int index) {
        b.text(RowX, y, recordLine(table->row(index + 1)));
    };
    // Copied because the caller's input is a local that is gone when the callback runs.
    const TransferListingInput totals = in;
    d.end = [totals](MediaListingBuilder& b, int y, const QString& footer) {
        b.setFont(ListingFonts::Ming, 9);
        b.text(RowX, y + 180, QString(99, QChar(u'-')));
        b.text(1600, y + 360, footer);
        const QString captions[] = {QStringLiteral("約定戶轉帳(TRN)："), QStringLiteral("非約定戶轉帳(SPU)："),
                                    QStringLiteral("代收款項(WPY)：")};
        // Captions go by the order of TransferEditor::Type, so a new type needs its caption at the
        // same index.
        for (int t = 0; t < TransferEditor::TypeCount; ++t)
            b.text(RowX, y + 660 + 200 * t,
                   captions[t] + ListingField(totals.typeCounts[t], 2, true) + QStringLiteral(" 筆 ")
                       + ListingField(totals.typeAmounts[t], 13, true) + QStringLiteral(" 元"));
        b.setFont(ListingFonts::Kai, 12);
        b.text(4500, y + 660, QStringLiteral("總筆數：") + totals.count + QStringLiteral(" 筆   總金額：")
                                  + totals.amountSum + QStringLiteral(" 元"));
    };
    return d;
}

bool PrintTransferListing(TransferEditor& editor)
{
    return PrintCollectionListing(editor, [&editor] {
        TransferListingInput in;
        in.table = &editor.m_RecData;
        in.nextSerial = editor.m_NextSerial;
        in.count = editor.lblCount();
        in.amountSum = editor.lblAmountSum();
        for (int t = 0; t < TransferEditor::TypeCount; ++t) {
            in.typeCounts[t] = editor.typeCount(TransferEditor::Type(t));
            in.typeAmounts[t] = editor.typeAmount(TransferEditor::Type(t));
        }
        return TransferListingDesign(in);
    });
}
