// The domestic remittance editor without widgets: record checks, the field
// conversions, the type toggle, the bank list, 重新整理, the save and the open.

#include "media/remittance/RemitEditor.h"

#include "common/CheckCodes.h"
#include "common/GlobalVar.h"
#include "common/OwnBank.h"
#include "media/remittance/NewRemitMediaFile.h"
#include "media/remittance/RemitRecord.h"
#include "platform/Big5Text.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace Remit;
using E = RemitEditor;

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Collects every focus request in order, so a test can tell one request from several and see which
// field was meant.
class FocusLog : public MediaEditorObserver {
public:
    QList<int> focus;
    void focusField(int field) override { focus << field; }
};

struct EditorFixture : ::testing::Test {
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    ScopedGlobals globals;
    FocusLog log;
    RemitEditor e;
    // ValidBankCode completes six digits to the seven of a bank code; 004003 becomes 0040037, the
    // bank the golden file uses. That is why its first record finds an entry in this list.
    const QString ownBank = ValidBankCode(OwnBankCode + U("001"));
    const QString ownBank2 = ValidBankCode(OwnBankCode + U("002"));
    const QString otherBank = ValidBankCode(U("004003"));

    // FormOpen comes last: it needs the type and bank files, the record limit, the day and the
    // default remitter already set. The second branch is listed twice under one code so that tests
    // can tell the first match from the last.
    EditorFixture()
    {
        writeFileBytes(folder.file(U("RemitType.txt")),
                       Big5::encode(U("1111-跨行匯款;100A-自行匯款;100B-關稅匯款")));
        writeFileBytes(folder.file(U("BankCode.dat")),
                       big5Lines({otherBank + U("臺灣銀行營業部"), ownBank + U("本行營業部"),
                                  ownBank2 + U("本行分行"), ownBank2 + U("本行分行(新)")}));
        e.setObserver(&log);
        e.setSettings(10000, U("20261217"));
        e.setDefaultRemitter(U("預設匯款人"));
        e.FormOpen();
    }

    // Sets only these six fields. The names, the customs number and the postscript keep what an
    // earlier step left, so a test that reuses the editor must reset them itself. Setting the type
    // as text does not run the toggle that choosing it from the list does.
    void fill(const QString& type, const QString& bank, const QString& acno, const QString& amount,
              const QString& fee = U("0"))
    {
        e.setFieldText(E::txtCustID, U("12345"));
        e.setFieldText(E::cboRemitType, type);
        e.setFieldText(E::txtReceiveBank, bank);
        e.setFieldText(E::txtAcno, acno);
        e.setFieldText(E::txtAmount, amount);
        e.setFieldText(E::txtFee, fee);
    }
    QString path(const char* name) const { return folder.file(U(name)); }
};

} // namespace

TEST_F(EditorFixture, AnEmptyWindow)
{
    EXPECT_EQ(e.caption(), U("新版整批匯款"));
    EXPECT_EQ(e.fieldText(E::txtCName), U("預設匯款人"));
    // Index 0 is 1111, an inter-bank remittance, which is why the customs field starts disabled
    // and the postscript enabled.
    EXPECT_EQ(e.fieldIndex(E::cboRemitType), 0);
    EXPECT_EQ(e.fieldText(E::cboReceiveBank), QString());
    EXPECT_EQ(e.fieldItems(E::cboReceiveBank).size(), 4);
    // The branch listed twice counts twice: entries are not merged by code.
    EXPECT_EQ(e.m_BankCount, 4);
    EXPECT_FALSE(e.fieldEnabled(E::txtTaxID));
    EXPECT_TRUE(e.fieldEnabled(E::txtRemark));
    EXPECT_EQ(e.lblCount(), U("0"));
    EXPECT_EQ(e.lblAmountSum(), U("0"));
    EXPECT_EQ(e.serialCaption(), U("1"));
    EXPECT_EQ(e.buttons(), (RecordButtons{true, false, false, false, false}));
}

