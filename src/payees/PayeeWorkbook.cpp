/*
 * Turns payee lists into workbook sheets and sheet rows back into stored payees. One column table
 * per kind drives both directions, so an exported sheet has the layout the import expects. An
 * export reads trimmed records and hands them to ExportSheet. An import first lists the sheet's
 * rows, then ImportRows turns each into a record, has ImportCheck judge it against the other rows
 * and the store, and writes the store once if no row was refused. The windows reach all this
 * through the function bundles of exportKind and importKind.
 */
#include "payees/PayeeWorkbook.h"

#include "common/TextProcs.h"
#include "common/Validation.h"
#include "datastore/DataSetLayout.h"
#include "datastore/modDataSetProc.h"
#include "payees/PayeeChecks.h"
#include "platform/Big5Text.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <algorithm>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace PayeeWorkbook {

// The positions are relied on elsewhere: ImportCheck takes the code from index 1 and the account
// from index 5, and ListSheetRows judges rows by indexes 3 and 5. Moving a column means changing
// those too. The text flag marks values made of digits whose leading zeros a numeric cell would
// lose.
const QList<Column>& columns(Kind kind)
{
    static const QList<Column> employee = {
        {u"類別(10)"_s, u"Group"_s, false},
        {u"員工代碼(10)"_s, u"EmpNo"_s, true},
        {u"員工名稱(70)"_s, u"EmpName"_s, false},
        {u"身份證號(10)"_s, u"BusinessNo"_s, true},
        {u"收款行代碼(7)"_s, u"BankNo"_s, true},
        {u"收款行帳號(16)"_s, u"Account"_s, true},
        {u"手續費(4)"_s, u"FeeType"_s, false},
        {u"EMail(40)"_s, u"EMail"_s, false},
        {u"備註(50)"_s, u"Memo"_s, false},
    };
    static const QList<Column> customer = {
        {u"類別(10)"_s, u"Group"_s, false},
        {u"客戶代碼(10)"_s, u"CustNo"_s, true},
        {u"客戶名稱(70)"_s, u"CustName"_s, false},
        {u"身份證/統編(10)"_s, u"BusinessNo"_s, true},
        {u"收款行代碼(7)"_s, u"BankNo"_s, true},
        {u"收款行帳號(16)"_s, u"Account"_s, true},
        {u"手續費(4)"_s, u"FeeType"_s, false},
        {u"EMail(40)"_s, u"EMail"_s, false},
        {u"傳真(12)"_s, u"Fax"_s, true},
        {u"備註(50)"_s, u"Memo"_s, false},
    };
    return kind == Kind::Employee ? employee : customer;
}

// The texts are filled in by position and are all strings, so the compiler does not notice two
// that are swapped; their order must follow the members of Texts.
const Texts& texts(Kind kind)
{
    static const Texts employee{
        u"無員工資料可提供匯出!!"_s, u"筆員工資料，是否要匯出"_s, u"Employee_"_s,
        u"<<員工基本資料匯出>>:"_s, u"EmployeeData.xls"_s,
        u"筆員工代號/收款帳號已存在，新增"_s, u"員工基本資料匯入：成功"_s,
    };
    static const Texts customer{
        u"無客戶資料可提供匯出!!"_s, u"筆客戶資料，是否要匯出"_s, u"Customer_"_s,
        u"<<客戶基本資料匯出>>:"_s, u"CustomerData.xls"_s,
        u"筆，客戶代號已存在，新增"_s, u"客戶基本資料匯入：成功"_s,
    };
    return kind == Kind::Employee ? employee : customer;
}

// An import passes a stamp here and gives the same one to WritePayees; an export leaves it out
// because it never writes the store.
QString ReadPayees(Kind kind, RecordCollection& records, bool bRaw, bool bAddKey, StoreStamp* stamp)
{
    return kind == Kind::Employee ? ReadEmployeeData(records, bRaw, bAddKey, stamp)
                                  : ReadCustomerData(records, bRaw, bAddKey, stamp);
}

QString WritePayees(Kind kind, const RecordCollection& records, StoreStamp* stamp)
{
    return kind == Kind::Employee ? WriteEmployeeData(records, stamp)
                                  : WriteCustomerData(records, stamp);
}

// ---- export ---------------------------------------------------------------

QString WorkbookFolder()
{
    return programPath(u"XlsTxtInOut"_s);
}

QString ExportFilePath(Kind kind, const QDateTime& stamp)
{
    return ExportFilePath(texts(kind).filePrefix, stamp);
}

