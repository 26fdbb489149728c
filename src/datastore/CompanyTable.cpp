/*
 * Holds the company rows in memory and applies add, change and delete to them. load() fills the
 * rows from records and records() turns them back; between the two, clickRow() marks the row that
 * a change or delete works on. applyEdit() runs validate() before touching a row for an add or
 * change, then spreads the company fields, drops the mark and sorts. The selection lives both in
 * the mark cell and in m_SelRow, and the two have to be changed together.
 */
#include "datastore/CompanyTable.h"

#include "common/TextProcs.h"
#include "common/Validation.h"
#include "datastore/DataSetLayout.h"
#include "platform/Big5Text.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

using Row = CompanyTable::Row;

// Empty text gives false. Full-width digits are refused too, which QChar::isDigit() would accept.
bool isAsciiDigits(QStringView text)
{
    for (QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return !text.isEmpty();
}

bool isAscii(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80) return false;
    return true;
}

// A customer code or weight: blank, or exactly `width` ASCII digits as typed.
bool codeAccepted(const QString& text, int width)
{
    // The length is measured on the untrimmed text: for width 2, "07" passes, while "7" and " 07"
    // do not. Spaces alone count as blank, whatever their number.
    return TrimText(text).isEmpty() || (text.size() == width && isAsciiDigits(text));
}

QStringView withoutLeadingZeros(QStringView digits)
{
    // Stops before the last digit, so "000" becomes "0" and not an empty text; "007" becomes "7".
    qsizetype i = 0;
    while (i + 1 < digits.size() && digits[i] == u'0') ++i;
    return digits.mid(i);
}

// The order of the sort on the business number: texts of digits compare as
// numbers (by value, at any length) and come before other texts, which
// compare as text. Rows of one business number keep their order.
bool businessNoLess(const QString& a, const QString& b)
{
    const bool na = isAsciiDigits(a);
    const bool nb = isAsciiDigits(b);
    if (na != nb)
        return na;
    if (!na)
        return a < b;
    const QStringView va = withoutLeadingZeros(a);
    const QStringView vb = withoutLeadingZeros(b);
    // Without leading zeros the longer number is the larger, and at equal length text order is
    // number order. "0099" becomes "99" and sorts before "100". Nothing is converted to an
    // integer, so a long number cannot overflow.
    if (va.size() != vb.size())
        return va.size() < vb.size();
    return va < vb;
}

CompanyTable::Refusal refuse(const QString& message, int column, const QString& title = {})
{
    return {message, title, column};
}

// The boxes of the fields kept the same on every row of a business number.
constexpr int kCompanyColumns[] = {
    CompanyTable::colBusinessNo, CompanyTable::colCompanyName, CompanyTable::colBranch,
    CompanyTable::colWeight,     CompanyTable::colCompanyCode, CompanyTable::colWeight2,
    CompanyTable::colWeight3};

} // namespace

QString CompanyTable::fieldKey(int column)
{
    if (column < colBusinessNo || column >= ColumnCount)
        return {};
    // Relies on the layout listing its fields in the order of enum Column, shifted by one because
    // the mark column has no field: colAccount, column 4, reads fields[3].
    return DataSetLayout::CompanyRecord().fields[column - 1].key;
}

QString CompanyTable::boxCaption(int column)
{
    // The entries must follow the order of enum Column; the empty first one stands for the mark
    // column.
    static const QString captions[ColumnCount] = {
        {},           u"統一證號"_s,   u"公司名稱"_s,     u"付款分行代號"_s, u"付款帳號"_s,
        u"分行薪轉代號"_s, u"薪轉權數"_s, u"客戶代號"_s, u"整批借貸權數"_s, u"整批匯款權數"_s};
    return column >= 0 && column < ColumnCount ? captions[column] : QString();
}

void CompanyTable::load(const RecordCollection& records)
{
    rows_.clear();
    rows_.reserve(records.count());
    for (const Record& record : records.records()) {
        Row row;
        for (int c = colBusinessNo; c < ColumnCount; ++c)
            row[c] = record.value(fieldKey(c));
        rows_.append(std::move(row));
    }
    // The rows just built have empty mark cells, so the index is reset to agree with them.
    m_SelRow = -1;
    m_IsDirty = false;
}

RecordCollection CompanyTable::records() const
{
    RecordCollection out;
    out.reserve(rowCount());
    for (const Row& row : rows_) {
        Record record;
        record.reserve(ColumnCount - 1);
        // Starts after the mark column, so the mark does not reach the records.
        for (int c = colBusinessNo; c < ColumnCount; ++c)
            record.insert(fieldKey(c), row[c]);
        out.add(record);
    }
    return out;
}

bool CompanyTable::isMarked(int r) const
{
    // Reads the mark cell, not m_SelRow. An index outside the rows, such as -1, gives false.
    return r >= 0 && r < rowCount() && rows_[r][colMark] == CompanyRowMark;
}

void CompanyTable::clickRow(int r)
{
    if (r < 0 || r >= rowCount())
        return;
    // The old mark must go before the new one is set; in the other order, clicking the marked row
    // again would clear it.
    clearSelection();
    m_SelRow = r;
    rows_[r][colMark] = CompanyRowMark;
}

void CompanyTable::clearSelection()
{
    if (m_SelRow >= 0 && m_SelRow < rowCount())
        rows_[m_SelRow][colMark].clear();
    m_SelRow = -1;
}

