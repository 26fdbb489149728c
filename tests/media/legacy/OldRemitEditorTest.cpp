// The old-layout domestic remittance editor without its window: the record
// check with its cash/transfer rule, the remitting bank of the whole file,
// the bank lists, 重新整理 and paging.

#include "media/legacy/OldRemitEditor.h"

#include "SerialLimit.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace OldRemit;
using E = OldRemitEditor;

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// The two codes stand for the two kinds of payee bank: a bank code beginning like Own appears in
// the remitting list too, one like Other only in the receiving list.
const QString Own = U("9900011");
const QString Other = U("0040015");

struct OldRemitEditorTest : ::testing::Test {
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    OldRemitEditor e;
    OldRemitEditorTest()
    {
        // The bank file has to be written before FormOpen, as the lists are expected to be filled
        // once the form is open.
        writeFileBytes(folder.file(U("BankCode.dat")),
                       big5Lines({Own + U("總行營業部"), U("9900029分行"), Other + U("台灣銀行")}));
        e.setDefaults(Own, U("大華公司"));
        e.setSettings(10000, U("20261217"));
        e.FormOpen();
    }
    // Sets only the boxes that the record check needs and leaves names and remark as they are. The
    // boxes keep their contents after an add, so one fill can serve several clicks.
    void fill(const QString& bank, const QString& acno, const char* amount, const char* fee,
              const char* cash, const char* transfer)
    {
        e.setFieldText(E::txtReceiveBank, bank);
        e.setFieldText(E::txtAcno, acno);
        e.setFieldText(E::txtAmount, U(amount));
        e.setFieldText(E::txtFee, U(fee));
        e.setFieldText(E::txtCash, U(cash));
        e.setFieldText(E::txtTransfer, U(transfer));
    }
    // m_NextSerial is the next free row, so records occupy rows 1 to m_NextSerial - 1 and a value
    // of 1 means an empty table.
    QStringList column(int c) const
    {
        QStringList out;
        for (int r = 1; r < e.m_NextSerial; ++r) out << e.m_RecData.cell(r, c);
        return out;
    }
};
} // namespace

TEST_F(OldRemitEditorTest, LoadsTheDefaultsAndBothBankLists)
{
    EXPECT_EQ(e.caption(), U("整批匯款"));
    EXPECT_EQ(e.fieldText(E::txtRemitBank), Own);
    EXPECT_EQ(e.fieldText(E::txtCName), U("大華公司"));
    EXPECT_EQ(e.fieldItems(E::cboRemitBank), (QStringList{Own + U("總行營業部"), U("9900029分行")}));
    // The default code 9900011 matches the first item; the receiving list has no code yet and
    // shows nothing.
    EXPECT_EQ(e.fieldIndex(E::cboRemitBank), 0);
    EXPECT_EQ(e.fieldItems(E::cboReceiveBank).size(), 3);
    EXPECT_EQ(e.fieldText(E::cboReceiveBank), QString());
    // 開新檔案, however often, lists every line once
    e.cmdNewFile_Click();
    e.cmdNewFile_Click();
    EXPECT_EQ(e.fieldItems(E::cboReceiveBank).size(), 3);
    // typing a code selects the first item that begins with it
    e.setFieldText(E::txtReceiveBank, U("004"));
    EXPECT_EQ(e.fieldIndex(E::cboReceiveBank), 2);
}

// The cash/transfer rule: the whole in cash, the whole by transfer, or the
// amount one way and the fee the other.
TEST_F(OldRemitEditorTest, CheckInputCashAndTransfer)
{
    // A null message means the record is accepted. In the 60/50 case the sum is right, 110 = 110,
    // so only the split is refused; 0/100 fails earlier because 100 is not 110. The zero and 1.5
    // cases also balance, which leaves the amount itself as the only cause of their messages.
    const struct { const char* amount; const char* fee; const char* cash; const char* transfer; const char* message; } cases[] = {
        {"100", "10", "110", "0", nullptr},
        {"100", "10", "0", "110", nullptr},
        {"100", "10", "100", "10", nullptr},
        {"100", "10", "10", "100", nullptr},
        {"100", "10", "60", "50", "匯款金額需全額為『現金』或『轉帳』!"},
        {"100", "0", "60", "40", "匯款金額需全額為『現金』或『轉帳』!"},
        {"100", "10", "0", "100", "匯款金額 加 手續費 不等於 現金 加 轉帳繳款！"},
        {"0", "10", "0", "10", "匯款金額不可以是零或負數！"},
        {"", "10", "0", "10", "請輸入匯款金額！"},
        {"1.5", "0", "0", "1.5", "匯款金額必須是數字！"},
    };
    for (const auto& c : cases) {
        // Accepted cases leave their record in the table, so each case is measured against the
        // count just before it.
        const int before = e.m_NextSerial;
        fill(Other, U("123"), c.amount, c.fee, c.cash, c.transfer);
        dialogs.clearShown();
        e.cmdAdd_Click();
        if (c.message) {
            EXPECT_EQ(dialogs.messages(), QStringList{U(c.message)}) << c.cash << "/" << c.transfer;
            EXPECT_EQ(e.m_NextSerial, before);
        } else {
            EXPECT_TRUE(dialogs.messages().isEmpty()) << c.cash << "/" << c.transfer;
            EXPECT_EQ(e.m_NextSerial, before + 1);
        }
    }
}

