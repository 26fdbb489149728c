// The customer-defined text check, shared by the batch debit/credit editor and
// the authorized-debit editor: one table, run on both.

#include "common/CheckCodes.h"
#include "media/authorization/AuthDebitEditor.h"
#include "media/debitcredit/BatchDcEditor.h"
#include "platform/Big5Text.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

// Runs one list of customer-defined texts through two editors and checks what their input check
// says of each. runTable opens an editor over a temporary folder, fills the fields the two share,
// lets the caller fill its own, then sets the text under test and compares the messages shown. A
// case without a message must pass with no dialog at all.
struct Case {
    const char* what;
    QString text;
    const char* message;   // nullptr: passes
};


// The limit is counted two ways. 29 Chinese characters take 58 bytes and fail on bytes; a Chinese
// character with 29 half-width ones takes 31 bytes but is 30 characters, so it fails on the 28
// full-width places.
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

// fillOthers is a plain function pointer, so the lambdas passed in cannot capture; values they
// need are written inside them.
template <class Editor>
void runTable(void (*fillOthers)(Editor&))
{
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    writeFileBytes(folder.file(QStringLiteral("DataType.txt")), Big5::encode(QStringLiteral("001 薪資")));
    writeFileBytes(folder.file(QStringLiteral("FIS4TxItem.txt")), Big5::encode(QStringLiteral("101-代繳保險費")));
    Editor ed;
    // The settings and both list files are in place before FormOpen runs.
    ed.setSettings(10000, QStringLiteral("20261217"));
    ed.FormOpen();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ed.setFieldText(Editor::txtCustID, QStringLiteral("AB123"));
        ed.setFieldText(Editor::txtAcno, ValidAccount(QStringLiteral("99000012345")));
        ed.setFieldText(Editor::txtAmount, QStringLiteral("1"));
        fillOthers(ed);
        ed.setFieldText(Editor::txtCustName, c.text);
        dialogs.clearShown();
        EXPECT_EQ(ed.CheckInput(), c.message == nullptr);
        EXPECT_EQ(dialogs.messages(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
        // The check may widen the text for its count, but the field must still hold what was
        // typed.
        EXPECT_EQ(ed.fieldText(Editor::txtCustName), c.text);
    }
}

TEST(CustDefinedText, BatchDebitCreditEditor)
{
    runTable<BatchDcEditor>([](BatchDcEditor&) {});
}

TEST(CustDefinedText, AuthorizedDebitEditor)
{
    runTable<AuthDebitEditor>([](AuthDebitEditor& e) {
        e.setFieldText(AuthDebitEditor::txtEntrustID, QStringLiteral("04595252"));
        e.setFieldText(AuthDebitEditor::txtUserNo, QStringLiteral("U1"));
    });
}

}  // namespace
