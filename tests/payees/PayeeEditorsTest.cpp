// The employee and customer editors' own parts: their input checks and
// messages in order, the duplicate tests, how inputs become cells and cells
// inputs (the fax split among them), and the shared small checks.

#include "payees/PayeeChecks.h"
#include "payees/PayeeEditors.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One input changed from a base set, with the outcome expected. runCases leaves the other boxes as
// they are, so message and focus come from that one change. With a null message, focus is not
// compared.
struct Case {
    const char* control;
    const char* value;
    const char* message;   // nullptr: passes
    const char* focus;
};

// Inputs that pass the employee checks. The code E001 and the account differ from the E009 and 555
// that the fixture puts in the grid; otherwise cases meant for other checks could stop at a
// duplicate message.
QHash<QString, QString> employeeInputs()
{
    return {{u"txtGroup"_s, u"業務"_s},          {u"txtEmpNo"_s, u"E001"_s},
            {u"txtEmpName"_s, u"王小明"_s},      {u"txtBusinessNo"_s, u"A123456789"_s},
            {u"txtEMail"_s, u"wang@corp.tw"_s},  {u"txtMemo"_s, u"備忘"_s},
            {u"txtPayBank"_s, u"0040037"_s},     {u"txtAccount"_s, u"123456789012"_s},
            {u"optFeeType"_s, u"0"_s}};
}

// Inputs that pass with notification by fax, option 1: the e-mail box is empty and both fax boxes
// are filled. The code differs from the fixture's C009.
QHash<QString, QString> customerInputs()
{
    return {{u"txtGroup"_s, u"廠商"_s},         {u"txtCustNo"_s, u"C001"_s},
            {u"txtCustName"_s, u"大同公司"_s},   {u"txtBusinessNo"_s, u"04595252"_s},
            {u"optNotifyType"_s, u"1"_s},        {u"txtEMail"_s, QString()},
            {u"txtFaxZone"_s, u"02"_s},          {u"txtFax"_s, u"23456789"_s},
            {u"txtMemo"_s, QString()},           {u"txtPayBank"_s, u"0040059"_s},
            {u"txtAccount"_s, u"000123"_s},      {u"optFeeType"_s, u"1"_s}};
}

// Works on an editor that has in, pendingFocus and ValidateInput. A failed ASSERT returns from
// this function only: the rest of its list is skipped, but the calling test goes on.
template <class Editor>
void runCases(Editor& e, const QHash<QString, QString>& base, std::initializer_list<Case> cases)
{
    for (const Case& c : cases) {
        // New for each case, so messages() holds what this one validation showed and nothing from
        // the case before.
        ScriptedDialogs dialogs;
        e.in = base;
        e.in[QString::fromLatin1(c.control)] = QString::fromUtf8(c.value);
        e.pendingFocus.clear();
        // Add mode leaves no grid row out, so the fixture's row counts in the duplicate checks.
        const bool ok = e.ValidateInput(GridEditMode::Add);
        const std::string what = std::string(c.control) + "=" + c.value;
        if (!c.message) {
            EXPECT_TRUE(ok) << what << " " << dialogs.messages().join(u'|').toStdString();
            continue;
        }
        EXPECT_FALSE(ok) << what;
        // Exactly one message, so a failed check ends the validation. It is an ASSERT because
        // first() must not be called on an empty list.
        ASSERT_EQ(dialogs.messages().size(), 1) << what;
        EXPECT_EQ(dialogs.messages().first(), QString::fromUtf8(c.message)) << what;
        EXPECT_EQ(e.pendingFocus, QString::fromLatin1(c.focus)) << what;
    }
}

struct EmployeeEditorTest : testing::Test {
    EmployeeEditor e;
    void SetUp() override
    {
        // The nine cells stand in the order of InputFieldCells, without column 0 and the hidden
        // Key. E009 and 555 are the texts the duplicate cases run into.
        e.grid().appendRow({u"組"_s, u"E009"_s, u"李四"_s, QString(), u"0040037"_s, u"555"_s,
                            u"外加"_s, QString(), QString()});
    }
};

