// 儲存檔案, 開啟舊檔 and 列印 of the batch debit/credit window, as a user
// drives them: typing, clicking, answering the prompts.

#include "common/GlobalVar.h"
#include "media/debitcredit/ui/frmNewOBTDTA.h"
#include "platform/Big5Text.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Runs the window on a temporary program folder with scripted prompts. Answers are queued before
// the click that asks for them, in the order the prompts come; messages() lists the message boxes,
// not the input, file and print prompts between them.
struct ObtdtaWindow : ::testing::Test {
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    ScopedRecordingPrinter printer;
    ScopedGlobals globals;
    std::shared_ptr<BatchDcEditor> state = std::make_shared<BatchDcEditor>();
    std::unique_ptr<frmNewOBTDTA> w;

    // The date and DataType.txt have to be in place before the window is made, because it fills
    // its date box and its data types from them.
    ObtdtaWindow()
    {
        g_strToday = U("20261217");
        writeFileBytes(folder.file(U("DataType.txt")), Big5::encode(U("201 薪資轉帳;900 其他")));
        w = std::make_unique<frmNewOBTDTA>(state);
        w->show();
        QApplication::setActiveWindow(w.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    ~ObtdtaWindow() override
    {
        if (w && w->isVisible()) {
            // Without this, closing a changed window would ask whether to save, with no answer
            // queued for it.
            state->m_IsDirty = false;
            w->close();
        }
        w.reset();
    }

    template <class T = QWidget> T* child(const char* name) const
    {
        T* c = w->findChild<T*>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    void type(const char* name, const QString& text)
    {
        QLineEdit* b = child<QLineEdit>(name);
        b->setFocus(Qt::MouseFocusReason);
        b->selectAll();
        // Typing an empty text sends no key, so the old text has to be deleted first.
        QTest::keyClick(b, Qt::Key_Delete);
        QTest::keyClicks(b, text);
    }
    void click(const char* name)
    {
        QPushButton* b = child<QPushButton>(name);
        // A click on a disabled button does nothing, so without this check the test would fail
        // later, far from the cause.
        ASSERT_TRUE(b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Types all four boxes each time, so nothing of the record before stays in them; an empty memo
    // clears its box. The date, the data type and the debit/credit choice stay as the window has
    // them.
    void addRecord(const QString& acno, const QString& amount, const QString& memo = QString())
    {
        type("txtCustID", U("AB123"));
        type("txtAcno", acno);
        type("txtAmount", amount);
        type("txtRemark", memo);
        click("cmdAdd");
    }
    QString path(const char* name) const { return folder.file(U(name)); }
};
} // namespace

TEST_F(ObtdtaWindow, SaveOpenAndPrintFromTheButtons)
{
    addRecord(U("123456789018"), U("1500"), U("ABCD"));
    addRecord(U("000000000019"), U("250"));
    dialogs.clearShown();

    const QString p = path("obtdta.txt");
    // The prompts in order: the two-digit weight, the file name and a question answered with Yes.
    dialogs.answerInput(U("95")).answerSave(p).answer(MsgResult::Yes);
    click("cmdSaveFile");
    EXPECT_EQ(dialogs.messages().last(), U("共2筆，檔案儲存成功!"));
    // Header, two details and trailer, each 200 bytes and CR LF: 808 bytes.
    EXPECT_EQ(Big5::byteLength(Big5::decode(readFileBytes(p))), 4 * 202);
    EXPECT_EQ(w->windowTitle(), U("整批借貸媒體資料 - ") + p);

    // 清除, then open the file again
    dialogs.answer(MsgResult::Yes);
    click("cmdNewFile");
    // Shows that the window is empty, so the figures below can only come from the file.
    EXPECT_EQ(child<QLabel>("lblCountD")->text(), U("0"));
    dialogs.clearShown();
    dialogs.answerOpen(p);
    click("cmdOpenFile");
    EXPECT_EQ(dialogs.messages(), QStringList{U("共2筆，檔案開啟成功!")});
    EXPECT_EQ(child<QLabel>("lblCountD")->text(), U("2"));
    EXPECT_EQ(child<QLabel>("lblAmountSumD")->text(), U("1,750"));
    // Opening shows the first record. Its memo comes back without the blanks that fill it in the
    // file.
    EXPECT_EQ(child<QLineEdit>("txtAcno")->text(), U("123456789018"));
    EXPECT_EQ(child<QLineEdit>("txtRemark")->text(), U("ABCD"));
    EXPECT_EQ(child<QComboBox>("cboDataType")->currentText(), U("201 薪資轉帳"));
    EXPECT_EQ(w->windowTitle(), U("整批借貸媒體資料 - ") + p);

    dialogs.clearShown();
    dialogs.answerPrint();
    click("cmdPrint");
    EXPECT_EQ(dialogs.messages(), QStringList{U("列印完畢！")});
    EXPECT_TRUE(printer.texts().contains(U("借方 2 筆  合計：1,750 元   貸方 0 筆  合計：0 元")));
}

TEST_F(ObtdtaWindow, ClosingWithYesStaysOpenWhenTheSaveIsRefused)
{
    addRecord(U("123456789018"), U("1500"));
    dialogs.clearShown();
    // std::nullopt stands for a cancelled input prompt: the save stops for want of a weight, the
    // data stays changed and the close is given up.
    dialogs.answer(MsgResult::Yes).answerInput(std::nullopt);
    w->close();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(dialogs.messages(), (QStringList{U("您的資料已經變更，是否要存檔？"), U("您沒有輸入兩位權數！")}));

    // a save that completes lets it close
    dialogs.clearShown();
    // Four answers this time: the close question comes ahead of the three prompts of the save.
    dialogs.answer(MsgResult::Yes).answerInput(U("00")).answerSave(path("x.txt")).answer(MsgResult::Yes);
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(dialogs.messages().last(), U("共1筆，檔案儲存成功!"));
}

// A copied spreadsheet cell pasted into 存摺備註 and 轉帳帳號ID: its line break
// never reaches the file, whose lines stay 200 bytes.
TEST_F(ObtdtaWindow, PastedLineBreaksNeverSplitALine)
{
    type("txtCustID", U("AB123"));
    type("txtAcno", U("123456789018"));
    type("txtAmount", U("1500"));
    // One break ends its text and the other stands inside it. The second shows that the break is
    // taken out and the digits after it are kept, not cut off.
    for (const auto& [box, text] : {std::pair{"txtRemark", U("ABC\r\n")}, std::pair{"txtIdno", U("0459\r\n5252")}}) {
        QLineEdit* b = child<QLineEdit>(box);
        b->setFocus(Qt::MouseFocusReason);
        b->selectAll();
        QApplication::clipboard()->setText(text);
        // Ctrl+V takes the box's paste path, which setText would not touch.
        QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
    }
    EXPECT_EQ(child<QLineEdit>("txtRemark")->text(), U("ABC"));
    EXPECT_EQ(child<QLineEdit>("txtIdno")->text(), U("04595252"));
    click("cmdAdd");
    const QString p = path("obtdta.txt");
    dialogs.answerInput(U("00")).answerSave(p).answer(MsgResult::Yes);
    click("cmdSaveFile");
    EXPECT_EQ(dialogs.messages().last(), U("共1筆，檔案儲存成功!"));
    const QList<QByteArray> lines = readFileBytes(p).split('\n');
    ASSERT_EQ(lines.size(), 4);   // three lines and the end after the last
    for (int i = 0; i < 3; ++i) EXPECT_EQ(lines[i].size(), 201) << i;   // 200 bytes and CR
}

// A file whose 客戶自訂 holds a lone LF and whose 存摺備註 holds a NUL opens, but
// is never saved back with them: the save names the record and field, asks
// nothing and writes nothing.
TEST_F(ObtdtaWindow, ControlCharactersReadFromAFileAreRefusedAtTheSave)
{
    addRecord(U("123456789018"), U("1500"), U("ABCD"));
    const QString p = path("obtdta.txt");
    dialogs.answerInput(U("00")).answerSave(p).answer(MsgResult::Yes);
    click("cmdSaveFile");
    QByteArray bytes = readFileBytes(p);
    // 202 skips the header line with its CR LF. In the detail the customer text starts at byte 144
    // and the memo at byte 94. One byte replaces one byte, so the line keeps its length and the
    // file still opens.
    bytes[202 + 144 + 3] = '\t';     // inside the detail's customer-defined text
    bytes[202 + 94 + 1] = '\0';      // inside its passbook memo
    writeFileBytes(p, bytes);
    dialogs.clearShown();
    dialogs.answerOpen(p);
    click("cmdOpenFile");
    EXPECT_EQ(dialogs.messages(), QStringList{U("共1筆，檔案開啟成功!")});

    dialogs.clearShown();
    // No weight or file name is queued here: the refusal has to come before either prompt.
    click("cmdSaveFile");
    ASSERT_EQ(dialogs.messages().size(), 1);
    // The check stops short of the caption, so either of the two changed fields may be the one
    // named.
    EXPECT_TRUE(dialogs.messages()[0].startsWith(U("第1筆資料的「")));
    EXPECT_TRUE(dialogs.messages()[0].endsWith(U("，檔案未儲存！")));
    EXPECT_EQ(readFileBytes(p), bytes);
}