QString ExportFilePath(const QString& prefix, const QDateTime& stamp)
{
    const QDir folder(WorkbookFolder());
    const QString base = prefix + stamp.toString(u"yyyyMMddHHmmss"_s);
    QString path = folder.filePath(base + u".xls"_s);
    // The plain name counts as the first, so numbering starts at 2. If both the plain name and
    // "_2" exist, the result ends in "_3.xls".
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder.filePath(u"%1_%2.xls"_s.arg(base).arg(n));
    return path;
}

// Without records the sheet still has its heading row. The text columns are 0-based: 1, 3, 4 and 5
// for employees, and also 8, the fax, for customers.
XlsSheetToWrite ExportSheet(Kind kind, const RecordCollection& records,
                            const std::function<void(int)>& progress)
{
    const QList<Column>& cols = columns(kind);
    XlsSheetToWrite sheet;
    sheet.boldRedFirstRow = true;
    QStringList headings;
    for (int c = 0; c < cols.size(); ++c) {
        headings.append(cols[c].heading);
        if (cols[c].text)
            sheet.textColumns.append(c);
    }
    sheet.rows.reserve(records.count() + 1);
    sheet.rows.append(headings);
    for (int key = 0; key < records.count(); ++key) {
        const Record& record = records[key];
        QStringList row;
        row.reserve(cols.size());
        for (const Column& col : cols)
            row.append(record.value(col.field));
        sheet.rows.append(row);
        // The count is 1-based, so the last call reports the full number of records.
        if (progress)
            progress(key + 1);
    }
    return sheet;
}

// ---- import ---------------------------------------------------------------