// Compares the cells exactly as held, without trimming. `column` is not range-checked, so the
// caller must pass a valid one.
QString CompanyTable::columnFind(const QString& value, int column, const QString& mode) const
{
    const bool update = mode == u"Upd"_s;
    for (const Row& row : rows_) {
        if (row[column] == value && !(update && row[colMark] == CompanyRowMark))
            return u"Data"_s;
    }
    return u"NoData"_s;
}

CompanyTable::Refusal CompanyTable::validate(const Row& boxes, const QString& mode) const
{
    if (CheckIdOrUbn(boxes[colBusinessNo], false) != 0)
        return refuse(u"統一證號/身份證號輸入錯誤!!"_s, colBusinessNo);
    if (TrimText(boxes[colCompanyName]).isEmpty())
        return refuse(u"請輸入公司名稱!!"_s, colCompanyName);
    if (!codeAccepted(boxes[colBranch], 5))
        return refuse(u"分行薪轉代號輸入錯誤!!"_s, colBranch);
    if (!codeAccepted(boxes[colWeight], 2))
        return refuse(u"分行薪轉權數輸入錯誤!!"_s, colWeight);
    if (!codeAccepted(boxes[colCompanyCode], 5))
        return refuse(u"客戶代號輸入錯誤!!"_s, colCompanyCode);
    if (!codeAccepted(boxes[colWeight2], 2))
        return refuse(u"整批借貸權數輸入錯誤!!"_s, colWeight2);
    if (!codeAccepted(boxes[colWeight3], 2))
        return refuse(u"整批匯款權數輸入錯誤!!"_s, colWeight3);
    if (!CheckAcctNo(boxes[colAccount]))
        return refuse(u"本行付款帳號輸入錯誤!!"_s, colAccount);
    // With "Upd" the marked row is left out, so a change may keep its own account number; with
    // "Add" every row is compared.
    if (columnFind(TrimText(boxes[colAccount]), colAccount, mode) != u"NoData"_s)
        return refuse(u"付款帳號已存在!!"_s, colAccount);

    // What the checks above let through but the file cannot keep: a control
    // character anywhere (an identity number is only tested in part), a
    // double-byte character in the single-byte number or branch, a name
    // character without a Big5 form.
    for (int c = colBusinessNo; c < ColumnCount; ++c) {
        // A negative position means none was found; otherwise it picks out the character that the
        // message names.
        const qsizetype at = Big5::controlCharAt(boxes[c]);
        if (at >= 0)
            return refuse(boxCaption(c) + u"不可含有"_s + Big5::controlCharName(boxes[c][at]) + u"!!"_s, c);
    }
    for (int c : {int(colBusinessNo), int(colBankNo)}) {
        if (!isAscii(boxes[c]))
            return refuse(boxCaption(c) + u"只能輸入半形字元!!"_s, c);
    }
    QString bad;
    // The name is tested in its widened form because the store widens text when it writes the
    // file.
    if (!Big5::canEncode(Big5::widen(boxes[colCompanyName]), &bad))
        return refuse(u"公司名稱含有無法以Big5儲存的字元「"_s + Big5::shownChar(bad) + u"」!!"_s, colCompanyName);
    return {};
}

CompanyTable::Refusal CompanyTable::applyEdit(const QString& mode, const Row& boxes)
{
    const bool add = mode == u"Add"_s;
    const bool del = mode == u"Del"_s;
    int marked = -1;
    if (!add) {
        // Stops at the first marked row; `marked` stays -1 when there is none.
        for (int r = 0; r < rowCount() && marked < 0; ++r)
            if (isMarked(r)) marked = r;
        if (marked < 0)
            return refuse(u"請選擇一筆資料"_s, 0, u"警告訊息"_s);
    }
    if (del) {
        // The mark goes with the row, so only the index needs resetting. Removing a row leaves the
        // order of the others as it was.
        rows_.removeAt(marked);
        m_SelRow = -1;
        m_IsDirty = true;
        return {};
    }

    // A refusal returns before anything is modified, so the rows, the mark and the dirty flag stay
    // as they were.
    const Refusal refusal = validate(boxes, mode);
    if (refusal.refused())
        return refusal;

    if (add) {
        Row row;
        for (int c = colBusinessNo; c < ColumnCount; ++c)
            row[c] = boxes[c];
        rows_.append(std::move(row));
    } else {
        rows_[marked][colBankNo] = boxes[colBankNo];
        rows_[marked][colAccount] = boxes[colAccount];
    }
    // Adding a third account under an existing business number with a new company name also
    // renames the two rows already there.
    for (Row& row : rows_) {
        if (row[colBusinessNo] != boxes[colBusinessNo])
            continue;
        for (int c : kCompanyColumns)
            row[c] = boxes[c];
    }
    // Must come before the sort: m_SelRow is a position, and once the rows have moved it could
    // point at a different one.
    clearSelection();
    sortByBusinessNo();
    m_IsDirty = true;
    return {};
}

void CompanyTable::sortByBusinessNo()
{
    // Stability keeps the accounts of one company in their existing order, so a newly appended
    // account lands after the others. "007" and "7" compare as equal here.
    std::stable_sort(rows_.begin(), rows_.end(), [](const Row& a, const Row& b) {
        return businessNoLess(a[colBusinessNo], b[colBusinessNo]);
    });
}
