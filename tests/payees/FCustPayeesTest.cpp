// The foreign-currency payee editor and query logic: the input checks in
// order, inputs to cells and back (the 35-character lines, the bank format,
// the list items), the save of FCust.dat, and the query's listing and folding.

#include "common/TextProcs.h"
#include "datastore/modDataSetProc.h"
#include "payees/FCustPayees.h"
#include "platform/Big5Text.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Pads to one 35-character line of a name or address; longer text is not cut.
QString line(const QString& text) { return text.leftJustified(TextLineWidth, u' '); }

// A record as the store holds it: bare codes such as 4 and US instead of list items, and the name
// as two padded lines in one field. With the defaults it passes the editor's checks when it is
// selected and changed, so a test varies only what it is about.
Record payee(const QString& code, const QString& account, const QString& bankType = u"A"_s,
             const QString& bankName = u"BKTWTWTP"_s)
{
    return {{u"CustNo"_s, code},         {u"CustName"_s, line(u"JOHN SMITH"_s) + line(u"1 MAIN ST"_s)},
            {u"Account"_s, account},     {u"BankType"_s, bankType},
            {u"BankName"_s, bankName},   {u"IDType"_s, u"4"_s},
            {u"CountryType"_s, u"US"_s}, {u"SendType"_s, u"0"_s},
            {u"PostType"_s, u"外加"_s},  {u"EMail"_s, QString()},
            {u"Memo"_s, u"備註"_s},      {u"MidBank"_s, QString()}};
}

struct FCustFixture : ::testing::Test {
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    FCustFixture()
    {
        QDir(folder.path()).mkpath(u"DataSet"_s);
        folder.copyShipped(u"Country.dat"_s);
        // A store that exists but holds no bytes, for the tests that write no payees of their own.
        writeFileBytes(storePath(), {});
    }
    QString storePath() const { return folder.file(u"DataSet/FCust.dat"_s); }
    // Goes through the store's own writer, which accepts two payees with the same account; it is
    // the editor's input check that refuses those.
    void store(const QList<Record>& records)
    {
        RecordCollection c;
        for (const Record& r : records)
            c.add(r);
        ASSERT_EQ(WriteFCustData(c), QString());
    }
    // Reads the file again, so that a test sees what was written and not what an editor still
    // holds in memory.
    RecordCollection stored()
    {
        RecordCollection c;
        EXPECT_EQ(ReadFCustData(c), QString());
        return c;
    }
};

// An editor loaded from a store of two payees, its inputs a valid new payee.
struct EditorFixture : FCustFixture {
    FCustEditor e;
    // ClearInput has to come before the inputs are set, or it would wipe them. It also leaves
    // usable choices for the bank format, the kind of payee and the way of sending: none of them
    // is set here, and yet the inputs pass the check.
    EditorFixture()
    {
        store({payee(u"C01"_s, u"111"_s), payee(u"C02"_s, u"222"_s)});
        EXPECT_TRUE(e.LoadGrid());
        e.ClearInput();
        e.in[u"txtCustNo"_s] = u"C03"_s;
        e.in[u"txtCustName_0"_s] = u"ACME LTD."_s;
        e.in[u"txtBankName_0"_s] = u"CITIUS33"_s;
        e.in[u"txtAccount"_s] = u"333"_s;
        e.in[u"cboCountryType"_s] = u"US-美國"_s;
    }
};

} // namespace