namespace {

// Sheet columns D and F (0-based 3 and 5), by which rows are judged.
constexpr int ColumnD = 3, ColumnF = 5;

// Text that passes takes one byte per character in the store, which is what lets the import
// compare size() with a field width. Empty text passes.
bool isAscii(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

bool hasControl(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    return false;
}

const FixedWidth::Layout& storeLayout(Kind kind)
{
    return kind == Kind::Employee ? DataSetLayout::EmployeeRecord() : DataSetLayout::CustomerRecord();
}

// Characters the store keeps of a single-byte field.
int storeWidth(Kind kind, const QString& field)
{
    for (const FixedWidth::Field& f : storeLayout(kind).fields)
        if (f.key == field)
            return f.characters();
    // A field the layout does not have gets width 0, so the length tests refuse every non-empty
    // text for it.
    return 0;
}

QString rowMessage(int j, const QString& text)
{
    return u"第 "_s + QString::number(j) + text;
}

} // namespace

// Works on the text rather than converting it to a number, so long accounts cannot overflow.
// "00123" gives "123", while "12-3" stays as it is.
QString AccountNumberKey(const QString& account)
{
    const QString t = TrimText(account);
    if (t.isEmpty() || !std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return t;
    qsizetype i = 0;
    // Stops at the last character, so "000" becomes "0" and not an empty text.
    while (i + 1 < t.size() && t[i] == u'0')
        ++i;
    return t.mid(i);
}

QList<QStringList> ListSheetRows(const XlsSheet& sheet)
{
    auto cellAt = [&](int r, int c) { return TrimText(sheet.cell(r, c)); };
    int r = 0;
    QString d, f;
    bool found = false;
    // Only the first five rows are searched, which leaves room for headings above the data. A
    // heading row is passed over when its D is no valid identity and its F is not numeric.
    for (; r < 5; ++r) {
        d = cellAt(r, ColumnD);
        f = cellAt(r, ColumnF);
        if (d.isEmpty() && f.isEmpty())
            continue;
        if (CheckIdOrUbn(d, true) == 0 || IsNumericText(f)) {
            found = true;
            break;
        }
    }
    if (!found)
        r = 5;   // D and F still hold row 5's texts for the first end test

    QList<QStringList> rows;
    // The first pass tests the texts left by the search above, later passes those of the row just
    // reached. A gap in both D and F ends the list even if more rows follow, and MaxRows bounds a
    // sheet filled to the end.
    while (!(d.isEmpty() && f.isEmpty()) && r < XlsWorkbook::MaxRows) {
        QStringList row;
        row.reserve(ListedColumns);
        // Ten cells are taken for both kinds, so the indexes used later exist in each listed row.
        for (int c = 0; c < ListedColumns; ++c)
            row.append(cellAt(r, c));
        rows.append(row);
        ++r;
        d = cellAt(r, ColumnD);
        f = cellAt(r, ColumnF);
    }
    return rows;
}

Record RecordFromRow(Kind kind, const QStringList& row)
{
    Record record;
    const QList<Column>& cols = columns(kind);
    // Cells go to fields by position, and the sheet's headings are not consulted. value() gives an
    // empty text past the end, so a short row yields blank fields.
    for (int c = 0; c < cols.size(); ++c)
        record.insert(cols[c].field, row.value(c));
    return record;
}

ImportCheck::ImportCheck(Kind kind, const QList<QStringList>& listed,
                         const RecordCollection& stored)
    : kind_(kind), codeField_(columns(kind)[1].field)
{
    // All rows are counted before any is judged, so each holder of a repeated code is refused, the
    // first included: with "A01" in rows 2 and 5, both get the message.
    for (const QStringList& row : listed) {
        ++listedCodes_[row.value(1)];
        if (kind == Kind::Employee)
            ++listedAccounts_[row.value(5)];
    }
    // Stored records enter the sets by the same path as rows appended later, so both are compared
    // in the same form.
    for (const Record& record : stored.records())
        appended(record);
}

void ImportCheck::appended(const Record& record)
{
    const QString code = TrimText(record.value(codeField_));
    if (!code.isEmpty())
        storedCodes_.insert(code);
    // Accounts are compared here by value, but among the listed rows by their text. If two new
    // employees are listed with "0012" and "12", neither counts as a duplicate; once the first is
    // appended, the second is found as stored and skipped.
    if (kind_ == Kind::Employee)
        storedAccounts_.insert(AccountNumberKey(record.value(u"Account"_s)));
}

// An employee counts as stored when either the code or the account is known, a customer by the
// code alone.
bool ImportCheck::stored(const Record& record) const
{
    if (storedCodes_.contains(TrimText(record.value(codeField_))))
        return true;
    return kind_ == Kind::Employee
        && storedAccounts_.contains(AccountNumberKey(record.value(u"Account"_s)));
}

// The first test that fails decides the message, so a row reports one fault at a time. An empty
// result means valid, not necessarily new: the caller has to look at m_SkipRow as well and clear
// it before the next row, as this method only ever sets it.
QString ImportCheck::ValidateImportRow(int j, const Record& record)
{
    const bool employee = kind_ == Kind::Employee;
    const QString code = TrimText(record.value(codeField_));
    const QString name = TrimText(record.value(employee ? u"EmpName"_s : u"CustName"_s));
    const QString id = record.value(u"BusinessNo"_s);
    const QString email = TrimText(record.value(u"EMail"_s));
    const QString fax = TrimText(record.value(u"Fax"_s));
    const QString bank = record.value(u"BankNo"_s);
    const QString account = TrimText(record.value(u"Account"_s));
    const QString fee = TrimText(record.value(u"FeeType"_s));

    // Codes, e-mail, fax and account are single-byte fields of the store,
    // whose width they must keep: a longer one would be cut to another value.
    const bool emailOk = CheckEMail(email) && isAscii(email)
        && email.size() <= storeWidth(kind_, u"EMail"_s);

    if (code.isEmpty())
        return rowMessage(j, employee ? u" 筆，請輸入員工代號!!"_s : u" 筆，請輸入客戶代碼!!"_s);
    if (!isAscii(code) || code.size() > storeWidth(kind_, codeField_))
        return rowMessage(j, employee ? u" 筆，員工代號輸入錯誤!!"_s : u" 筆，客戶代碼輸入錯誤!!"_s);
    // The lookup uses the listed text unchanged, because the counts were made from the same text.
    if (listedCodes_.value(record.value(codeField_)) > 1)
        return rowMessage(j, employee ? u" 筆，匯入員工代號重覆!!"_s : u" 筆，匯入客戶代碼重覆!!"_s);
    if (name.isEmpty())
        return rowMessage(j, employee ? u" 筆，請輸入員工姓名!!"_s : u" 筆，請輸入客戶名稱!!"_s);
    if (CheckIdOrUbn(id, true) != 0)
        return rowMessage(j, employee ? u" 筆，身份證號/統編輸入錯誤!!"_s
                                      : u" 筆，統一證號/身份證號輸入錯誤!!"_s);
    // Only both together are refused here; a customer with neither passes this test.
    if (!employee) {
        if (!email.isEmpty() && !fax.isEmpty())
            return rowMessage(j, u" 筆，EMail及傳真號碼只可擇一輸入!!"_s);
    }
    if (!emailOk)
        return rowMessage(j, u" 筆，EMail輸入錯誤!!"_s);
    if (!employee && (!isAscii(fax) || fax.size() > storeWidth(kind_, u"Fax"_s)))
        return rowMessage(j, u" 筆，傳真號碼輸入錯誤!!"_s);
    if (!CheckBankCode(bank))
        return rowMessage(j, u" 筆，收款行代號輸入錯誤!!"_s);
    if (!IsNumericText(account) || account.size() > storeWidth(kind_, u"Account"_s))
        return rowMessage(j, u" 筆，收款帳號輸入錯誤!!"_s);
    if (employee && listedAccounts_.value(record.value(u"Account"_s)) > 1)
        return rowMessage(j, u" 筆，匯入收款帳號重覆!!"_s);
    // Just these two words are accepted, so a blank fee is refused too.
    if (fee != u"外加"_s && fee != u"內扣"_s)
        return rowMessage(j, u" 筆，手續費輸入錯誤(內扣/外加)!!"_s);

    // Text the store cannot hold: a control character (a line break typed in
    // a cell) or a character without a Big5 form.
    for (const FixedWidth::Field& f : storeLayout(kind_).fields) {
        // These checks cover all fields of the layout, including name, group and memo, which have
        // no character test above. They come late so that a field's own message is given first.
        const QString value = record.value(f.key);
        if (hasControl(value))
            return rowMessage(j, u" 筆，「%1」含有控制字元!!"_s.arg(f.label));
        QString bad;
        if (!Big5::canEncode(value, &bad))
            return rowMessage(j, u" 筆，「%1」含有無法以Big5儲存的字元「%2」!!"_s.arg(f.label, Big5::shownChar(bad)));
        // A wide field keeps as many characters as half its bytes; the
        // writer would cut the rest without a word.
        if (f.content == FixedWidth::Content::Wide && TrimText(value).size() > f.characters())
            return rowMessage(j, u" 筆，「%1」最多 %2 個字!!"_s.arg(f.label).arg(f.characters()));
    }

    // Tested last, so that a refused row is never counted as existing.
    if (stored(record)) {
        m_SkipRow = true;
        ++m_ExistCount;
    }
    return {};
}

// The store is read raw and without Keys because the same records are written back with the new
// ones added; ImportCheck trims what it compares. The returned "written" tells whether the store
// changed: "appended" may be above zero even when a later row was refused or the write failed.
ImportOutcome ImportRows(Kind kind, const QList<QStringList>& listed)
{
    ImportOutcome out;
    RecordCollection stored;
    StoreStamp stamp;
    const QString readError = ReadPayees(kind, stored, true, false, &stamp);
    if (!readError.isEmpty()) {
        out.messages.append(readError);
        return out;
    }

    ImportCheck check(kind, listed, stored);
    const auto recordOf = [kind](const QStringList& row) { return RecordFromRow(kind, row); };
    // Valid rows may already be in the local list when another is refused. Leaving here discards
    // that list, so the file stays untouched.
    if (!AppendValidRows(check, listed, recordOf, stored, out))
        return out;

    const Texts& t = texts(kind);
    // With three valid customers listed and one already stored, the message reads
    // "共1筆，客戶代號已存在，新增2筆資料!!". It is added before the write, so a write error follows it.
    if (check.m_ExistCount != 0)
        out.messages.append(u"共"_s + QString::number(check.m_ExistCount) + t.existTail
                            + QString::number(out.appended) + u"筆資料!!"_s);
    // When every row was skipped there is nothing to write, and "written" stays false.
    if (out.appended != 0) {
        const QString writeError = WritePayees(kind, stored, &stamp);
        if (!writeError.isEmpty()) {
            out.messages.append(writeError);
            return out;
        }
        out.messages.append(t.importSuccess);
        out.written = true;
    }
    return out;
}

// The functions hold their own copy of the kind, so they stay usable after this call returns.
ExportKind exportKind(Kind kind)
{
    const Texts& t = texts(kind);
    return ExportKind{
        t.noRecords, t.questionTail, t.filePrefix, t.exportHead,
        [kind](RecordCollection& records) { return ReadPayees(kind, records, false, false); },
        [kind](const RecordCollection& records, const std::function<void(int)>& progress) {
            return ExportSheet(kind, records, progress);
        },
    };
}

// Listing needs no kind, since both layouts have the identity in D and the account in F; only the
// import depends on it. Alignments and clearBeforeRead keep their defaults.
ImportKind importKind(Kind kind)
{
    ImportKind k;
    k.proposedName = texts(kind).proposedName;
    k.listedColumns = ListedColumns;
    k.list = [](const XlsSheet& sheet) { return ListSheetRows(sheet); };
    k.import = [kind](const QList<QStringList>& listed) { return ImportRows(kind, listed); };
    return k;
}

} // namespace PayeeWorkbook
