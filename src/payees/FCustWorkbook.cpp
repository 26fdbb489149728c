/*
 * Turns payee records into sheet rows and listed sheet rows back into records, cutting the long
 * name and bank texts into 35-character cells and joining them again. An import takes two steps:
 * ListSheetRows picks the data rows out of the sheet, then ImportRows reads the store, tests the
 * rows through one ImportCheck and writes the store at most once. ImportCheck keeps what it has
 * seen from row to row, so a payee accepted earlier counts as stored for the rows after it.
 */
#include "payees/FCustWorkbook.h"

#include "common/RefLists.h"
#include "common/TextProcs.h"
#include "common/Validation.h"
#include "datastore/DataSetLayout.h"
#include "datastore/modDataSetProc.h"
#include "payees/PayeeChecks.h"
#include "platform/Big5Text.h"

using namespace Qt::StringLiterals;

namespace FCustWorkbook {

namespace {

// Sheet columns (0-based) the reading and the row tests look at.
constexpr int ColA = 0, ColB = 1, ColC = 2, ColF = 5, ColG = 6, ColH = 7, ColI = 8, ColO = 14,
              ColP = 15, ColQ = 16;
constexpr int NameCells = 4, BankCells = 5;   // B-E, I-M
// Rows (from the top) among which the first data row is looked for.
constexpr int FirstRowSearch = 6;

QString line35(const QString& text)
{
    return text.leftJustified(CellLineWidth, u' ', true);
}

// Each cell takes 35 places even when blank or absent from the row, so line k of the text starts
// at character 35 * k: the four name cells give 140 characters, the third cell starting at 70.
QString joinCells(const QStringList& row, int first, int count)
{
    QString joined;
    for (int c = first; c < first + count; ++c)
        joined += line35(row.value(c));
    return joined;
}

bool isAscii(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// Characters the store keeps of a field.
int storeWidth(const QString& field)
{
    // An unknown field has width 0, so fitsSingleByte then refuses any value but an empty one.
    const FixedWidth::Field* f = DataSetLayout::FCustRecord().field(field);
    return f ? f->characters() : 0;
}

// A single-byte field of the store: ASCII, and no longer than the store
// keeps (a longer one would be cut into another value).
bool fitsSingleByte(const QString& value, const QString& field)
{
    return isAscii(value) && value.size() <= storeWidth(field);
}

// n is the place in the listed rows, not the sheet row: with a heading in sheet row 1 and data
// from row 2, the first payee is "第 1 筆". `text` brings its own leading blank.
QString rowMessage(int n, const QString& text)
{
    return u"第 "_s + QString::number(n) + text;
}

} // namespace

const QStringList& headings()
{
    static const QStringList h{
        u"客戶代碼(10)"_s,          u"收款人名稱及地址1(35)"_s,   u"收款人名稱及地址2(35)"_s,
        u"收款人名稱及地址3(35)"_s, u"收款人名稱及地址4(35)"_s,   u"收款人帳號(35)"_s,
        u"收款銀行格式(1)"_s,       u"收款銀行Swift Code(35)"_s, u"收款銀行名稱及地址1(35)"_s,
        u"收款銀行名稱及地址2(35)"_s, u"收款銀行名稱及地址3(35)"_s, u"收款銀行名稱及地址4(35)"_s,
        u"收款銀行名稱及地址5(35)"_s, u"中間銀行(35)"_s,           u"收款人身份別(1)"_s,
        u"收款國家別(2)"_s,         u"電文發送方式(1)"_s,         u"郵電費(4)"_s,
        u"EMail(50)"_s,             u"備註(50)"_s,
    };
    return h;
}

void ExcelDecompose(QStringList& row, int firstColumn, const QString& sData)
{
    // The length decides how many cells are written: 36 characters fill two, the second holding
    // one character and 34 blanks. Text past character 210 (six cells) is not written.
    for (int k = 0; k < MaxSegments && k * CellLineWidth < sData.size(); ++k) {
        const int column = firstColumn + k;
        while (row.size() <= column)
            row.append(QString());
        row[column] = line35(sData.mid(k * CellLineWidth, CellLineWidth));
    }
}

XlsSheetToWrite ExportSheet(const RecordCollection& records,
                            const std::function<void(int)>& progress)
{
    XlsSheetToWrite sheet;
    sheet.boldRedFirstRow = true;
    sheet.textColumns = {ColA, ColF};
    sheet.rows.reserve(records.count() + 1);
    sheet.rows.append(headings());
    for (int key = 0; key < records.count(); ++key) {
        const Record& r = records[key];
        QStringList row(Columns);
        row[ColA] = r.value(u"CustNo"_s);
        ExcelDecompose(row, ColB, r.value(u"CustName"_s));
        // F and G are set after the name: a name longer than 140 characters runs on from E into
        // them, and the account and format then replace the overflow.
        row[ColF] = r.value(u"Account"_s);
        row[ColG] = r.value(u"BankType"_s);
        if (r.value(u"BankType"_s) == u"A")
            row[ColH] = r.value(u"BankName"_s).left(CellLineWidth);
        else
            ExcelDecompose(row, ColI, r.value(u"BankName"_s));
        // The seven fields fill N to T (13 to 19) by position, so their order must stay that of
        // the headings. Coming after the bank lines, MidBank also replaces a sixth bank segment in
        // N.
        int c = 13;   // N onwards
        for (const char* field : {"MidBank", "IDType", "CountryType", "SendType", "PostType",
                                  "EMail", "Memo"})
            row[c++] = r.value(QString::fromLatin1(field));
        row.resize(Columns);
        sheet.rows.append(row);
        if (progress)
            progress(key + 1);
    }
    return sheet;
}

// ---- import -----------------------------------------------------------------

QList<QStringList> ListSheetRows(const XlsSheet& sheet)
{
    auto cellAt = [&](int r, int c) { return TrimText(sheet.cell(r, c)); };
    int r = 0;
    QString b, f;
    bool found = false;
    // A heading row is passed over as long as its B is not remittance text and its F is not a
    // number. On a match r, b and f stay at that row and start the listing below.
    for (; r < FirstRowSearch; ++r) {
        b = cellAt(r, ColB);
        f = cellAt(r, ColF);
        if (b.isEmpty() && f.isEmpty())
            continue;
        if (CheckSwiftText(b) || IsNumericText(f)) {
            found = true;
            break;
        }
    }
    // Nothing among the first rows looks like a payee: the sheet holds none.
    if (!found)
        return {};

    QList<QStringList> rows;
    // The first row enters with its B and F, so one holding only an account is still listed; from
    // the second row on, B and C decide.
    QString x = b, y = f;
    while (!(x.isEmpty() && y.isEmpty()) && r < XlsWorkbook::MaxRows) {
        QStringList row;
        row.reserve(Columns);
        for (int c = 0; c < Columns; ++c)
            row.append(cellAt(r, c));
        rows.append(row);
        ++r;
        x = cellAt(r, ColB);
        y = cellAt(r, ColC);
    }
    return rows;
}

// Cells are read by position, and a cell beyond the end of a short row counts as empty. With
// format "A" the bank name is the 35 characters of H and I-M are ignored; with any other it is the
// 175 characters of I-M and H is ignored. A wrong format is not refused here but in
// ValidateImportRow.
Record RecordFromRow(const QStringList& row)
{
    const QString bankType = row.value(ColG);
    return {
        {u"CustNo"_s, row.value(ColA)},
        {u"CustName"_s, joinCells(row, ColB, NameCells)},
        {u"Account"_s, row.value(ColF)},
        {u"BankType"_s, bankType},
        {u"BankName"_s, bankType == u"A" ? line35(row.value(ColH)) : joinCells(row, ColI, BankCells)},
        {u"MidBank"_s, row.value(13)},
        {u"IDType"_s, row.value(ColO)},
        {u"CountryType"_s, CountryCodeOf(row.value(ColP))},
        {u"SendType"_s, row.value(ColQ)},
        {u"PostType"_s, row.value(17)},
        {u"EMail"_s, row.value(18)},
        {u"Memo"_s, row.value(19)},
    };
}

ImportCheck::ImportCheck(const QList<QStringList>& listed, const RecordCollection& stored,
                         const QSet<QString>& countries)
    : listed_(listed), countries_(countries)
{
    // The whole sheet is counted before a row is tested, so the first of two rows sharing a code
    // or account is refused already, not just the second.
    for (const QStringList& row : listed) {
        ++listedCodes_[row.value(ColA)];
        ++listedAccounts_[row.value(ColF)];
    }
    for (const Record& record : stored.records())
        appended(record);
}

// Blank codes are left out, so payees without a code are not taken for one another by code; their
// accounts still count.
void ImportCheck::appended(const Record& record)
{
    const QString code = TrimText(record.value(u"CustNo"_s));
    if (!code.isEmpty())
        storedCodes_.insert(code);
    storedAccounts_.insert(PayeeWorkbook::AccountNumberKey(record.value(u"Account"_s)));
}

// Returns at the first test that fails, so the order of the tests decides which message a row with
// several errors gets. The test for a stored payee comes last: only a row that passed the others
// can set m_SkipRow or raise m_ExistCount.
QString ImportCheck::ValidateImportRow(int n, const Record& record)
{
    const QString code = TrimText(record.value(u"CustNo"_s));
    const QString name = record.value(u"CustName"_s);
    const QString bankType = record.value(u"BankType"_s);
    const QString bankName = record.value(u"BankName"_s);
    const QString account = record.value(u"Account"_s);
    const QString sendType = record.value(u"SendType"_s);
    const QString postType = record.value(u"PostType"_s);
    const QString email = record.value(u"EMail"_s);

    if (!code.isEmpty() && listedCodes_.value(record.value(u"CustNo"_s)) > 1)
        return rowMessage(n, u" 筆，匯入客戶代碼已存在!!"_s);
    // Blank name cells arrive as 140 blanks, not as an empty text, so the test has to trim first;
    // the same holds for the bank name.
    if (TrimText(name).isEmpty())
        return rowMessage(n, u" 筆，請輸入收款人名稱及地址!!"_s);
    if (!CheckSwiftText(name))
        return rowMessage(n, u" 筆，收款人收款人名稱及地址輸入錯誤!!"_s);
    if (bankType != u"A" && bankType != u"D")
        return rowMessage(n, u" 筆，收款銀行格式輸入錯誤(A/D)!!"_s);
    if (TrimText(bankName).isEmpty())
        return rowMessage(n, u" 筆，請輸入收款銀行名稱及地址!!"_s);
    if (!CheckSwiftText(bankName))
        return rowMessage(n, u" 筆，收款銀行名稱及地址輸入錯誤!!"_s);
    const QString idType = record.value(u"IDType"_s);
    if (TrimText(idType).isEmpty())
        return rowMessage(n, u" 筆，請輸入收款人身份別!!"_s);
    // The kinds of both payee windows: 1-4 here, 5 from the remittance
    // editor's new payees. Only the code itself: "12" is not kind 1.
    if (idType.size() != 1 || idType[0] < u'1' || idType[0] > u'5')
        return rowMessage(n, u" 筆，收款人身份別輸入錯誤!!"_s);
    if (!CheckCountryCode(record.value(u"CountryType"_s), countries_))
        return rowMessage(n, u" 筆，收款國家別輸入錯誤!!"_s);
    if (sendType != u"0" && sendType != u"1" && sendType != u"2")
        return rowMessage(n, u" 筆，電文發送方式欄位輸入錯誤!!"_s);
    if (postType != u"外加" && postType != u"內扣")
        return rowMessage(n, u" 筆，郵電費輸入錯誤(內扣/外加)!!"_s);
    if (!CheckEMail(email))
        return rowMessage(n, u" 筆，EMail輸入錯誤!!"_s);
    // Within the sheet, accounts are compared as listed text; the comparison with the stored ones
    // at the end goes by AccountNumberKey.
    if (listedAccounts_.value(account) > 1)
        return rowMessage(n, u" 筆，匯入收款帳號重覆!!"_s);

    // What the store would cut or refuse: single-byte fields longer than
    // their width or holding other characters, a memo longer than the 25
    // characters kept, a character without a Big5 form.
    if (!fitsSingleByte(record.value(u"CustNo"_s), u"CustNo"_s))
        return rowMessage(n, u" 筆，客戶代碼輸入錯誤!!"_s);
    if (!fitsSingleByte(account, u"Account"_s))
        return rowMessage(n, u" 筆，收款帳號輸入錯誤!!"_s);
    if (!fitsSingleByte(email, u"EMail"_s))
        return rowMessage(n, u" 筆，EMail輸入錯誤!!"_s);
    const QString midBank = record.value(u"MidBank"_s);
    if (!CheckSwiftText(midBank) || midBank.size() > storeWidth(u"MidBank"_s))
        return rowMessage(n, u" 筆，中間銀行輸入錯誤!!"_s);
    // The record holds the name and bank cells cut to their 35 characters;
    // the listed row holds them whole.
    const QStringList row = listed_.value(n - 1);
    const auto over = [&row](int column) { return TrimText(row.value(column)).size() > CellLineWidth; };
    for (int k = 0; k < NameCells; ++k)
        if (over(ColB + k))
            return rowMessage(n, u" 筆，收款人名稱及地址第%1行超過%2個字!!"_s.arg(k + 1).arg(CellLineWidth));
    if (bankType == u"A" && over(ColH))
        return rowMessage(n, u" 筆，收款銀行Swift Code超過%1個字!!"_s.arg(CellLineWidth));
    if (bankType == u"D")
        for (int k = 0; k < BankCells; ++k)
            if (over(ColI + k))
                return rowMessage(n, u" 筆，收款銀行名稱及地址第%1行超過%2個字!!"_s.arg(k + 1).arg(CellLineWidth));
    const int memoWidth = storeWidth(u"Memo"_s);
    if (record.value(u"Memo"_s).size() > memoWidth)
        return rowMessage(n, u" 筆，備註超過%1個字!!"_s.arg(memoWidth));
    // Control characters are tested before the Big5 form, so they get a message of their own.
    for (const FixedWidth::Field& f : DataSetLayout::FCustRecord().fields) {
        const QString value = record.value(f.key);
        if (HasControlChar(value))
            return rowMessage(n, u" 筆，「%1」含有控制字元!!"_s.arg(f.caption()));
        QString bad;
        if (!Big5::canEncode(value, &bad))
            return rowMessage(n, u" 筆，「%1」含有無法以Big5儲存的字元「%2」!!"_s.arg(f.caption(), Big5::shownChar(bad)));
    }

    // One match is enough, and a row matching by both code and account counts once. The row is
    // still valid, so the result stays empty and m_SkipRow alone tells the caller to leave it out.
    if (storedCodes_.contains(code)
        || storedAccounts_.contains(PayeeWorkbook::AccountNumberKey(account))) {
        m_SkipRow = true;
        ++m_ExistCount;
    }
    return {};
}

// New payees are first added to the records in memory, so a failed read or a refused row returns
// with the file untouched. The stamp filled by the read is the one handed to the write.
PayeeWorkbook::ImportOutcome ImportRows(const QList<QStringList>& listed)
{
    PayeeWorkbook::ImportOutcome out;
    RecordCollection stored;
    StoreStamp stamp;
    const QString readError = ReadFCustData(stored, true, false, &stamp);
    if (!readError.isEmpty()) {
        out.messages.append(readError);
        return out;
    }

    ImportCheck check(listed, stored, ListedCountryCodes());
    const auto recordOf = [](const QStringList& row) { return RecordFromRow(row); };
    if (!PayeeWorkbook::AppendValidRows(check, listed, recordOf, stored, out))
        return out;

    if (check.m_ExistCount != 0)
        out.messages.append(u"共"_s + QString::number(check.m_ExistCount)
                            + u"筆客戶代號/收款帳號已存在，新增"_s + QString::number(out.appended)
                            + u"筆資料!!"_s);
    // When nothing was appended the file is not rewritten, and `written` turns true only after a
    // write without an error.
    if (out.appended != 0) {
        const QString writeError = WriteFCustData(stored, &stamp);
        if (!writeError.isEmpty()) {
            out.messages.append(writeError);
            return out;
        }
        out.messages.append(u"客戶基本資料匯入：成功"_s);
        out.written = true;
    }
    return out;
}

PayeeWorkbook::ExportKind exportKind()
{
    return PayeeWorkbook::ExportKind{
        u"無客戶資料可提供匯出!!"_s, u"筆客戶資料，是否要匯出"_s, u"FCustomer_"_s,
        u"<<外匯客戶資料匯出>>:"_s,
        [](RecordCollection& records) { return ReadFCustData(records, false, false); },
        [](const RecordCollection& records, const std::function<void(int)>& progress) {
            return ExportSheet(records, progress);
        },
        true,
    };
}

PayeeWorkbook::ImportKind importKind()
{
    constexpr Qt::Alignment L = Qt::AlignLeft, R = Qt::AlignRight;
    PayeeWorkbook::ImportKind k;
    k.proposedName = u"CustomerData.xls"_s;
    k.listedColumns = Columns;
    k.list = [](const XlsSheet& sheet) { return ListSheetRows(sheet); };
    k.import = [](const QList<QStringList>& listed) { return ImportRows(listed); };
    k.alignments = {R, R, L, L, L, L, R, R, L, L, L, L, L, L, L, L, R, L, R, L, L};
    k.clearBeforeRead = true;
    return k;
}

} // namespace FCustWorkbook