TEST_F(EditorFixture, EveryInputCheckInOrderWithItsMessageAndFocus)
{
    struct Case {
        const char* control;
        QString value;
        QString message;
        QString focus;
    };
    // The country cases fail for different reasons: 1A holds a digit, CHN and TWN have three
    // letters, and ZZ has the right form but is not in the country list. A name of two spaces
    // counts as empty.
    const Case cases[] = {
        {"txtCustNo", u"C01"_s, u"客戶代碼已存在!!"_s, u"txtCustNo"_s},
        {"txtCustName_0", u"  "_s, u"請輸入收款人英文名稱及地址!!"_s, u"txtCustName_0"_s},
        {"txtCustName_2", u"王"_s, u"收款人英文名稱及地址輸入錯誤!!"_s, u"txtCustName_2"_s},
        {"txtCustName_1", u"-LEADING DASH"_s, u"收款人英文名稱及地址輸入錯誤!!"_s, u"txtCustName_1"_s},
        {"cboBankType", QString(), u"收款銀行格式輸入錯誤(A/D)!!"_s, u"cboBankType"_s},
        {"txtBankName_0", QString(), u"請輸入收款銀行名稱及地址!!"_s, u"txtBankName_0"_s},
        {"txtBankName_0", u"BANK_1"_s, u"收款銀行名稱及地址輸入錯誤!!"_s, u"txtBankName_0"_s},
        {"txtAccount", u"222"_s, u"收款帳號已存在!!"_s, u"txtAccount"_s},
        {"cboIDType", QString(), u"請輸入收款人身份別!!"_s, u"cboIDType"_s},
        {"cboCountryType", u"1A"_s, u"收款國家別輸入錯誤!!"_s, u"cboCountryType"_s},
        {"cboCountryType", QString(), u"收款國家別輸入錯誤!!"_s, u"cboCountryType"_s},
        {"cboCountryType", u"CHN"_s, u"收款國家別輸入錯誤!!"_s, u"cboCountryType"_s},
        {"cboCountryType", u"TWN"_s, u"收款國家別輸入錯誤!!"_s, u"cboCountryType"_s},
        {"cboCountryType", u"ZZ"_s, u"收款國家別輸入錯誤!!"_s, u"cboCountryType"_s},
        {"cboSendType", QString(), u"請輸入電文發送方式!!"_s, u"cboSendType"_s},
        {"txtEMail", u"a@b"_s, u"EMail輸入錯誤!!"_s, u"txtEMail"_s},
        // What the store keeps single-byte is refused in any other form.
        {"txtCustNo", u"Ｃ０３"_s, u"客戶代碼限輸入半形字元!!"_s, u"txtCustNo"_s},
        {"txtAccount", u"12３"_s, u"收款人帳號限輸入半形字元!!"_s, u"txtAccount"_s},
        {"txtMidBank", u"中間"_s, u"中間銀行限輸入半形字元!!"_s, u"txtMidBank"_s},
        {"txtMemo", u"a\tb"_s, u"備註不可含有控制字元!!"_s, u"txtMemo"_s},
    };
    const QHash<QString, QString> valid = e.in;
    // Shows that the untouched set passes, without which the refusals below would prove nothing.
    EXPECT_TRUE(e.ValidateInput(GridEditMode::Add));
    for (const Case& c : cases) {
        // Back to the valid set, or the faults would pile up and an earlier one would answer for a
        // later case.
        e.in = valid;
        e.in[QString::fromLatin1(c.control)] = c.value;
        dialogs.clearShown();
        EXPECT_FALSE(e.ValidateInput(GridEditMode::Add)) << c.control;
        EXPECT_EQ(dialogs.messages(), QStringList{c.message}) << c.control;
        EXPECT_EQ(e.pendingFocus, c.focus) << c.control;
    }
    // A typed code passes in either case, a listed one however typed.
    for (const char* typed : {"us", "XK"}) {
        e.in = valid;
        e.in[u"cboCountryType"_s] = QString::fromLatin1(typed);
        EXPECT_TRUE(e.ValidateInput(GridEditMode::Add)) << typed;
    }
}

TEST_F(EditorFixture, DuplicateCodesAndAccountsFollowTheMode)
{
    // 修改 of the marked row with its own code and account passes; 新增 not.
    ASSERT_TRUE(e.SelectRow(0));
    EXPECT_EQ(e.input(u"txtCustNo"_s), u"C01");
    EXPECT_TRUE(e.ValidateInput(GridEditMode::Upd));
    EXPECT_FALSE(e.ValidateInput(GridEditMode::Add));
    // Codes compare with their letter case.
    e.in[u"txtCustNo"_s] = u"c01"_s;
    e.in[u"txtAccount"_s] = u"999"_s;
    EXPECT_TRUE(e.ValidateInput(GridEditMode::Add));

    // A blank code any number of times; a blank account only once.
    e.in[u"txtCustNo"_s] = QString();
    e.in[u"txtAccount"_s] = QString();
    ASSERT_TRUE(e.ApplyEdit(GridEditMode::Add));
    e.in[u"txtCustNo"_s] = QString();
    // Two spaces are taken as blank and so repeat the blank account added just before.
    e.in[u"txtAccount"_s] = u"  "_s;
    dialogs.clearShown();
    EXPECT_FALSE(e.ApplyEdit(GridEditMode::Add));
    EXPECT_EQ(dialogs.messages(), QStringList{u"收款帳號已存在!!"_s});
    e.in[u"txtAccount"_s] = u"444"_s;
    EXPECT_TRUE(e.ApplyEdit(GridEditMode::Add));
    // The two stored payees, the one with a blank code and account, and the one with account 444.
    EXPECT_EQ(e.grid().rows(), 4);
    EXPECT_EQ(e.grid().firstMarkedRow(), 0);   // 新增 leaves the mark where it is
}