// Each case fails exactly one check, and a single message must appear: CheckInput stops at the
// first failure, shows its text and moves the focus to the field to correct. One editor serves all
// cases, so the loop sets every field the cases vary.
TEST_F(EditorFixture, CheckInputStepsInOrder)
{
    struct Case {
        const char* name;
        QString type, bank, acno, amount, fee, custId, taxId;
        QString message;
        QString title;
        int focus;
    };
    const QString A = U("1111-跨行匯款"), C = U("100B-關稅匯款"), O = U("100A-自行匯款");
    const QString ok12 = ValidAccount(U("12345678901"));
    QString bad12 = ok12;
    // Raises the last digit by one, with 9 going to 0. The result always differs from the valid
    // account, so it must fail the check.
    bad12[11] = QChar(u'0' + (ok12[11].unicode() - u'0' + 1) % 10);
    // The limits are tested one dollar above 50,000,000. A customs number of two blanks counts as
    // missing, and an account of ten digits under 100A is refused for its length before any check
    // digit matters.
    const Case cases[] = {
        {"customer code of four", A, otherBank, U("1"), U("1"), U("0"), U("1234"), {},
         U("客戶代號為5位，請重新輸入!"), U("警告"), E::txtCustID},
        {"bad bank code", A, U("0040030"), U("1"), U("1"), U("0"), U("12345"), {},
         U("收款銀行代號錯誤！"), {}, E::txtReceiveBank},
        {"no account", A, otherBank, {}, U("1"), U("0"), U("12345"), {},
         U("請輸入收款銀行帳號！"), {}, E::txtAcno},
        {"no amount", A, otherBank, U("1"), {}, U("0"), U("12345"), {},
         U("請輸入匯款金額！"), {}, E::txtAmount},
        {"customs without number", C, otherBank, U("1"), U("1"), U("0"), U("12345"), U("  "),
         U("匯款種類若為100B，則關稅欄位必輸!"), {}, E::txtTaxID},
        {"customs over the limit", C, otherBank, U("1"), U("50000001"), U("0"), U("12345"), U("X1"),
         U("關稅匯款，單筆最高限額5000萬!"), {}, E::txtAmount},
        {"inter-bank over the limit", A, otherBank, U("1"), U("50000001"), U("0"), U("12345"), {},
         U("跨行匯款-單筆最高限額5000萬!"), {}, E::txtAmount},
        {"own-bank type to another bank", O, otherBank, ok12, U("1"), U("0"), U("12345"), {},
         U("匯款種類若為100A，則收信行應為") + OwnBankCode + U("XXXX!"), {}, E::txtReceiveBank},
        {"own-bank account failing its check", O, ownBank, bad12, U("1"), U("0"), U("12345"), {},
         U("收款人帳號檢查錯誤！！"), {}, E::txtAcno},
        {"own-bank account of ten", O, ownBank, U("1234567890"), U("1"), U("0"), U("12345"), {},
         U("帳號長度不為11、12、14位，請重新輸入!"), U("警告"), E::txtAcno},
        {"zero amount", A, otherBank, U("1"), U("0"), U("0"), U("12345"), {},
         U("匯款金額不可以是零或負數！"), {}, E::txtAmount},
        {"pasted amount that is no number", A, otherBank, U("1"), U("12a"), U("0"), U("12345"), {},
         U("匯款金額只能是十三位以內的數字！"), {}, E::txtAmount},
        {"negative amount", A, otherBank, U("1"), U("-5"), U("0"), U("12345"), {},
         U("匯款金額不可以是零或負數！"), {}, E::txtAmount},
        {"negative fee", A, otherBank, U("1"), U("1"), U("-5"), U("12345"), {},
         U("手續費不可以是負數！"), {}, E::txtFee},
        {"pasted fee that is no number", A, otherBank, U("1"), U("1"), U("5x"), U("12345"), {},
         U("手續費只能是七位以內的數字！"), {}, E::txtFee},
        {"Chinese in the unified number field", A, otherBank, U("1"), U("1"), U("0"), U("12345"), {},
         {}, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        e.setFieldText(E::cboRemitType, c.type);
        e.setFieldText(E::txtReceiveBank, c.bank);
        e.setFieldText(E::txtAcno, c.acno);
        e.setFieldText(E::txtAmount, c.amount);
        e.setFieldText(E::txtFee, c.fee);
        e.setFieldText(E::txtCustID, c.custId);
        e.setFieldText(E::txtTaxID, c.taxId);
        // A focus of -1 marks the one case about the unified number. Only there does the field
        // hold Chinese; all other cases clear it, since a value left behind would change their
        // outcome.
        e.setFieldText(E::txtCID, c.focus < 0 ? U("統編") : QString());
        dialogs.clearShown();
        log.focus.clear();
        EXPECT_FALSE(e.CheckInput());
        ASSERT_EQ(dialogs.shown.size(), 1);
        // That case leaves its own message empty and is compared with the text here, so its title
        // and focus are not checked.
        if (c.focus < 0) {
            EXPECT_EQ(dialogs.shown[0].text, U("匯款人統一編號只能是半形字元！"));
            continue;
        }
        EXPECT_EQ(dialogs.shown[0].text, c.message);
        EXPECT_EQ(dialogs.shown[0].title, c.title);
        EXPECT_EQ(log.focus, QList<int>{c.focus});
    }
}

TEST_F(EditorFixture, CheckInputPasses)
{
    const QString ok12 = ValidAccount(U("12345678901"));
    struct Case { const char* name; QString type, bank, acno, amount, taxId; };
    // The accepted side of the same limits: exactly 50,000,000 passes, and type 9999 may go above
    // it. For an own-bank account only the 12-digit form is verified; 11 and 14 digits pass on
    // length alone.
    const Case cases[] = {
        {"customs at the limit", U("100B-關稅匯款"), otherBank, U("1"), U("50000000"), U("X1")},
        {"inter-bank at the limit", U("1111-跨行匯款"), otherBank, U("1"), U("50000000"), {}},
        {"other types have no limit", U("9999"), otherBank, U("1"), U("50000001"), {}},
        {"own bank, 11 digits unchecked", U("100A-自行匯款"), ownBank, U("12345678901"), U("1"), {}},
        {"own bank, 14 digits unchecked", U("100A-自行匯款"), ownBank, U("12345678901234"), U("1"), {}},
        {"own bank, valid 12", U("100A-自行匯款"), ownBank, ok12, U("1"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill(c.type, c.bank, c.acno, c.amount);
        e.setFieldText(E::txtTaxID, c.taxId);
        // Set after fill so that it replaces the code given there. The check looks at the trimmed
        // code, so five digits between blanks pass.
        e.setFieldText(E::txtCustID, U(" 12345 "));
        dialogs.clearShown();
        EXPECT_TRUE(e.CheckInput());
        EXPECT_TRUE(dialogs.shown.isEmpty());
    }
}

// The first click only puts 0 into the empty fee and stops without a message or a record. The user
// sees the value and the second click stores it. m_NextSerial is one more than the number of
// records, so 1 means the table is still empty.
TEST_F(EditorFixture, AnEmptyFeeTakesTwoClicks)
{
    fill(U("1111-跨行匯款"), otherBank, U("123"), U("100"), QString());
    e.cmdAdd_Click();
    EXPECT_EQ(e.fieldText(E::txtFee), U("0"));
    EXPECT_EQ(e.m_NextSerial, 1);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    e.cmdAdd_Click();
    EXPECT_EQ(e.m_NextSerial, 2);
    EXPECT_EQ(e.m_RecData.cell(1, Fee), U("0"));
}

// Names are widened character by character, the blank included, while a customs number typed in
// full width is narrowed to ASCII. The amount and the fee stay apart in the totals.
TEST_F(EditorFixture, AddWidensNamesAndStoresTheRecord)
{
    fill(U("100B-關稅匯款"), ownBank2, U("12345678901"), U("1234"), U("30"));
    e.setFieldText(E::txtCustID, U(" 12345"));
    e.setFieldText(E::txtRCName, U("ABC 王"));
    e.setFieldText(E::txtCName, U("a-b"));
    e.setFieldText(E::txtTaxID, U("ＡＢ１２３"));
    e.setFieldText(E::txtCID, U("12345678"));
    e.cmdAdd_Click();
    ASSERT_EQ(e.m_NextSerial, 2);
    const QStringList row = e.m_RecData.row(1);
    EXPECT_EQ(row[PayeeName], U("ＡＢＣ　王"));
    EXPECT_EQ(row[RemitterName], U("ａ－ｂ"));
    EXPECT_EQ(row[CustomsNo], U("AB123"));
    EXPECT_EQ(row[RemitType], U("100B"));
    EXPECT_EQ(row[CustId], U("12345"));   // 新增 trims
    EXPECT_EQ(row[Serial], U("1"));
    EXPECT_EQ(row[AcctCheckCode], U("0"));   // both sums of 1234567890100000 end in 0
    EXPECT_EQ(row[AmountCheckCode], U("40"));
    // the last entry of the bank's code
    EXPECT_EQ(row[BankEntry], ownBank2 + U("本行分行(新)"));
    // The list page counts rows from 0 and the record table from 1, so page row 0 shows record 1.
    EXPECT_EQ(e.pageCell(E::ListPostscript, 0), U("AB123"));   // customs shown for 100B
    EXPECT_EQ(e.pageCell(E::ListAmount, 0), U("1,234"));
    EXPECT_EQ(e.lblAmountSum(), U("1,234"));
    EXPECT_EQ(e.lblFeeSum(), U("30"));
    // The caption of the empty window, 新版整批匯款, gives way to this form once there is data. The file
    // name between the dash and the star is still empty because nothing has been saved.
    EXPECT_EQ(e.caption(), U("整批匯款 -  *"));

    // 修改 keeps the customer code's blanks and renews the bank entry
    e.lblTable_Click(0);
    // The trailing blank passes the check, which trims, but is stored as typed. Adding a record
    // stores the trimmed code instead.
    e.setFieldText(E::txtCustID, U("54321 "));
    e.setFieldText(E::cboRemitType, U("1111-跨行匯款"));
    e.setFieldText(E::txtReceiveBank, otherBank);
    e.cmdUpdate_Click();
    EXPECT_EQ(e.m_RecData.cell(1, CustId), U("54321 "));
    EXPECT_EQ(e.m_RecData.cell(1, BankEntry), otherBank + U("臺灣銀行營業部"));
    e.lblTable_Click(0);
    // The code is well formed but not in the bank list. The update is accepted, and the entry
    // found for the former bank is cleared rather than kept beside a code it does not belong to.
    e.setFieldText(E::txtReceiveBank, ValidBankCode(U("777777")));
    e.cmdUpdate_Click();
    EXPECT_EQ(e.m_RecData.cell(1, BankEntry), QString());
}

TEST_F(EditorFixture, TypeToggleAndBankList)
{
    e.setFieldText(E::txtTaxID, U("X"));
    e.setFieldText(E::txtRemark, U("附言"));
    // Choosing from the list runs the toggle: 100B clears and disables the postscript and opens
    // the customs number. Choosing 1111 further down does the reverse.
    e.setFieldIndex(E::cboRemitType, 2);   // 100B chosen
    EXPECT_EQ(e.fieldText(E::txtRemark), QString());
    EXPECT_FALSE(e.fieldEnabled(E::txtRemark));
    EXPECT_TRUE(e.fieldEnabled(E::txtTaxID));
    // Filled again so that the change back to 1111 has something to clear.
    e.setFieldText(E::txtTaxID, U("X"));
    // typing a code raises no click
    e.setFieldText(E::cboRemitType, U("1111"));
    EXPECT_TRUE(e.fieldEnabled(E::txtTaxID));
    e.setFieldIndex(E::cboRemitType, 0);
    EXPECT_EQ(e.fieldText(E::txtTaxID), QString());
    EXPECT_FALSE(e.fieldEnabled(E::txtTaxID));
    EXPECT_TRUE(e.fieldEnabled(E::txtRemark));

    // typed digits select the first bank they begin; leaving the list
    // writes its code back
    e.setFieldText(E::txtReceiveBank, OwnBankCode);
    EXPECT_EQ(e.fieldIndex(E::cboReceiveBank), 1);
    // Index 3 is the second entry of the same branch. Leaving the list copies only the code, so
    // the text box cannot show which of the two was chosen.
    e.setFieldIndex(E::cboReceiveBank, 3);
    EXPECT_TRUE(e.fieldLeft(E::cboReceiveBank));
    EXPECT_EQ(e.fieldText(E::txtReceiveBank), ownBank2);
    e.setFieldText(E::cboReceiveBank, QString());
    e.fieldLeft(E::cboReceiveBank);
    EXPECT_EQ(e.fieldText(E::txtReceiveBank), QString());
}

TEST_F(EditorFixture, RefreshSortsByTheAccountsValue)
{
    // Sorting these as text would put 10000000000000 before 99999999999. By value the 14-digit
    // account comes last, and the leading zeros of 000012345678 do not count.
    const QStringList accounts = {U("99999999999"), U("000012345678"), U("10000000000000"), U("5")};
    for (const QString& a : accounts) {
        fill(U("9999"), otherBank, a, U("1"));
        e.cmdAdd_Click();
    }
    // Row 3 of the page is the fourth record, account 5. The deletion marks it and 重新整理 then
    // removes it, leaving three records and a next serial of 4.
    e.lblTable_Click(3);
    e.cmdDelete_Click();
    // Clears the dirty state first, so the star and the flag checked at the end can only come from
    // the refresh.
    e.SavedAs(U("x.qnt"));
    dialogs.answer(MsgResult::Yes);
    e.cmdRefresh_Click();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, U("您是否要依照收款人帳號排序？"));
    EXPECT_EQ(dialogs.shown[0].title, U("重新整理"));
    EXPECT_EQ(e.m_NextSerial, 4);
    EXPECT_EQ(e.m_RecData.cell(1, PayeeAccount), U("000012345678"));
    EXPECT_EQ(e.m_RecData.cell(2, PayeeAccount), U("99999999999"));
    EXPECT_EQ(e.m_RecData.cell(3, PayeeAccount), U("10000000000000"));
    EXPECT_EQ(e.m_RecData.cell(3, Serial), U("3"));
    EXPECT_TRUE(e.m_IsDirty);
    EXPECT_EQ(e.caption(), U("整批匯款 - x.qnt *"));
}

// ---- the file ------------------------------------------------------------------------

namespace {

QStringList record(const QString& account, const QString& type, const QString& amount,
                   const QString& fee, const QString& bank, const QString& payee,
                   const QString& remitter, const QString& postscript, const QString& remitterId,
                   const QString& customs)
{
    // The columns not set below stay empty: the serial, both check codes, the bank entry and the
    // delete mark. The save must work the codes out itself.
    QStringList r(ColumnCount);
    r[PayeeAccount] = account;
    r[RemitType] = type;
    r[Amount] = amount;
    r[Fee] = fee;
    r[ReceivingBank] = bank;
    r[PayeeName] = payee;
    r[RemitterName] = remitter;
    r[Postscript] = postscript;
    r[RemitterId] = remitterId;
    r[CustomsNo] = customs;
    r[CustId] = QStringLiteral("00123");
    return r;
}

// The same three records as in the golden file, in the form a user or another file might bring
// them: unpadded and partly half-width. Saved with customer code 123 and weight 37 they must give
// that file byte for byte.
std::vector<QStringList> goldenRecords()
{
    return {
        record(U("123456789012"), U("1111"), U("1234"), U("30"), U("0040037"), U("陳大文"),
               U("王小明"), U("貨款　一月"), U("12345678"), {}),
        record(U("0987654321098765"), U("100B"), U("50000"), U("0"), U("8120012"), U("李四"),
               U("台北公司"), {}, U("A123456789"), U("AB12345678CD")),
        // half-width texts as a file may bring them: widened at the save
        record(U("5555"), U("100A"), U("7"), U("1234567"), U("9990001"), U(" Ｙ"), U("X"),
               U("ABC "), {}, {}),
    };
}

} // namespace

struct SaveFixture : EditorFixture {
    // Saves through the whole sequence with the weight given.
    bool save(const QString& file, const QString& weight = U("37"))
    {
        // The answers must stand in the order the save asks: weight, file name, confirmation.
        dialogs.answerInput(weight).answerSave(file).answer(MsgResult::Yes);
        return e.SaveMediaFile();
    }
    bool open(const QString& file)
    {
        dialogs.answerOpen(file);
        return e.OpenMediaFile();
    }
};

TEST_F(SaveFixture, WritesTheGoldenFileSkippingMarkedRecords)
{
    std::vector<QStringList> recs = goldenRecords();
    QStringList marked = recs[0];
    marked[DeleteMark] = U("*");
    // The marked copy becomes record 2 and stays in the table after the save. The second golden
    // record is therefore row 3 below and the third row 4, though the file holds only three
    // details.
    recs.insert(recs.begin() + 1, marked);
    e.replaceRecords(recs);
    e.setFieldText(E::txtCustID, U("123"));
    const QString file = path("out.qnt");
    ASSERT_TRUE(save(file));
    EXPECT_EQ(readFileBytes(file), readFileBytes(fixturePath(U("newremit/three-records-w37.qnt"))));
    EXPECT_EQ(dialogs.messages().mid(1),
              (QStringList{U("第2筆資料已經被設定刪除！"), U("共3筆，檔案儲存成功!")}));
    EXPECT_EQ(e.caption(), U("整批匯款 - ") + file);
    EXPECT_FALSE(e.m_IsDirty);

    // what the save wrote back
    EXPECT_EQ(e.m_RecData.cell(1, PayeeAccount), U("123456789012    "));
    EXPECT_EQ(e.m_RecData.cell(1, PayeeName), U("陳大文") + QString(76, QChar(u' ')));
    EXPECT_EQ(e.m_RecData.cell(4, Postscript), U("ＡＢＣ") + QString(76, QChar(u' ')));
    EXPECT_EQ(e.m_RecData.cell(4, RemitterId), QString(11, QChar(u' ')));
    // The code goes back without the weight; with 37 added the line itself carries 57.
    EXPECT_EQ(e.m_RecData.cell(3, AcctCheckCode), U("20"));

    // a second save writes the same bytes
    const QString again = path("again.qnt");
    // Saving must be repeatable on the values written back. The filling blanks have to be trimmed
    // before texts are widened again, and the codes worked out anew so that the weight is not
    // added twice.
    ASSERT_TRUE(save(again));
    EXPECT_EQ(readFileBytes(again), readFileBytes(file));
}

TEST_F(SaveFixture, AnEmptyTableAndTheCustomerCode)
{
    e.setFieldText(E::txtCustID, U("123"));
    const QString file = path("empty.qnt");
    // With no records the save still writes a header and a trailer, and succeeds with a count of
    // 0.
    ASSERT_TRUE(save(file, U("00")));
    EXPECT_EQ(readFileBytes(file), readFileBytes(fixturePath(U("newremit/empty.qnt"))));
    EXPECT_EQ(dialogs.messages().last(), U("共0筆，檔案儲存成功!"));

    e.setFieldText(E::txtCustID, U("1234567"));
    ASSERT_TRUE(save(file, U("00")));
    // Of a code longer than five digits the last five go into the header.
    EXPECT_TRUE(readFileBytes(file).startsWith("34567 "));
}

TEST_F(SaveFixture, WeightCombinesWithTheCodes)
{
    // account "5" gives a code; with the weight 99 the written value is
    // (code + 99) mod 100.
    e.replaceRecords({record(U("5"), U("1111"), U("1"), U("0"), U("0040037"), {}, {}, {}, {}, {})});
    e.setFieldText(E::txtCustID, U("12345"));
    const QString file = path("w.qnt");
    ASSERT_TRUE(save(file, U("99")));
    const QStringList lines = Big5::decode(readFileBytes(file)).split(U("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    // The account's code follows the five digits of the customer code. 50 + 99 = 149, and only the
    // last two digits are written.
    EXPECT_EQ(lines[1].mid(5, 2), U("49"));   // code 50, plus 99, mod 100
}

// The codes the save writes back and into the line are the shared codes of
// the account and the amount as the record holds them; names are trimmed,
// widened and given their blanks.
TEST_F(SaveFixture, WritesBackTheCodesAndTheFittedTexts)
{
    struct Case { const char* account; const char* amount; const char* payee; const char* payeeBack; };
    // The accounts include one with leading blanks and one with letters, and the amounts run from
    // 0 to the largest of thirteen digits. A full-width blank at the start of a name is trimmed
    // like a half-width one, while blanks inside are kept and widened.
    const Case cases[] = {
        {"5", "1", "王小明", "王小明"},
        {"  12345678901234", "9999999999999", " Mr. 王 5 ", "Ｍｒ．　王　５"},
        {"12AB", "0001234", "　ａｂ ", "ａｂ"},
        {"1234567890123456", "0", "[x]\"^`", "〔ｘ〕”︿‵"},
    };
    std::vector<QStringList> recs;
    for (const Case& c : cases)
        recs.push_back(record(U(c.account), U("1111"), U(c.amount), U("0"), U("0040037"), U(c.payee), {},
                              {}, {}, {}));
    e.replaceRecords(recs);
    e.setFieldText(E::txtCustID, U("12345"));
    const QString file = path("codes.qnt");
    ASSERT_TRUE(save(file, U("37")));
    const QStringList lines = Big5::decode(readFileBytes(file)).split(U("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), int(std::size(cases)) + 2);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.account);
        const int r = i + 1;
        const QString acct = AcctCheckCode16(U(c.account)), amount = AmountCheckCode15(U(c.amount));
        EXPECT_EQ(e.m_RecData.cell(r, AcctCheckCode), acct);
        EXPECT_EQ(e.m_RecData.cell(r, AmountCheckCode), amount);
        // The two codes stand side by side after the customer code, each two digits with the
        // weight added. The table keeps them without it.
        EXPECT_EQ(lines[r].mid(5, 4), CombineCheckCode(acct, 37) + CombineCheckCode(amount, 37));
        const QString payee = U(c.payeeBack);
        EXPECT_EQ(e.m_RecData.cell(r, PayeeName), payee + QString(82 - 2 * payee.size(), QChar(u' ')));
        EXPECT_EQ(e.m_RecData.cell(r, PayeeAccount), U(c.account).leftJustified(16));
    }
}

TEST_F(SaveFixture, RefusesWhatWouldBreakALine)
{
    // weight "00" is only a marker here: for those cases no prompt is answered and the record
    // itself must be refused. record chooses the golden record to spoil, 1 being the customs
    // remittance.
    struct Case { const char* name; int column; QString value; QString weight; QString message; int record = 0; };
    // Widths are counted on the text, not its value: fourteen characters of amount are refused
    // although they mean 1. Names and postscripts may have 41 characters once widened, so 42 are
    // one too many. Fields the type does not write are checked as well.
    const Case cases[] = {
        {"a type of three", RemitType, U("111"), U("00"),
         U("第1筆資料的匯款類別「111」不是四個半形字元，檔案未儲存！")},
        {"a type in Chinese", RemitType, U("匯款類別"), U("00"),
         U("第1筆資料的匯款類別「匯款類別」不是四個半形字元，檔案未儲存！")},
        {"a name too long once widened", PayeeName, QString(42, QChar(u'a')), U("00"),
         U("第1筆資料的收款人姓名「") + QString(42, QChar(u'a')) + U("」轉全形後超過41個字，檔案未儲存！")},
        {"an account too long", PayeeAccount, U("12345678901234567"), U("00"),
         U("第1筆資料的收款人帳號「12345678901234567」必須是16個以內的半形字元，檔案未儲存！")},
        {"an amount that is no number", Amount, U("1.5"), U("00"),
         U("第1筆資料的匯款金額「1.5」不是十三位以內的整數，檔案未儲存！")},
        {"an amount of fourteen characters, zeros first", Amount, U("00000000000001"), U("00"),
         U("第1筆資料的匯款金額「00000000000001」不是十三位以內的整數，檔案未儲存！")},
        {"a fee of eight digits", Fee, U("12345678"), U("00"),
         U("第1筆資料的手續費「12345678」不是七位以內的整數，檔案未儲存！")},
        {"a bank code of three", ReceivingBank, U("004"), U("00"),
         U("第1筆資料的收信銀行代號「004」不是七位數字，檔案未儲存！")},
        {"a customs number too long", CustomsNo, U("123456789012345"), U("00"),
         U("第1筆資料的關稅編號「123456789012345」必須是14個以內的半形字元，檔案未儲存！")},
        {"a name longer than any field once trimmed", PayeeName, QString(70, QChar(u'a')), U("00"),
         U("第1筆資料的收款人姓名「") + QString(70, QChar(u'a')) + U("」轉全形後超過41個字，檔案未儲存！")},
        // the type writes the customs number; the postscript it keeps must fit all the same
        {"a postscript too long in a customs remittance", Postscript, QString(42, QChar(u'b')), U("00"),
         U("第1筆資料的匯款附言「") + QString(42, QChar(u'b')) + U("」轉全形後超過41個字，檔案未儲存！"), 1},
        {"a customs number in Chinese in an inter-bank remittance", CustomsNo, U("關稅"), U("00"),
         U("第1筆資料的關稅編號「關稅」必須是14個以內的半形字元，檔案未儲存！")},
        {"a weight that is not two digits", Fee, U("0"), U("-1"), U("您沒有輸入兩位權數！")},
    };
    const QString file = path("refused.qnt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList r = goldenRecords()[size_t(c.record)];
        // One column of a valid record is replaced, so the message can only concern that value. In
        // the last case the new fee is valid too, and only the weight -1 is at fault.
        r[c.column] = c.value;
        e.replaceRecords({r});
        e.setFieldText(E::txtCustID, U("12345"));
        dialogs.clearShown();
        if (c.weight == U("00")) {
            EXPECT_FALSE(e.SaveMediaFile());
        } else {
            dialogs.answerInput(c.weight);
            EXPECT_FALSE(e.SaveMediaFile());
        }
        ASSERT_FALSE(dialogs.messages().isEmpty());
        EXPECT_EQ(dialogs.messages().last(), c.message);
        // A refused save must leave no file behind, not even one with the lines before the faulty
        // record.
        EXPECT_FALSE(QFile::exists(file));
    }
}

TEST_F(SaveFixture, OpensWhatItSaved)
{
    ASSERT_TRUE(open(fixturePath(U("newremit/three-records-w37.qnt"))));
    EXPECT_EQ(dialogs.messages().last(), U("共3筆，檔案開啟成功!"));
    ASSERT_EQ(e.m_NextSerial, 4);
    const QStringList r1 = e.m_RecData.row(1);
    // Opening treats the fields differently: the account and the unified number keep their filling
    // blanks, while names and the customs number are trimmed. Cents become whole dollars, so
    // 123400 reads as 1234.
    EXPECT_EQ(r1[PayeeAccount], U("123456789012    "));
    EXPECT_EQ(r1[Amount], U("1234"));
    EXPECT_EQ(r1[Fee], U("30"));
    EXPECT_EQ(r1[RemitType], U("1111"));
    EXPECT_EQ(r1[RemitterName], U("王小明"));
    EXPECT_EQ(r1[RemitterId], U("12345678   "));
    EXPECT_EQ(r1[CustId], U("00123"));
    EXPECT_EQ(r1[Serial], U("1"));
    EXPECT_EQ(r1[AcctCheckCode], U("39"));   // as the file holds it: code 2 plus the weight 37
    EXPECT_EQ(r1[BankEntry], otherBank + U("臺灣銀行營業部"));   // looked up in the bank list
    EXPECT_EQ(e.m_RecData.cell(2, BankEntry), QString());              // 8120012 is not in it
    const QStringList r2 = e.m_RecData.row(2);
    EXPECT_EQ(r2[CustomsNo], U("AB12345678CD"));
    EXPECT_EQ(r2[Postscript], QString());
    EXPECT_EQ(r2[Serial], U("2"));
    EXPECT_EQ(e.m_RecData.row(3)[Fee], U("1234567"));
    EXPECT_EQ(e.m_RecData.row(3)[Amount], U("7"));
    // the first record is shown, its customer code in the box
    EXPECT_EQ(e.fieldText(E::txtCustID), U("00123"));
    EXPECT_EQ(e.caption(), U("整批匯款 - ") + fixturePath(U("newremit/three-records-w37.qnt")));

    // and saves the same bytes again
    const QString file = path("round.qnt");
    // The opened records hold codes that already include the weight, such as 39. The bytes can
    // match only if the save works them out again from account and amount; adding 37 to 39 would
    // write 76.
    ASSERT_TRUE(save(file));
    EXPECT_EQ(readFileBytes(file), readFileBytes(fixturePath(U("newremit/three-records-w37.qnt"))));
}

TEST_F(SaveFixture, OpenStopsAndSkips)
{
    QList<QByteArray> golden = readFileBytes(fixturePath(U("newremit/three-records-w37.qnt"))).split('\n');
    golden.removeAll(QByteArray());
    for (QByteArray& l : golden) l.chop(1);   // the CR
    ASSERT_EQ(golden.size(), 5);
    // Puts the CR LF ends back, including the one after the last line, so that each case differs
    // from a good file only in the lines it changes.
    auto lines = [](const QList<QByteArray>& ls) { return ls.join("\r\n") + "\r\n"; };
    const QString file = path("bad.qnt");

    // a second line one byte short: stopped at line 2, nothing read
    writeFileBytes(file, lines({golden[0], golden[1].chopped(1), golden[2], golden[4]}));
    EXPECT_FALSE(open(file));
    EXPECT_EQ(dialogs.messages().last(), U("來源檔案，第2筆檔案長度不符合整批匯款資料格式，請檢查!"));
    EXPECT_EQ(e.m_NextSerial, 1);
    EXPECT_EQ(e.caption(), U("新版整批匯款"));

    // a detail whose bank bytes 132-135 are blank is passed over; so is a
    // first line that is a detail
    QByteArray blankBank = golden[2];
    // Offset 131 counts from 0, so these are bytes 132 to 135. The line keeps its length, which
    // lets it pass the length check and reach the test of the bank.
    blankBank.replace(131, 4, "    ");
    dialogs.clearShown();
    writeFileBytes(file, lines({golden[1], blankBank, golden[3], golden[4]}));
    EXPECT_TRUE(open(file));
    EXPECT_EQ(dialogs.messages(), QStringList{U("共1筆，檔案開啟成功!")});
    EXPECT_EQ(e.m_RecData.cell(1, Amount), U("7"));

    // a negative amount stops with the detail's number
    QByteArray negative = golden[3];
    // Offset 9 is the first of the 15 places of the amount. The message counts details, so this is
    // number 2 although it is the third line of the file. The detail before it stays in the table,
    // hence a next serial of 2.
    negative[9] = '-';
    dialogs.clearShown();
    writeFileBytes(file, lines({golden[0], golden[1], negative, golden[4]}));
    EXPECT_FALSE(open(file));
    EXPECT_EQ(dialogs.messages().last(), U("來源檔案，第2筆 匯款金額不得為負!"));
    EXPECT_EQ(e.m_NextSerial, 2);

    // cents round to whole dollars, a half away from zero
    QByteArray cents = golden[1];
    // 123450 cents are 1234.50 dollars. Rounding a half to the nearest even number would give
    // 1234, so 1235 tells the two rules apart.
    cents.replace(9, 15, "000000000123450");
    writeFileBytes(file, lines({golden[0], cents, golden[4]}));
    EXPECT_TRUE(open(file));
    EXPECT_EQ(e.m_RecData.cell(1, Amount), U("1235"));
}

// Both stopping messages number a line by its place in the file, the header
// line included.
TEST_F(SaveFixture, OpenMessagesCountLines)
{
    QList<QByteArray> golden = readFileBytes(fixturePath(U("newremit/three-records-w37.qnt"))).split('\n');
    golden.removeAll(QByteArray());
    for (QByteArray& l : golden) l.chop(1);   // the CR
    QByteArray notBig5 = golden[2];
    // Two bytes replace two bytes, so the line still has its full length and fails at the
    // decoding, not at the length check.
    notBig5.replace(160, 2, "\x80\x80");      // inside the payee name
    const struct { const char* what; QByteArray third; QString message; } cases[] = {
        {"short", golden[2].chopped(1), U("來源檔案，第3筆檔案長度不符合整批匯款資料格式，請檢查!")},
        {"not Big5", notBig5, U("Error # 321 was generated by MediaTool\r來源檔案，第3筆含有不是Big5文字的位元組")},
    };
    for (const auto& c : cases) {
        dialogs.clearShown();
        writeFileBytes(path("bad.qnt"), golden[0] + "\r\n" + golden[1] + "\r\n" + c.third + "\r\n" + golden[4] + "\r\n");
        EXPECT_FALSE(open(path("bad.qnt"))) << c.what;
        EXPECT_EQ(dialogs.messages().last(), c.message) << c.what;
    }
}

TEST_F(SaveFixture, OpenStopsAtTheRecordLimit)
{
    // The limit of two records is set before the editor is opened again, so the opened editor
    // works with it from the start.
    e.setSettings(2, U("20261217"));
    e.FormOpen();
    // Reaching the limit is not a failure: the open warns, keeps the first two records and reports
    // success. The table is then full, so adding is disabled.
    EXPECT_TRUE(open(fixturePath(U("newremit/three-records-w37.qnt"))));
    EXPECT_EQ(dialogs.messages(), (QStringList{U("已超過筆數限制！"), U("共2筆，檔案開啟成功!")}));
    EXPECT_EQ(e.m_NextSerial, 3);
    EXPECT_FALSE(e.buttons().add);
}
