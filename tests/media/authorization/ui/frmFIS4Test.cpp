// The authorization window as a user drives it: reaching it from the menu,
// typing a file's records, saving, opening and printing it, the date box and
// the close question.

#include "common/GlobalVar.h"
#include "media/authorization/ui/frmFIS4.h"
#include "platform/Big5Text.h"
#include "shell/ui/MDIForm1.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Exercises the authorization window from the keyboard and mouse: field order, the date check, a
// full round of making, saving, opening and printing a file, and the question on closing. The
// fixture holds the editor state beside the window and replaces both the dialogs and the printer
// with recording ones. Tests type the file's own values first, then add records, since the save
// writes both. Expected dialogs are scripted ahead of each click.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// The window is declared last and so destroyed first, while the state, globals, printer and
// dialogs it may use are still alive.
struct Fis4Window : ::testing::Test {
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    ScopedRecordingPrinter printer;
    ScopedGlobals globals;
    std::shared_ptr<AuthEditor> state = std::make_shared<AuthEditor>();
    std::unique_ptr<frmFIS4> w;

    Fis4Window()
    {
        // The record limit and the date are set after ScopedGlobals exists and before the window
        // is built.
        g_intRecLimit = 10000;
        g_strToday = U("20261218");
        writeFileBytes(folder.file(U("FIS4TxItem.txt")), Big5::encode(U("101-代繳保險費;102-代繳學雜費")));
        w = std::make_unique<frmFIS4>(state);
        w->show();
        QApplication::setActiveWindow(w.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    // A test that leaves unsaved records would otherwise meet the save question here; with the
    // flag cleared the window closes without it.
    ~Fis4Window() override
    {
        if (w && w->isVisible()) {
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
    QString focused() const
    {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QString();
    }
    // Clicks into the box, selects its text and types over it.
    void type(const char* name, const QString& text)
    {
        QLineEdit* b = child<QLineEdit>(name);
        b->setFocus(Qt::MouseFocusReason);
        b->selectAll();
        // Delete empties the box even when the text is empty, which is how a test clears a field.
        QTest::keyClick(b, Qt::Key_Delete);
        for (QChar c : text) {
            // Characters below 0x80 go as ordinary key clicks. Others have no key of their own, so
            // the event carries the character as its text and is sent straight to the box.
            if (c.unicode() < 0x80) {
                QTest::keyClick(b, c.toLatin1());
            } else {
                // What an input method delivers for a Chinese character.
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
                QApplication::sendEvent(b, &press);
            }
        }
    }
    void click(const char* name)
    {
        QPushButton* b = child<QPushButton>(name);
        ASSERT_TRUE(b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // These three belong to the file as a whole, not to a record. The batch number is typed short,
    // as 7, so that the save has to fill it to ten digits.
    void typeFileValues()
    {
        type("txtDate", U("20261217"));
        type("txtEntrustID", U("04595252"));
        type("txtBatchNo", U("7"));
    }
    // type_ is an index into the transaction type list: 0 is the added type, 1 the cancelled one.
    // The file values must already be typed if the test goes on to save.
    void addRecord(const QString& acno, const QString& idno, const QString& userNo, int type_)
    {
        type("txtAcno", acno);
        type("txtIdno", idno);
        type("txtUserNo", userNo);
        child<QComboBox>("cboTxnType")->setCurrentIndex(type_);
        click("cmdAdd");
    }
    QString path(const char* name) const { return folder.file(U(name)); }
};
} // namespace

TEST_F(Fis4Window, OpensEmptyWithItsFieldsInTabOrder)
{
    EXPECT_EQ(w->windowTitle(), U("整批借貸授權媒體資料"));
    EXPECT_EQ(child<QLineEdit>("txtDate")->text(), U("20261218"));
    EXPECT_EQ(child<QComboBox>("cboTxItem")->currentText(), U("101-代繳保險費"));
    EXPECT_EQ(child<QComboBox>("cboTxnType")->currentText(), U("A 新增"));
    EXPECT_EQ(child<QLabel>("lblCountD")->text(), U("0"));
    // The heading order gives the column numbers used with cell() below: column 1 is the serial, 3
    // the payer's ID and 5 the transaction type.
    const QStringList heads = {U("*"), U("序號"), U("委繳戶帳號"), U("委繳戶統一編號"), U("用戶號碼"), U("交易類型")};
    for (int i = 0; i < heads.size(); ++i) EXPECT_EQ(w->header(i)->text(), heads[i]);
    EXPECT_FALSE(child<QPushButton>("cmdInsert")->isEnabled());

    // Eight Tabs start from the date box, the first of the file's fields, and end on cmdAdd.
    child<QLineEdit>("txtDate")->setFocus(Qt::MouseFocusReason);
    QStringList order;
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << focused();
    }
    EXPECT_EQ(order, QStringList({U("txtEntrustID"), U("cboTxItem"), U("txtBatchNo"), U("txtAcno"), U("txtIdno"),
                                  U("txtUserNo"), U("cboTxnType"), U("cmdAdd")}));
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // digits only where the file keeps digits
    for (const char* name : {"txtEntrustID", "txtBatchNo", "txtAcno"}) {
        // The letter and the hyphen are dropped as they are typed, and the digits around them stay
        // in order.
        type(name, U("1a2-3"));
        EXPECT_EQ(child<QLineEdit>(name)->text(), U("123")) << name;
    }
}

// The date is checked as the focus leaves. Seven digits bring the message and put the focus back
// in the box; eight digits of a real date let it move on to the next field.
TEST_F(Fis4Window, LeavingTheDateBoxChecksItsLengthAndItsDate)
{
    type("txtDate", U("2026121"));
    QTest::keyClick(child<QLineEdit>("txtDate"), Qt::Key_Tab);
    EXPECT_EQ(dialogs.messages(), QStringList{U("日期格式需為西元年，請檢查!!")});
    EXPECT_EQ(focused(), U("txtDate"));
    dialogs.clearShown();
    type("txtDate", U("20261217"));
    QTest::keyClick(child<QLineEdit>("txtDate"), Qt::Key_Tab);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(focused(), U("txtEntrustID"));
}

TEST_F(Fis4Window, MakeSaveOpenAndPrintAFile)
{
    typeFileValues();
    addRecord(U("123456789018"), U("04595252"), U("U001"), 0);
    addRecord(U("123456789018"), U("04595252"), U("X"), 0);
    // The ID is typed with a small letter and must be listed with a capital. The user number mixes
    // Chinese and half-width characters, so both paths of type() are used.
    addRecord(U("000000000019"), U("a123456789"), U("王小明ab"), 1);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('\n').toStdString();
    EXPECT_EQ(w->cell(3, 2)->text(), U("A123456789"));
    EXPECT_EQ(w->cell(5, 2)->text(), U("註銷"));
    EXPECT_EQ(w->windowTitle(), U("整批借貸授權媒體資料 -  *"));
    // Rows count from 0, so row 1 is the second record; the click selects it for cmdDelete.
    QTest::mouseClick(w->cell(1, 1), Qt::LeftButton);
    click("cmdDelete");
    // Deleting only marks the record. It is still counted here and drops out at the save, which
    // reports it by number and then counts 2.
    EXPECT_EQ(child<QLabel>("lblCountD")->text(), U("3"));

    const QString p = path("auth.txt");
    dialogs.clearShown();
    // The save takes a path and then Yes, because the file does not exist yet.
    dialogs.answerSave(p).answer(MsgResult::Yes);
    click("cmdSaveFile");
    EXPECT_EQ(dialogs.messages(), QStringList({p + U("\r檔案不存在，是否要建立新檔案？"), U("第2筆資料已經被設定刪除！"),
                                               U("共2筆，檔案儲存成功!")}));
    // The comparison is byte for byte, so padding, encoding and line ends all have to match the
    // fixture.
    EXPECT_EQ(readFileBytes(p), readFileBytes(fixturePath(U("auth/three-records.txt"))));
    EXPECT_EQ(w->windowTitle(), U("整批借貸授權媒體資料 - ") + p);
    // The table keeps the ID at ten places, eight digits and two blanks, while the box shows it
    // without the blanks after the file is opened.
    EXPECT_EQ(state->m_RecData.cell(1, Auth::PayerId), U("04595252  "));

    dialogs.clearShown();
    dialogs.answer(MsgResult::Yes);   // 清除
    click("cmdNewFile");
    // Other values are typed before the open, so the fields checked below can only be right if the
    // file replaced them.
    type("txtEntrustID", U("10458570"));
    type("txtBatchNo", U("99"));
    dialogs.clearShown();
    dialogs.answerOpen(p);
    click("cmdOpenFile");
    EXPECT_EQ(dialogs.messages(), QStringList{U("共2筆，檔案開啟成功!")});
    EXPECT_EQ(child<QLabel>("lblCountD")->text(), U("2"));
    EXPECT_EQ(child<QLineEdit>("txtDate")->text(), U("20261217"));
    EXPECT_EQ(child<QLineEdit>("txtEntrustID")->text(), U("04595252"));
    // The 7 typed at the start comes back in the ten-digit form the file holds.
    EXPECT_EQ(child<QLineEdit>("txtBatchNo")->text(), U("0000000007"));
    EXPECT_EQ(child<QLineEdit>("txtIdno")->text(), U("04595252"));
    EXPECT_EQ(child<QLineEdit>("txtUserNo")->text(), U("U001"));

    dialogs.clearShown();
    dialogs.answerPrint();
    click("cmdPrint");
    EXPECT_EQ(dialogs.messages(), QStringList{U("列印完畢！")});
    // The blank after the last character is part of the printed text and has to match.
    EXPECT_TRUE(printer.texts().contains(U("筆數： 2 筆 ")));
    EXPECT_TRUE(printer.texts().contains(
        U("交易日期：2026年12月17日  委託單位統編:04595252  交易代號:101  檔案批號:0000000007")));
}

// A refused save must cancel the close. Once the batch number is back, the same close saves one
// record and the window goes.
TEST_F(Fis4Window, ClosingWithYesStaysOpenWhenTheSaveIsRefused)
{
    typeFileValues();
    addRecord(U("123456789018"), U("04595252"), U("U001"), 0);
    // the batch number box emptied after the record: the header cannot be written
    type("txtBatchNo", QString());
    dialogs.clearShown();
    // Just the question is answered here, since the save is turned down over the batch number.
    dialogs.answer(MsgResult::Yes);
    w->close();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(dialogs.messages(), (QStringList{U("您的資料已經變更，是否要存檔？"),
                                              U("檔案批號必須是十位以內的數字，檔案未儲存！")}));

    type("txtBatchNo", U("7"));
    dialogs.clearShown();
    // This time three answers are needed: Yes to saving, the path, and Yes to creating the file.
    dialogs.answer(MsgResult::Yes).answerSave(path("x.txt")).answer(MsgResult::Yes);
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(dialogs.messages().last(), U("共1筆，檔案儲存成功!"));
}

// Uses the item file shipped with the program rather than one written by the test, so its first
// entry is checked too.
TEST(Fis4Menu, TheMenuItemOpensTheWindow)
{
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    ScopedGlobals globals;
    g_intRecLimit = 10000;
    g_strToday = U("20261218");
    folder.copyShipped(U("FIS4TxItem.txt"));
    MDIForm1 main;
    main.show();
    QAction* item = main.menuItem(U("mnuFIS4"));
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    ASSERT_EQ(main.mdiArea()->subWindowList().size(), 1);
    // qobject_cast gives null when the subwindow holds some other form, which the next line turns
    // into a failure.
    auto* window = qobject_cast<frmFIS4*>(main.mdiArea()->subWindowList().first()->widget());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), U("整批借貸授權媒體資料"));
    EXPECT_EQ(window->findChild<QComboBox*>(U("cboTxItem"))->currentText(), U("101-代繳保險費"));
}