TEST_F(EditorFixture, InputsBecomeCellsAndComeBack)
{
    e.in[u"txtCustName_0"_s] = u"ACME LTD."_s;
    e.in[u"txtCustName_2"_s] = u"NEW YORK"_s;   // line 1 left blank
    e.in[u"cboBankType"_s] = FCustBankTypeItems()[1];
    e.ChgBankName(u"D"_s);
    e.in[u"txtBankName_0"_s] = u"CITIBANK"_s;
    e.in[u"txtBankName_1"_s] = u"399 PARK AVE"_s;
    e.in[u"cboIDType"_s] = u"3：民營企業"_s;
    e.in[u"cboSendType"_s] = u"2：全額入帳(可全款到達受款人)"_s;
    e.in[u"cboPostType"_s] = u"0：內扣"_s;
    e.in[u"txtMemo"_s] = u"月結"_s;
    ASSERT_TRUE(e.ApplyEdit(GridEditMode::Add));
    const int row = e.grid().rows() - 1;
    const QStringList cells = e.grid().rowCells(row);
    EXPECT_EQ(cells[0], QString());
    EXPECT_EQ(cells[2], line(u"ACME LTD."_s) + line(u"NEW YORK"_s));
    EXPECT_EQ(cells[3], u"D");
    EXPECT_EQ(cells[4], line(u"CITIBANK"_s) + line(u"399 PARK AVE"_s));
    // Kind, country and way of sending keep the whole list item in the grid, while the bank format
    // shrinks to its letter and the post type to 內扣.
    EXPECT_EQ(cells[6], u"3：民營企業");
    EXPECT_EQ(cells[7], u"US-美國");
    EXPECT_EQ(cells[8], u"2：全額入帳(可全款到達受款人)");
    EXPECT_EQ(cells[9], u"內扣");
    EXPECT_EQ(cells[13], QString());   // no Key for a row added here

    // The row clicked: the name comes back on lines 0 and 1; a bank name not
    // beginning with "//" one line lower, so 修改 asks for line 0.
    e.ClearInput();
    ASSERT_TRUE(e.SelectRow(row));
    EXPECT_EQ(e.input(u"txtCustName_0"_s), line(u"ACME LTD."_s));
    EXPECT_EQ(e.input(u"txtCustName_1"_s), line(u"NEW YORK"_s));
    EXPECT_EQ(e.input(u"txtCustName_2"_s), QString());
    EXPECT_TRUE(e.bankFormatD);
    EXPECT_EQ(e.input(u"txtBankName_0"_s), QString());
    EXPECT_EQ(e.input(u"txtBankName_1"_s), line(u"CITIBANK"_s));
    EXPECT_EQ(e.input(u"cboIDType"_s), u"3：民營企業");
    EXPECT_EQ(e.input(u"cboCountryType"_s), u"US-美國");
    // The bare 內扣 of the cell is matched to its list item again.
    EXPECT_EQ(e.input(u"cboPostType"_s), u"0：內扣");
    dialogs.clearShown();
    EXPECT_FALSE(e.ApplyEdit(GridEditMode::Upd));
    EXPECT_EQ(dialogs.messages(), QStringList{u"請輸入收款銀行名稱及地址!!"_s});
}

