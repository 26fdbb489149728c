// What the batch debit/credit editor and the authorized-debit editor share:
// each table runs on both.

#include "common/CheckCodes.h"
#include "media/authorization/AuthDebitEditor.h"
#include "media/authorization/AuthDebitListing.h"
#include "media/debitcredit/BatchDcEditor.h"
#include "media/debitcredit/ObtdtaEditorCommands.h"
#include "platform/Big5Text.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

// One customer text and the message it must cause. Both editors run the same rows, so a change to
// the rule in only one of them fails here.
struct Case {
    const char* what;
    QString text;
    const char* message;   // nullptr: passes
};


// Two limits apply. Every text may take at most 56 bytes, and one with Chinese may have at most 28
// characters, because its half-width ones are widened. One Chinese and 27 half-width characters
// are 29 bytes and 28 characters, which passes. 29 Chinese characters break both limits, with 58
// bytes, and get the byte message, so that check comes first.
const Case kCases[] = {
    {"28 Chinese", QString(28, QChar(0x4E2D)), nullptr},
    {"56 half-width", QString(56, QChar(u'a')), nullptr},
    {"Chinese and 27 half-width: 28 once widened", QChar(0x4E2D) + QString(27, QChar(u'a')), nullptr},
    {"29 Chinese: over the bytes", QString(29, QChar(0x4E2D)), "客戶自訂欄位，不可超過 56 Bytes"},
    {"57 half-width", QString(57, QChar(u'a')), "客戶自訂欄位，不可超過 56 Bytes"},
    // within 56 bytes as typed, but widened for the file it would need 30 of 28 characters
    {"Chinese and 29 half-width", QChar(0x4E2D) + QString(29, QChar(u'a')),
     "客戶自訂欄位含中文時，最多 28 個全形字!!"},
    {"30 half-width then Chinese", QString(30, QChar(u'A')) + QChar(0x4E2D),
     "客戶自訂欄位含中文時，最多 28 個全形字!!"},
};

// An editor of either kind, loaded, with a record in its fields that passes
// every check but the customer text's.
template <class Editor>
struct Env {
    // The editor is declared last because it needs the folder and the dialogs, and so it is also
    // destroyed before them.
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    Editor ed;

    // Both list files are written whichever editor is used, so one setup serves the two. They must
    // exist before FormOpen.
    Env()
    {
        writeFileBytes(folder.file(QStringLiteral("DataType.txt")), Big5::encode(QStringLiteral("001 薪資")));
        writeFileBytes(folder.file(QStringLiteral("FIS4TxItem.txt")), Big5::encode(QStringLiteral("101-代繳保險費")));
        ed.setSettings(10000, QStringLiteral("20261217"));
        ed.FormOpen();
    }
    // Leaves the customer text alone; a caller that tests it sets it afterwards.
    void typeRecord(const QString& amount)
    {
        ed.setFieldText(Editor::txtCustID, QStringLiteral("AB123"));
        ed.setFieldText(Editor::txtAcno, ValidAccount(QStringLiteral("99000012345")));
        ed.setFieldText(Editor::txtAmount, amount);
        // Decided at compile time, so the branch is dropped for the batch debit/credit editor,
        // which need not have these two fields.
        if constexpr (std::is_same_v<Editor, AuthDebitEditor>) {
            ed.setFieldText(Editor::txtEntrustID, QStringLiteral("04595252"));
            ed.setFieldText(Editor::txtUserNo, QStringLiteral("U1"));
        }
    }
};

template <class Editor>
void custTextTable()
{
    Env<Editor> env;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // The same editor serves all rows, so the other fields are typed again to make the
        // customer text the only possible fault.
        env.typeRecord(QStringLiteral("1"));
        env.ed.setFieldText(Editor::txtCustName, c.text);
        env.dialogs.clearShown();
        EXPECT_EQ(env.ed.CheckInput(), c.message == nullptr);
        EXPECT_EQ(env.dialogs.messages(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
        // The check must not change what was typed: the widening is only counted here and does not
        // reach the box.
        EXPECT_EQ(env.ed.fieldText(Editor::txtCustName), c.text);
    }
}

// Each editor has a test of its own, so a failure names the one that departs from the shared rule.
TEST(BothDebitEditors, CustomerTextOfTheBatchDebitCreditEditor) { custTextTable<BatchDcEditor>(); }
TEST(BothDebitEditors, CustomerTextOfTheAuthorizedDebitEditor) { custTextTable<AuthDebitEditor>(); }

// Every amount 0 and the zero amounts declined: the listing still prints its
// headings, no record line, its footer and totals of 0.
template <class Editor>
void allZeroListing(bool (*print)(Editor&), const QString& title)
{
    Env<Editor> env;
    // Has to be in place before printing, because the checks below read the texts it recorded.
    ScopedRecordingPrinter printer;
    for (int i = 0; i < 2; ++i) {
        env.typeRecord(QStringLiteral("0"));
        env.ed.cmdAdd_Click();
    }
    // The order matters: No to printing the zero amounts comes first, then the print dialog is
    // accepted.
    env.dialogs.answer(MsgResult::No).answerPrint();
    EXPECT_TRUE(print(env.ed));
    EXPECT_EQ(env.dialogs.messages(),
              (QStringList{QStringLiteral("是否列印轉帳金額為零的交易？"), QStringLiteral("列印完畢！")}));
    const QStringList texts = printer.texts();
    EXPECT_TRUE(texts.contains(title));
    // Looks for the end of a first record's serial followed by a space, which would give away a
    // printed record line.
    EXPECT_TRUE(texts.filter(QStringLiteral("0001 ")).isEmpty());
    EXPECT_TRUE(texts.contains(QStringLiteral("(第 1 頁 共 1頁)")));
    EXPECT_TRUE(texts.contains(QStringLiteral("借方 0 筆  合計：0 元   貸方 0 筆  合計：0 元")));
    EXPECT_TRUE(texts.contains(QStringLiteral("請蓋取款憑證印鑑/報表專用印鑑：")));
}

TEST(BothDebitEditors, AllZeroListingOfTheBatchDebitCreditEditor)
{
    // The shared check takes the print command and the title as arguments, since these differ
    // between the editors while the footer and totals must read the same.
    allZeroListing<BatchDcEditor>(ObtdtaPrint, ObtdtaListingTitle);
}
TEST(BothDebitEditors, AllZeroListingOfTheAuthorizedDebitEditor)
{
    allZeroListing<AuthDebitEditor>(AuthDebitPrint, AuthDebitListingTitle);
}

}  // namespace
