/*
 * Tests the grid of companies and their payment accounts: checking typed boxes, adding, changing
 * and deleting rows, sorting, and turning rows into records and back. Each test loads a table from
 * records built by the helpers, marks a row with clickRow where an edit needs one, and passes an
 * edit mode with the nine boxes to validate or applyEdit. Those answer with a refusal whose empty
 * message means acceptance. Several rows may share a business number, and the tests pin down which
 * fields belong to the company and which to the single row. A successful edit drops the mark, so
 * change and delete need a fresh click each time.
 */
#include "datastore/CompanyTable.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using T = CompanyTable;

// Makes failed comparisons print readable text. It stays outside the unnamed namespace because
// gtest finds it through argument-dependent lookup, which searches the global namespace where
// QString lives.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Own-bank accounts with valid check digits.
const QString Acct1 = u"990001000012"_s;
const QString Acct2 = u"990001000021"_s;
const QString Acct3 = u"990071000036"_s;
// Not used by twoCompanies(), so it can be typed as a new account without being refused as already
// held.
const QString Acct4 = u"990081000042"_s;

// The nine boxes, by column.
T::Row boxes(const QString& businessNo, const QString& name, const QString& account,
             const QString& branch = u"11111"_s, const QString& weight = u"12"_s,
             const QString& code = u"22222"_s, const QString& weight2 = u"34"_s,
             const QString& weight3 = u"56"_s, const QString& bankNo = u"9900018"_s)
{
    // The bank number is the last parameter, to let it default, but column 3 of the grid. The mark
    // column is left empty, so the result equals a whole table row as long as that row is not
    // marked.
    T::Row r;
    r[T::colBusinessNo] = businessNo;
    r[T::colCompanyName] = name;
    r[T::colBankNo] = bankNo;
    r[T::colAccount] = account;
    r[T::colBranch] = branch;
    r[T::colWeight] = weight;
    r[T::colCompanyCode] = code;
    r[T::colWeight2] = weight2;
    r[T::colWeight3] = weight3;
    return r;
}

RecordCollection collectionOf(const QList<T::Row>& rows)
{
    // Starting at the business number leaves the mark column out of the record, as it is not a
    // stored field. The records keep the order given, which the tests rely on for row numbers.
    RecordCollection c;
    for (const T::Row& row : rows) {
        Record r;
        for (int col = T::colBusinessNo; col < T::ColumnCount; ++col)
            r.insert(T::fieldKey(col), row[col]);
        c.add(r);
    }
    return c;
}

QStringList column(const T& table, int col)
{
    QStringList out;
    for (int r = 0; r < table.rowCount(); ++r) out << table.cell(r, col);
    return out;
}

// Two companies: 10458570 with one account, 04595252 with two.
T twoCompanies()
{
    // The larger number comes first on purpose: loading keeps this order, so a test can see
    // whether an edit sorted the rows.
    T t;
    t.load(collectionOf({boxes(u"10458570"_s, u"甲公司"_s, Acct1),
                         boxes(u"04595252"_s, u"乙公司"_s, Acct2, u"33333"_s, u"01"_s),
                         boxes(u"04595252"_s, u"乙公司"_s, Acct3, u"33333"_s, u"01"_s)}));
    return t;
}

} // namespace