TEST_F(FCustFixture, StoredCodesBecomeListItems)
{
    FCustEditor e;
    struct Case {
        // The mark in column 0 is not part of this list, so index 0 is column 1. A list may stop
        // short of column 12, as the cases do.
        QStringList cells;   // columns 1-12
        const char* control;
        QString expected;
    };
    const QString dBank = u"//CITIUS33"_s.leftJustified(35) + line(u"CITIBANK"_s);
    const QString fiveLines = line(u"L1"_s) + line(u"L2"_s) + line(u"L3"_s) + line(u"L4"_s) + u"L5"_s;
    // What happens to an unknown code depends on the field: bank format x falls back to the first
    // item, kind 5 becomes empty, and country QQ stays as it is.
    const Case cases[] = {
        {{u""_s, u"N"_s, u"A"_s, u"BKTWTWTP"_s}, "txtBankName_0", u"BKTWTWTP"_s},
        {{u""_s, u"N"_s, u"x"_s, u"BKTWTWTP"_s}, "cboBankType", FCustBankTypeItems()[0]},
        // "//" on line 0 comes back into the same boxes.
        {{u""_s, u"N"_s, u"D"_s, dBank}, "txtBankName_0", u"//CITIUS33"_s.leftJustified(35)},
        {{u""_s, u"N"_s, u"D"_s, dBank}, "txtBankName_1", line(u"CITIBANK"_s)},
        // Five lines without "//" have no box a line lower: line for line.
        {{u""_s, u"N"_s, u"D"_s, fiveLines}, "txtBankName_0", line(u"L1"_s)},
        {{u""_s, u"N"_s, u"D"_s, fiveLines}, "txtBankName_4", line(u"L5"_s)},
        {{u""_s, u"N"_s, u"A"_s, u"B"_s, u""_s, u"2"_s}, "cboIDType", u"2：公營企業"_s},
        // A kind the list lacks is left for the user to choose.
        {{u""_s, u"N"_s, u"A"_s, u"B"_s, u""_s, u"5"_s}, "cboIDType", QString()},
        {{u""_s, u"N"_s, u"A"_s, u"B"_s, u""_s, u"1"_s, u"TW"_s}, "cboCountryType", u"TW-臺灣"_s},
        {{u""_s, u"N"_s, u"A"_s, u"B"_s, u""_s, u"1"_s, u"QQ"_s}, "cboCountryType", u"QQ"_s},
        {{u""_s, u"N"_s, u"A"_s, u"B"_s, u""_s, u"1"_s, u"TW"_s, u"1"_s}, "cboSendType",
         u"1：全額入帳(可全款到達受款行)"_s},
        {{u""_s, u"N"_s, u"A"_s, u"B"_s, u""_s, u"1"_s, u"TW"_s, u"1"_s, u"內扣"_s}, "cboPostType", u"0：內扣"_s},
    };
    for (const Case& c : cases) {
        // Keeps one case from leaking into the next. ClearInput leaves a kind that passes the
        // check, so the empty result for kind 5 shows that the cells took it away.
        e.ClearInput();
        e.FieldCellsToInputs(c.cells);
        EXPECT_EQ(e.input(QString::fromLatin1(c.control)), c.expected) << c.control << " "
                                                                       << c.cells.join(u'|').toStdString();
    }
}

TEST_F(FCustFixture, LeavingTheBankFormatEmptiesLinesOneToFour)
{
    FCustEditor e;
    for (int i = 0; i < FCustBankLines; ++i)
        e.in[FCustEditor::bankLine(i)] = u"LINE"_s;
    e.ChgBankName(u"x"_s);   // neither format: nothing
    EXPECT_EQ(e.input(u"txtBankName_4"_s), u"LINE");
    e.ChgBankName(u" D "_s);
    EXPECT_TRUE(e.bankFormatD);
    EXPECT_EQ(e.input(u"txtBankName_0"_s), u"LINE");
    e.in[u"txtBankName_3"_s] = u"AGAIN"_s;
    e.ChgBankName(u"D"_s);   // the same format empties them too
    EXPECT_EQ(e.input(u"txtBankName_3"_s), QString());
    e.ChgBankName(u"A"_s);
    EXPECT_FALSE(e.bankFormatD);
}