TEST_F(EmployeeEditorTest, ValidateInputChecksInOrderWithItsMessages)
{
    // Codes and accounts are trimmed before they are compared, so "E009 " and " 555 " are
    // duplicates, and a full-width blank alone counts as empty. A123456788 differs from the valid
    // ID in its last digit only. 123456中文 gets the half-width message and not the ID message, so
    // the character test has to come before the ID test.
    runCases(e, employeeInputs(), {
        {"txtGroup", "", nullptr, ""},                 // the category is not checked
        {"txtEmpNo", " ", "請輸入員工代碼!!", "txtEmpNo"},
        {"txtEmpNo", "E009 ", "員工代碼已存在!!", "txtEmpNo"},
        {"txtEmpNo", "e009", nullptr, ""},             // case counts
        {"txtEmpName", "　", "請輸入戶名!!", "txtEmpName"},
        {"txtBusinessNo", "", nullptr, ""},
        {"txtBusinessNo", "A123456788", "身份證/統編輸入錯誤!!", "txtBusinessNo"},
        {"txtBusinessNo", "04595252", nullptr, ""},
        {"txtEMail", "", nullptr, ""},
        {"txtEMail", "a@bc", "EMail輸入錯誤!!", "txtEMail"},
        {"txtEMail", "a b@c.d", "EMail輸入錯誤!!", "txtEMail"},
        {"txtEMail", "a,b@c.d", "EMail輸入錯誤!!", "txtEMail"},
        {"txtPayBank", "0040038", "收款行代號輸入錯誤!!", "txtPayBank"},
        {"txtPayBank", "004003", "收款行代號輸入錯誤!!", "txtPayBank"},
        {"txtAccount", "", "收款帳號輸入錯誤!!", "txtAccount"},
        {"txtAccount", "12A4", "收款帳號輸入錯誤!!", "txtAccount"},
        {"txtAccount", "12", nullptr, ""},
        {"txtAccount", "12.5", nullptr, ""},
        {"txtAccount", " 555 ", "收款帳號已存在!!", "txtAccount"},
        // Single-byte fields take ASCII only; no field takes a control character.
        {"txtEmpNo", "員工1", "員工代碼限輸入半形字元!!", "txtEmpNo"},
        {"txtBusinessNo", "123456中文", "身份證號限輸入半形字元!!", "txtBusinessNo"},
        {"txtEMail", "王@a.b", "EMAIL限輸入半形字元!!", "txtEMail"},
        {"txtMemo", "a\tb", "備註不可含有控制字元!!", "txtMemo"},
        {"txtEmpName", "王\x7f", "戶名不可含有控制字元!!", "txtEmpName"},
        {"txtEmpName", "王😀", "戶名含有無法存檔的字元「😀」!!", "txtEmpName"},
        {"txtGroup", "全形", nullptr, ""},
    });
}

// The marked row is the one being changed, so it must not count as a duplicate of itself. E009 and
// 555 both belong to row 0: Upd refuses them while no row is marked and accepts them after
// SelectRow(0).
TEST_F(EmployeeEditorTest, UpdateSkipsTheMarkedRowInBothDuplicateChecks)
{
    ScriptedDialogs dialogs;
    e.in = employeeInputs();
    e.in[u"txtEmpNo"_s] = u"E009"_s;
    e.in[u"txtAccount"_s] = u"555"_s;
    EXPECT_FALSE(e.ValidateInput(GridEditMode::Upd));   // nothing marked yet
    e.SelectRow(0);
    e.in[u"txtEmpNo"_s] = u"E009"_s;
    e.in[u"txtAccount"_s] = u"555"_s;
    EXPECT_TRUE(e.ValidateInput(GridEditMode::Upd));
    EXPECT_FALSE(e.ValidateInput(GridEditMode::Add));
}