TEST(CompanyTable, ValidateInputRunsItsChecksInOrder)
{
    struct Case {
        const char* what;
        T::Row boxes;
        QString mode;
        QString message;   // empty: accepted
        int column;
    };
    const T::Row ok = boxes(u"04595252"_s, u"丙公司"_s, Acct4);
    // Changes one box of an accepted row, so a refusal can only come from that box.
    auto with = [&ok](int col, const QString& text) {
        T::Row r = ok;
        r[col] = text;
        return r;
    };
    // Column numbers name the box at fault: 1 number, 2 name, 3 bank number, 4 account, 5 to 9 the
    // codes and weights; 0 goes with acceptance. Values such as "-5", "1e" and "1.500" have the
    // right length, so only a digit check can refuse them. Codes and weights may be blank, also
    // with a full-width blank, but " 1234" is refused although it has five characters. With both
    // the name and a weight wrong, column 2 is reported and not 6.
    const Case cases[] = {
        {"all good", ok, u"Add"_s, {}, 0},
        {"identity number", with(T::colBusinessNo, u"A123456789"_s), u"Add"_s, {}, 0},
        {"blank codes and weights",
         boxes(u"10458570"_s, u"丙"_s, Acct4, u""_s, u" "_s, u""_s, u""_s, u"　"_s), u"Add"_s, {}, 0},
        {"blank number", with(T::colBusinessNo, u""_s), u"Add"_s, u"統一證號/身份證號輸入錯誤!!"_s, 1},
        {"bad check digit", with(T::colBusinessNo, u"04595253"_s), u"Add"_s,
         u"統一證號/身份證號輸入錯誤!!"_s, 1},
        {"blank name", with(T::colCompanyName, u" 　"_s), u"Add"_s, u"請輸入公司名稱!!"_s, 2},
        {"four-digit code", with(T::colBranch, u"1234"_s), u"Add"_s, u"分行薪轉代號輸入錯誤!!"_s, 5},
        {"code with a blank", with(T::colBranch, u" 1234"_s), u"Add"_s, u"分行薪轉代號輸入錯誤!!"_s, 5},
        {"one-digit weight", with(T::colWeight, u"5"_s), u"Add"_s, u"分行薪轉權數輸入錯誤!!"_s, 6},
        {"negative weight", with(T::colWeight, u"-5"_s), u"Add"_s, u"分行薪轉權數輸入錯誤!!"_s, 6},
        {"code with a point", with(T::colCompanyCode, u"1.500"_s), u"Add"_s, u"客戶代號輸入錯誤!!"_s, 7},
        {"full-width digits", with(T::colWeight2, u"１２"_s), u"Add"_s, u"整批借貸權數輸入錯誤!!"_s, 8},
        {"letters", with(T::colWeight3, u"1e"_s), u"Add"_s, u"整批匯款權數輸入錯誤!!"_s, 9},
        {"bad account", with(T::colAccount, u"990001000013"_s), u"Add"_s, u"本行付款帳號輸入錯誤!!"_s, 4},
        {"account held", with(T::colAccount, Acct2), u"Add"_s, u"付款帳號已存在!!"_s, 4},
        {"account held, change", with(T::colAccount, Acct2), u"Upd"_s, u"付款帳號已存在!!"_s, 4},
        {"the marked row's own account", with(T::colAccount, Acct1), u"Upd"_s, {}, 0},
        // The first failing check decides.
        {"name and weight both bad", boxes(u"04595252"_s, u""_s, Acct4, u"1"_s), u"Add"_s,
         u"請輸入公司名稱!!"_s, 2},
        {"weight before account", boxes(u"04595252"_s, u"丙"_s, u"x"_s, u"11111"_s, u"9"_s), u"Add"_s,
         u"分行薪轉權數輸入錯誤!!"_s, 6},
        // What the file cannot keep.
        {"control character in the name", with(T::colCompanyName, u"丙\t公司"_s), u"Add"_s,
         u"公司名稱不可含有定位字元!!"_s, 2},
        {"DEL in the number", with(T::colBusinessNo, u"AB1234567\x7f"_s), u"Add"_s,
         u"統一證號不可含有控制字元(代碼127)!!"_s, 1},
        {"double-byte in the number", with(T::colBusinessNo, u"AB中1234567"_s), u"Add"_s,
         u"統一證號只能輸入半形字元!!"_s, 1},
        {"double-byte in the branch", with(T::colBankNo, u"990總行"_s), u"Add"_s,
         u"付款分行代號只能輸入半形字元!!"_s, 3},
        {"name without a Big5 form", with(T::colCompanyName, u"丙\U0001F600"_s), u"Add"_s,
         u"公司名稱含有無法以Big5儲存的字元「\U0001F600」!!"_s, 2},
        {"a blank that cannot be seen in the name", with(T::colCompanyName, u"丙\u00a0公司"_s), u"Add"_s,
         u"公司名稱含有無法以Big5儲存的字元「U+00A0」!!"_s, 2},
    };
    T table = twoCompanies();
    // The mark matters to the duplicate check: in a change the marked row may keep Acct1, while
    // Acct2 belongs to another row and is refused in either mode.
    table.clickRow(0);   // 10458570, Acct1
    for (const Case& c : cases) {
        const T::Refusal r = table.validate(c.boxes, c.mode);
        EXPECT_EQ(r.message, c.message) << c.what;
        EXPECT_EQ(r.column, c.column) << c.what;
        EXPECT_TRUE(r.title.isEmpty()) << c.what;
    }
}