TEST_F(EditorFixture, SaveStoresCodesTwoLetterCountriesAndTheMemo)
{
    e.in[u"cboIDType"_s] = u"2：公營企業"_s;
    // 25 characters of two Big5 bytes each, so 50 bytes. The record width checked below is counted
    // in bytes, and this memo must not alter it.
    e.in[u"txtMemo"_s] = u"一二三四五六七八九十一二三四五六七八九十一二三四五"_s;
    ASSERT_TRUE(e.ApplyEdit(GridEditMode::Add));
    // ApplyEdit leaves the name and bank inputs standing, so the second payee needs only a new
    // code, account and country.
    e.in[u"txtCustNo"_s] = u"C04"_s;
    e.in[u"txtAccount"_s] = u"444"_s;
    e.in[u"cboCountryType"_s] = u"gb"_s;
    ASSERT_TRUE(e.ApplyEdit(GridEditMode::Add));
    ASSERT_TRUE(e.Save());
    EXPECT_EQ(dialogs.messages().last(), u"外匯客戶基本資料設定：成功");
    EXPECT_FALSE(e.m_IsDirty);
    const RecordCollection after = stored();
    ASSERT_EQ(after.count(), 4);
    // The typed gb is stored in capitals. The list item US-美國 of the payee before it is cut down
    // to its two letters.
    EXPECT_EQ(after[3].value(u"CountryType"_s), u"GB");
    EXPECT_EQ(after[2].value(u"IDType"_s), u"2");
    EXPECT_EQ(after[2].value(u"SendType"_s), u"0");
    EXPECT_EQ(after[2].value(u"BankType"_s), u"A");
    EXPECT_EQ(after[2].value(u"CountryType"_s), u"US");
    EXPECT_EQ(after[2].value(u"PostType"_s), u"外加");
    EXPECT_EQ(after[2].value(u"Memo"_s).size(), 25);
    // Splitting at LF leaves the CR on each line and an empty piece after the last one, which is
    // skipped.
    for (const QByteArray& l : readFileBytes(storePath()).split('\n')) {
        if (!l.isEmpty())
            EXPECT_EQ(l.size(), 505);   // 504 bytes and CR
    }

    // An empty list writes an empty file.
    while (e.grid().rows() > 0)
        e.grid().removeRow(0);
    ASSERT_TRUE(e.Save());
    EXPECT_EQ(readFileBytes(storePath()), QByteArray());
}

TEST_F(FCustFixture, AStoredCountryTheListLacksOpensAndIsRefusedWhenItsPayeeIsChanged)
{
    Record unlisted = payee(u"C01"_s, u"111"_s);
    // Replaces the US that payee() put in. The record goes straight to the store, where the
    // editor's country check does not apply.
    unlisted.insert(u"CountryType"_s, u"ZZ"_s);
    store({unlisted, payee(u"C02"_s, u"222"_s)});
    FCustEditor e;
    ASSERT_TRUE(e.LoadGrid());
    ASSERT_TRUE(e.SelectRow(0));
    EXPECT_EQ(e.input(u"cboCountryType"_s), u"ZZ");
    // Opening the payee was allowed, but applying it runs the same country check as for a new one,
    // even though the country itself was not touched.
    EXPECT_FALSE(e.ApplyEdit(GridEditMode::Upd));
    EXPECT_EQ(dialogs.messages(), QStringList{u"收款國家別輸入錯誤!!"_s});

    // Another payee changed and the store saved: the first is kept as it was.
    ASSERT_TRUE(e.SelectRow(1));
    e.in[u"txtMemo"_s] = u"月結"_s;
    ASSERT_TRUE(e.ApplyEdit(GridEditMode::Upd));
    // Save does not check the countries of the other rows again, so ZZ goes back into the file.
    ASSERT_TRUE(e.Save());
    EXPECT_EQ(stored()[0].value(u"CountryType"_s), u"ZZ");
    EXPECT_EQ(stored()[1].value(u"Memo"_s), u"月結");
}