TEST_F(EmployeeEditorTest, InputsAndCellsMapBothWays)
{
    e.in = employeeInputs();
    e.in[u"optFeeType"_s] = u"1"_s;
    const QStringList cells = e.InputFieldCells();
    // The cells follow the grid's columns, not the order of the input set, and option 1 becomes
    // the word 內扣.
    EXPECT_EQ(cells, (QStringList{u"業務"_s, u"E001"_s, u"王小明"_s, u"A123456789"_s, u"0040037"_s,
                                  u"123456789012"_s, u"內扣"_s, u"wang@corp.tw"_s, u"備忘"_s}));
    EmployeeEditor other;
    other.FieldCellsToInputs(cells);
    // Compares the whole hash, so the way back may neither lose an input nor add one.
    EXPECT_EQ(other.in, e.in);

    // A fee text that is neither word leaves the option as it was.
    QStringList odd = cells;
    odd[6] = u"其他"_s;
    // 1 and not 0, so that a fall back to the first option would show.
    other.in[u"optFeeType"_s] = u"1"_s;
    other.FieldCellsToInputs(odd);
    EXPECT_EQ(other.input(u"optFeeType"_s), u"1");
}

TEST_F(EmployeeEditorTest, RowsAndRecordsMapThroughTheColumnKeys)
{
    const Record r{{u"Group"_s, u"組"_s}, {u"EmpNo"_s, u"E1"_s}, {u"EmpName"_s, u"張"_s},
                   {u"BusinessNo"_s, u"A123456789"_s}, {u"BankNo"_s, u"0040037"_s},
                   {u"Account"_s, u"12"_s}, {u"FeeType"_s, u"外加"_s}, {u"EMail"_s, u"a@b.c"_s},
                   {u"Memo"_s, u"m"_s}, {u"Key"_s, u" 7"_s}};
    // The row has column 0, the nine fields and the Key, so a field stands one place further right
    // than in InputFieldCells: the bank code is at 5 here and at 4 there. The Key " 7" comes out
    // trimmed.
    const QStringList row = e.RowFromRecord(r);
    ASSERT_EQ(row.size(), 11);
    EXPECT_EQ(row[0], QString());
    EXPECT_EQ(row[5], u"0040037");
    EXPECT_EQ(row[10], u"7");
    e.grid().setRows({row});
    Record back = r;
    // RecordFromRow does not give the Key back, so it is taken out before the comparison.
    back.remove(u"Key"_s);
    EXPECT_EQ(e.RecordFromRow(0), back);
}

// X stands in the ID box before each case, so a case that ends with X shows that the box was left
// alone. An empty code overwrites it with an empty ID.
TEST_F(EmployeeEditorTest, LeavingTheCodeCopiesAnAcceptedIdOnly)
{
    const struct {
        const char* code;
        const char* before;
        const char* after;
    } cases[] = {
        {"A123456789", "X", "A123456789"},   // a valid identity number
        {"04595252", "X", "04595252"},       // a valid business number
        {"", "X", ""},                       // blank counts as accepted
        {"E01", "X", "X"},                   // anything else leaves the ID box
        {"A123456788", "X", "X"},
    };
    for (const auto& c : cases) {
        e.in[u"txtEmpNo"_s] = QString::fromUtf8(c.code);
        e.in[u"txtBusinessNo"_s] = QString::fromUtf8(c.before);
        e.txtEmpNo_LostFocus();
        EXPECT_EQ(e.input(u"txtBusinessNo"_s), QString::fromUtf8(c.after)) << c.code;
    }
}

struct CustomerEditorTest : testing::Test {
    CustomerEditor e;
    void SetUp() override
    {
        e.grid().appendRow({u"組"_s, u"C009"_s, u"王五"_s, QString(), u"0040037"_s, u"555"_s,
                            u"外加"_s, QString(), QString(), QString()});
    }
};