TEST_F(OldRemitEditorTest, CheckInputBanksAccountsAndEmptyBoxes)
{
    // Differs from the listed bank 0040015 only in its last digit.
    fill(U("0040016"), U("123"), "100", "0", "100", "0");
    e.cmdAdd_Click();
    EXPECT_EQ(dialogs.messages().last(), U("收款銀行代號錯誤！"));
    // an own-bank payee needs a valid own-bank account; others any account
    fill(Own, U("123"), "100", "0", "100", "0");
    e.cmdAdd_Click();
    EXPECT_EQ(dialogs.messages().last(), U("Korvane銀行帳號錯誤！！"));
    // The valid account removes the previous error, so the empty fee is all that stops this add.
    // The next click finds 0 in the box and goes through.
    fill(Own, ValidAccount(U("12345678901")), "100", "", "100", "0");
    dialogs.clearShown();
    e.cmdAdd_Click();   // an empty fee box gets 0, nothing is added
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(e.fieldText(E::txtFee), U("0"));
    EXPECT_EQ(e.m_NextSerial, 1);
    e.setFieldText(E::txtRCName, U("abc"));
    e.cmdAdd_Click();
    ASSERT_EQ(e.m_NextSerial, 2);
    // The row shows what the add fills in itself: the name abc widened to double-byte letters, the
    // remitter from the defaults, the serial 1 and the full bank line from the bank file.
    EXPECT_EQ(e.m_RecData.row(1), (QStringList{QString(), Own, ValidAccount(U("12345678901")), U("1"), U("100"),
                                               U("0"), U("100"), U("0"), Own, U("ａｂｃ"), QString(), QString(),
                                               U("大華公司"), QString(), U("1"), Own + U("總行營業部")}));
}

TEST_F(OldRemitEditorTest, TheRemittingBankBoxWritesEveryRecordUnmarked)
{
    fill(Other, U("1"), "100", "0", "100", "0");
    e.cmdAdd_Click();
    e.cmdAdd_Click();
    // Cleared by hand after the adds, so that the last check speaks only of the box.
    e.m_IsDirty = false;
    // Even an incomplete code goes into the records at once; the box does not wait for a valid
    // bank.
    e.setFieldText(E::txtRemitBank, U("1"));
    EXPECT_EQ(column(RemitBank), (QStringList{U("1"), U("1")}));
    e.setFieldText(E::txtRemitBank, U("12"));
    EXPECT_EQ(column(RemitBank), (QStringList{U("12"), U("12")}));
    EXPECT_FALSE(e.m_IsDirty);
}

// Own-bank payees first, both groups in their order, each record keeping the
// number of its place before the grouping; marked records go.
TEST_F(OldRemitEditorTest, RefreshPutsOwnBankPayeesFirst)
{
    // Own-bank payees are refused without a valid account, so every record gets this one.
    const QString acct = ValidAccount(U("12345678901"));
    for (int i = 0; i < 5; ++i) {
        // Records 1, 3 and 5 go to the other bank, 2 and 4 to the own bank. The remark holds the
        // original place, which makes the new order visible.
        fill(i % 2 ? Own : Other, acct, "100", "0", "100", "0");
        e.setFieldText(E::txtRemark, QString::number(i + 1));
        e.cmdAdd_Click();
    }
    // Page rows count from 0, so row 4 is the fifth record. With it gone, the groups 2, 4 and 1, 3
    // remain.
    e.lblTable_Click(4);
    e.cmdDelete_Click();
    e.m_IsDirty = false;
    e.cmdRefresh_Click();
    EXPECT_EQ(column(Postscript), (QStringList{U("２"), U("４"), U("１"), U("３")}));
    EXPECT_EQ(column(Serial), (QStringList{U("2"), U("4"), U("1"), U("3")}));
    EXPECT_TRUE(e.m_IsDirty);
    EXPECT_TRUE(e.caption().endsWith(U(" *")));
    EXPECT_TRUE(dialogs.messages().isEmpty());   // asks nothing

    e.Form_Load();
    e.cmdRefresh_Click();   // an empty table stays empty, the empty first row selected
    EXPECT_EQ(e.m_NextSerial, 1);
    EXPECT_FALSE(e.buttons().add);
}

TEST_F(OldRemitEditorTest, PagingShowsFullPages)
{
    fill(Other, U("1"), "100", "0", "100", "0");
    for (int i = 0; i < 20; ++i) e.cmdAdd_Click();
    // Starts the paging from record 1, wherever the adds left the view.
    e.m_TopRow = 1;
    e.ShowPage(false);
    // A page moves by 8 records. From 1 it goes to 9; the next step would be 17, but the last full
    // page of 20 records starts at 13. Going back gives 13 - 8 = 5, and then 1, as 5 - 8 would
    // fall before the first record.
    e.cmdNext_Click();
    EXPECT_EQ(e.pageCell(E::ListSerial, 0), U("9"));
    e.cmdNext_Click();
    EXPECT_EQ(e.pageCell(E::ListSerial, 0), U("13"));
    e.cmdPrevious_Click();
    EXPECT_EQ(e.pageCell(E::ListSerial, 0), U("5"));
    e.cmdPrevious_Click();
    EXPECT_EQ(e.pageCell(E::ListSerial, 0), U("1"));
    EXPECT_EQ(e.lblCount(), U("20"));
    EXPECT_EQ(e.lblAmountSum(), U("2,000"));
}

TEST_F(OldRemitEditorTest, AddRefusesARecordPastTheFourDigitSerial)
{
    // The boxes must hold a record that is otherwise accepted, so that only the serial can cause
    // the refusal.
    fill(Other, U("1"), "100", "0", "100", "0");
    ExpectAddRefusedPastFourDigitSerial(e, dialogs);
}