TEST_F(FCustFixture, AStoreThatFailedToReadIsNeverSavedOver)
{
    // A first record of full width is followed by a line of two bytes where a record takes 504.
    // One such line makes the whole load fail.
    QByteArray bytes = Big5::encode(u"C01"_s).leftJustified(504, ' ') + "\r\n\x81\x20\r\n";
    writeFileBytes(storePath(), bytes);
    FCustEditor e;
    EXPECT_FALSE(e.LoadGrid());
    EXPECT_TRUE(dialogs.messages().last().startsWith(u"外匯檔案讀取錯誤("_s));
    // The failed load is remembered. Otherwise a save would replace the file with whatever rows
    // had been taken in, and the rest would be lost. The query below keeps to the same rule.
    EXPECT_FALSE(e.Save());
    EXPECT_EQ(readFileBytes(storePath()), bytes);

    PayeeQuery q(FCustQueryKind());
    q.Load();
    EXPECT_FALSE(q.Save());
    EXPECT_EQ(readFileBytes(storePath()), bytes);
}

TEST_F(FCustFixture, TheQueryListsAllOnBlankCriteriaAndFoldsDetailEdits)
{
    // C01 and C03 share account 111, so that a query by account can find two payees.
    store({payee(u"C01"_s, u"111"_s), payee(u"C02"_s, u"222"_s), payee(u"C03"_s, u"111"_s)});
    PayeeQuery q(FCustQueryKind());
    q.Load();
    // The criteria are the code and then the account, and a blank one matches any payee. The
    // others must match whole and together, with letter case: C0 and c01 find nothing, and neither
    // does C02 with account 111. Spaces around 111 are ignored.
    EXPECT_EQ(q.Query({QString(), QString()}), PayeeQuery::QueryResult::Listed);
    EXPECT_EQ(q.grid().rows(), 3);
    EXPECT_EQ(q.Query({QString(), u" 111 "_s}), PayeeQuery::QueryResult::Listed);
    EXPECT_EQ(q.grid().rows(), 2);
    EXPECT_EQ(q.Query({u"C0"_s, QString()}), PayeeQuery::QueryResult::NoData);
    EXPECT_EQ(q.Query({u"c01"_s, QString()}), PayeeQuery::QueryResult::NoData);
    EXPECT_EQ(q.Query({u"C02"_s, u"111"_s}), PayeeQuery::QueryResult::NoData);
    EXPECT_EQ(dialogs.messages().count(u"查無資料!!"_s), 3);

    // A detail edit handed back, then 查詢: no question, the edit is kept in
    // the records and the window stays dirty until 存檔 writes it.
    ASSERT_EQ(q.Query({u"C02"_s, QString()}), PayeeQuery::QueryResult::Listed);
    q.m_IsDirty = true;
    // Takes columns 1 to 12, without the mark in front and the Key behind them. Index 1 is
    // therefore column 2, the name, and index 5 is column 6, the kind.
    QStringList cells = q.grid().rowCells(0).mid(1, 12);
    cells[1] = line(u"JANE DOE"_s);
    cells[5] = u"1：政府"_s;
    q.WriteBackRow(0, cells);
    dialogs.clearShown();
    // Query takes the edited row into the records before it fills the grid again, so C02 turns up
    // changed in row 1. In this grid cell() takes the row first and then the column.
    EXPECT_EQ(q.Query({QString(), QString()}), PayeeQuery::QueryResult::Listed);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_TRUE(q.m_IsDirty);
    EXPECT_EQ(q.grid().cell(1, 2), line(u"JANE DOE"_s));
    ASSERT_TRUE(q.Save());
    EXPECT_FALSE(q.m_IsDirty);
    const RecordCollection after = stored();
    // The padding to 35 characters is gone after writing and reading back, and the item 1：政府 has
    // become its code.
    EXPECT_EQ(after[1].value(u"CustName"_s), u"JANE DOE"_s);
    EXPECT_EQ(after[1].value(u"IDType"_s), u"1"_s);

    // A deletion stays pending across a query and is written by 存檔.
    q.SelectRow(0);
    ASSERT_TRUE(q.Delete());
    EXPECT_EQ(q.Query({QString(), QString()}), PayeeQuery::QueryResult::Listed);
    EXPECT_TRUE(q.m_IsDirty);
    EXPECT_EQ(q.grid().cell(0, 13), QString());   // the deleted record, Key empty
    ASSERT_TRUE(q.Save());
    // The deleted record was still listed before the save, which then left it out of the file:
    // three payees became two.
    EXPECT_EQ(stored().count(), 2);
}