TEST_F(CustomerEditorTest, ValidateInputChecksInOrderWithItsMessages)
{
    // The base set notifies by fax, so the fax boxes are checked. Digits must be half-width: １２３
    // is refused with the fax number's own message, not with the half-width one that the customer
    // code gets.
    runCases(e, customerInputs(), {
        {"txtCustNo", "", "請輸入客戶代碼!!", "txtCustNo"},
        {"txtCustNo", "C009", "客戶代碼已存在!!", "txtCustNo"},
        {"txtCustName", " ", "請輸入客戶名稱!!", "txtCustName"},
        {"txtBusinessNo", "04595253", "統一證號/身份證號輸入錯誤!!", "txtBusinessNo"},
        {"txtFaxZone", "ab", "傳真機-區號輸入錯誤!!", "txtFaxZone"},
        {"txtFaxZone", "", nullptr, ""},            // a number without area code
        {"txtFax", "2345-678", "傳真機-號碼輸入錯誤!!", "txtFax"},
        {"txtFax", "", nullptr, ""},
        {"txtPayBank", "", "收款行代號輸入錯誤!!", "txtPayBank"},
        {"txtAccount", "x", "收款帳號輸入錯誤!!", "txtAccount"},
        {"txtAccount", "555", nullptr, ""},         // accounts may repeat
        {"txtFax", "１２３", "傳真機-號碼輸入錯誤!!", "txtFax"},
        {"txtCustNo", "Ｃ１", "客戶代碼限輸入半形字元!!", "txtCustNo"},
    });
    // By e-mail: the address is checked, the fax boxes are not.
    QHash<QString, QString> mail = customerInputs();
    mail[u"optNotifyType"_s] = u"0"_s;
    mail[u"txtFaxZone"_s].clear();
    mail[u"txtFax"_s].clear();
    runCases(e, mail, {
        {"txtEMail", "", nullptr, ""},
        {"txtEMail", "nodot@x", "EMail輸入錯誤!!", "txtEMail"},
        {"txtEMail", "ok@x.tw", nullptr, ""},
        {"txtEMail", "張@x.tw", "EMAIL限輸入半形字元!!", "txtEMail"},
    });
}

TEST_F(CustomerEditorTest, TheFaxIsComposedAndSplitWithoutChange)
{
    // The area code is filled up with blanks to three characters and the number follows: 02 gives
    // "02 23456789", 049 needs no blank, and two empty boxes give three blanks.
    EXPECT_EQ(ComposeFax(u"02"_s, u"23456789"_s), u"02 23456789");
    EXPECT_EQ(ComposeFax(u"049"_s, u"1234567"_s), u"0491234567");
    EXPECT_EQ(ComposeFax(QString(), QString()), u"   ");
    // A fax stored without an area code comes back as its first three digits
    // and the rest, and composes to the same text.
    const auto [zone, number] = SplitFax(u"23456789"_s);
    EXPECT_EQ(zone, u"234");
    EXPECT_EQ(number, u"56789");
    EXPECT_EQ(ComposeFax(zone, number), u"23456789");

    e.in = customerInputs();
    EXPECT_EQ(e.InputFieldCells()[8], u"02 23456789");
    EXPECT_EQ(e.InputFieldCells()[6], u"內扣");
}