TEST(CompanyTable, AddCopiesTheCompanyFieldsToEveryRowOfTheNumberAndSorts)
{
    T t = twoCompanies();
    EXPECT_FALSE(t.isDirty());
    // An add does not need a mark; this one is set to show that the add clears it.
    t.clickRow(1);
    // A third account of 04595252 with another name and codes.
    const T::Row typed = boxes(u"04595252"_s, u"乙公司新名"_s, Acct4, u"44444"_s, u"02"_s,
                               u"55555"_s, u"03"_s, u"04"_s, u"9900026"_s);
    EXPECT_FALSE(t.applyEdit(u"Add"_s, typed).refused());
    EXPECT_TRUE(t.isDirty());
    ASSERT_EQ(t.rowCount(), 4);
    // Ascending business numbers; the rows of one number keep their order.
    EXPECT_EQ(column(t, T::colBusinessNo),
              (QStringList{u"04595252"_s, u"04595252"_s, u"04595252"_s, u"10458570"_s}));
    // The new row joins behind the two older rows of its number: Acct1, Acct2, Acct3 plus Acct4
    // becomes Acct2, Acct3, Acct4, Acct1. An unstable sort could mix the first three.
    EXPECT_EQ(column(t, T::colAccount), (QStringList{Acct2, Acct3, Acct4, Acct1}));
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(t.cell(r, T::colCompanyName), u"乙公司新名"_s);
        for (int c : {T::colBranch, T::colWeight, T::colCompanyCode, T::colWeight2, T::colWeight3})
            EXPECT_EQ(t.cell(r, c), typed[c]) << r << "," << c;
    }
    // Branch and account belong to the row.
    EXPECT_EQ(column(t, T::colBankNo),
              (QStringList{u"9900018"_s, u"9900018"_s, u"9900026"_s, u"9900018"_s}));
    // The other company is untouched, and no row is marked.
    EXPECT_EQ(t.row(3), boxes(u"10458570"_s, u"甲公司"_s, Acct1));
    EXPECT_EQ(t.selRow(), -1);
    EXPECT_EQ(column(t, T::colMark), QStringList(4, QString()));
}

TEST(CompanyTable, ChangeTakesOnlyBranchAndAccountForTheMarkedRowOfAnotherNumber)
{
    T t = twoCompanies();
    t.clickRow(0);   // 10458570
    EXPECT_EQ(t.cell(0, T::colMark), CompanyRowMark);
    const T::Row typed = boxes(u"04595252"_s, u"乙改名"_s, Acct4, u"99999"_s, u"09"_s, u"88888"_s,
                               u"08"_s, u"07"_s, u"9900034"_s);
    // The typed number differs from that of the marked row, and the row does not move to the other
    // company. The name, codes and weights go to the two rows of 04595252, while the marked row
    // takes only branch and account. Sorting then moves it from row 0 to row 2, which is why its
    // cells are read there.
    EXPECT_FALSE(t.applyEdit(u"Upd"_s, typed).refused());
    ASSERT_EQ(t.rowCount(), 3);
    // The rows of 04595252 come first now and take the typed company fields.
    EXPECT_EQ(column(t, T::colBusinessNo),
              (QStringList{u"04595252"_s, u"04595252"_s, u"10458570"_s}));
    EXPECT_EQ(column(t, T::colCompanyName), (QStringList{u"乙改名"_s, u"乙改名"_s, u"甲公司"_s}));
    EXPECT_EQ(column(t, T::colBranch), (QStringList{u"99999"_s, u"99999"_s, u"11111"_s}));
    // The marked row keeps its company but takes the typed branch and account.
    EXPECT_EQ(t.cell(2, T::colAccount), Acct4);
    EXPECT_EQ(t.cell(2, T::colBankNo), u"9900034"_s);
    EXPECT_EQ(t.selRow(), -1);
    EXPECT_FALSE(t.isMarked(2));
    // A following change needs a new click.
    const T::Refusal again = t.applyEdit(u"Upd"_s, typed);
    EXPECT_EQ(again.message, u"請選擇一筆資料"_s);
    EXPECT_EQ(again.title, u"警告訊息"_s);
}