TEST_F(CustomerEditorTest, TheNotificationShownFollowsTheFilledField)
{
    // The last case has the three blanks that ComposeFax makes of empty boxes: they count as no
    // fax, so the option goes to e-mail.
    const struct {
        const char* email;
        const char* fax;
        const char* option;
        const char* shownEmail;
        const char* zone;
        const char* number;
    } cases[] = {
        {"a@b.c", "", "0", "a@b.c", "", ""},
        // The area code is the first three characters, a two-digit code's
        // blank included, so composing it again gives the same text.
        {"", "02 2345678", "1", "", "02 ", "2345678"},
        {"a@b.c", "049123456", "1", "", "049", "123456"},   // the fax wins
        {"  ", "   ", "0", "", "", ""},
    };
    for (const auto& c : cases) {
        e.in = customerInputs();   // fax chosen, boxes filled
        // All three boxes hold something beforehand, so an empty result proves that
        // FieldCellsToInputs cleared the box.
        e.in[u"txtEMail"_s] = u"old@x.y"_s;
        QStringList cells(10);
        cells[7] = QString::fromUtf8(c.email);
        cells[8] = QString::fromUtf8(c.fax);
        e.FieldCellsToInputs(cells);
        EXPECT_EQ(e.input(u"optNotifyType"_s), QString::fromLatin1(c.option)) << c.email << c.fax;
        EXPECT_EQ(e.input(u"txtEMail"_s), QString::fromUtf8(c.shownEmail));
        EXPECT_EQ(e.input(u"txtFaxZone"_s), QString::fromUtf8(c.zone));
        EXPECT_EQ(e.input(u"txtFax"_s), QString::fromUtf8(c.number));
    }
}

TEST_F(CustomerEditorTest, ChoosingOneNotificationEmptiesTheOther)
{
    e.in = customerInputs();
    e.in[u"txtEMail"_s] = u"a@b.c"_s;
    e.optNotifyType_Click(0);
    EXPECT_EQ(e.input(u"txtFaxZone"_s), QString());
    EXPECT_EQ(e.input(u"txtFax"_s), QString());
    EXPECT_EQ(e.input(u"txtEMail"_s), u"a@b.c");
    e.optNotifyType_Click(1);
    EXPECT_EQ(e.input(u"txtEMail"_s), QString());
}

TEST(PayeeChecksTest, NumericTextIsTheRuntimesGeneralTest)
{
    // Blanks around the number, a sign and an exponent are allowed, but digits are required: "."
    // alone and "1e" fail while "5." passes. A blank inside and full-width digits fail.
    const struct {
        const char* text;
        bool numeric;
    } cases[] = {
        {"12", true}, {" 12 ", true}, {"-3", true}, {"+3", true}, {"1.5", true}, {".5", true},
        {"5.", true}, {"1e3", true}, {"1E-3", true}, {"", false}, {"  ", false}, {".", false},
        {"1e", false}, {"12A", false}, {"1 2", false}, {"１２", false}, {"--1", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsNumericText(QString::fromUtf8(c.text)), c.numeric) << c.text;
}

TEST(PayeeChecksTest, TheFeeWordsAndOptions)
{
    EXPECT_EQ(FeeWord(u"0"_s), u"外加");
    EXPECT_EQ(FeeWord(u"1"_s), u"內扣");
    EXPECT_EQ(FeeOption(u"外加"_s), 0);
    EXPECT_EQ(FeeOption(u"內扣"_s), 1);
    EXPECT_EQ(FeeOption(u"外 加"_s), -1);
}

TEST(PayeeChecksTest, GridColumnsTileTheRecordsFields)
{
    // Column 0, the record's fields in file order, then the hidden Key.
    QStringList employee, customer;
    for (const GridColumn& c : EmployeeGridColumns()) employee << c.key;
    for (const GridColumn& c : CustomerGridColumns()) customer << c.key;
    // Other tests address cells by number, so the order matters: the Key is at 10 for employees
    // and at 11 for customers, who have a fax before the memo.
    EXPECT_EQ(employee, (QStringList{QString(), u"Group"_s, u"EmpNo"_s, u"EmpName"_s,
                                     u"BusinessNo"_s, u"BankNo"_s, u"Account"_s, u"FeeType"_s,
                                     u"EMail"_s, u"Memo"_s, u"Key"_s}));
    EXPECT_EQ(customer, (QStringList{QString(), u"Group"_s, u"CustNo"_s, u"CustName"_s,
                                     u"BusinessNo"_s, u"BankNo"_s, u"Account"_s, u"FeeType"_s,
                                     u"EMail"_s, u"Fax"_s, u"Memo"_s, u"Key"_s}));
}

} // namespace