TEST(CompanyTable, DeleteRemovesTheMarkedRowWithoutSorting)
{
    T t;
    t.load(collectionOf({boxes(u"10458570"_s, u"甲"_s, Acct1), boxes(u"04595252"_s, u"乙"_s, Acct2),
                         boxes(u"A123456789"_s, u"丁"_s, Acct3)}));
    // Refused before anything changes, so the table stays clean. This refusal carries a title,
    // unlike those from validate.
    const T::Refusal none = t.applyEdit(u"Del"_s, {});
    EXPECT_EQ(none.message, u"請選擇一筆資料"_s);
    EXPECT_EQ(none.title, u"警告訊息"_s);
    EXPECT_FALSE(t.isDirty());

    t.clickRow(2);
    t.clickRow(1);   // the second click moves the mark
    EXPECT_FALSE(t.isMarked(2));
    // A delete checks nothing in the boxes.
    EXPECT_FALSE(t.applyEdit(u"Del"_s, boxes(u""_s, u""_s, u""_s)).refused());
    EXPECT_TRUE(t.isDirty());
    EXPECT_EQ(column(t, T::colBusinessNo), (QStringList{u"10458570"_s, u"A123456789"_s}));
    t.clickRow(0);
    t.clickRow(0);   // clicking the marked row keeps it marked
    ASSERT_FALSE(t.applyEdit(u"Del"_s, {}).refused());
    // The delete before it took the mark away, so the row that moved up has to be clicked before
    // it can go too.
    t.clickRow(0);
    ASSERT_FALSE(t.applyEdit(u"Del"_s, {}).refused());
    EXPECT_EQ(t.rowCount(), 0);
}

TEST(CompanyTable, SortPutsNumbersByValueBeforeOtherTexts)
{
    T t;
    // Loaded out of order, with letters first. Adding 04595252 triggers the sort: it counts as
    // 4595252 and goes before 10458570, and the two identity numbers follow in text order, A
    // before B.
    t.load(collectionOf({boxes(u"B123456789"_s, u"b"_s, Acct1), boxes(u"10458570"_s, u"c"_s, Acct2),
                         boxes(u"A123456789"_s, u"a"_s, Acct3)}));
    t.clickRow(0);
    // An added number of fewer digits sorts by value, not as text.
    ASSERT_FALSE(t.applyEdit(u"Add"_s, boxes(u"04595252"_s, u"d"_s, Acct4)).refused());
    EXPECT_EQ(column(t, T::colBusinessNo),
              (QStringList{u"04595252"_s, u"10458570"_s, u"A123456789"_s, u"B123456789"_s}));
}

TEST(CompanyTable, RecordsCarryEveryRowInGridOrder)
{
    T t = twoCompanies();
    t.clickRow(2);   // the marked row is saved like any other
    const RecordCollection out = t.records();
    ASSERT_EQ(out.count(), 3);
    // The keys are written out instead of taken from fieldKey(), so a renamed key fails here
    // rather than passing unnoticed.
    EXPECT_EQ(out.field(0, u"BusinessNo"_s), u"10458570"_s);
    EXPECT_EQ(out.field(2, u"Account"_s), Acct3);
    EXPECT_EQ(out.field(1, u"Weight"_s), u"01"_s);
    // Nine fields, one for each box; the mark has no key of its own in the record.
    EXPECT_EQ(out.item(1).size(), 9);
    EXPECT_FALSE(out.item(0).contains(u"Key"_s));

    // A record of the older layout shows its missing fields empty.
    RecordCollection old;
    old.add({{u"BusinessNo"_s, u"04595252"_s}, {u"Account"_s, Acct1}, {u"Branch"_s, u"123"_s}});
    // Loading again replaces the earlier rows, so row 0 is now the old record. Fields it lacks
    // read as empty text, both in the grid and in the records taken from it.
    t.load(old);
    EXPECT_EQ(t.cell(0, T::colBranch), u"123"_s);
    EXPECT_EQ(t.cell(0, T::colCompanyCode), QString());
    EXPECT_EQ(t.records().field(0, u"Weight3"_s), QString());
}
