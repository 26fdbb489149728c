// The domestic remittance window as a user drives it: typing, choosing from
// the lists, the buttons and closing it.

#include "common/GlobalVar.h"
#include "common/OwnBank.h"
#include "media/remittance/RemitRecord.h"
#include "media/remittance/ui/frmNewRMLDTA.h"
#include "platform/Big5Text.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// A window whose save either completes (clears the dirty flag) or not.
class SavingWindow : public frmNewRMLDTA {
public:
    using frmNewRMLDTA::frmNewRMLDTA;
    bool completes = false;
    int saves = 0;
    // Takes the place of the window's own save and shows no dialog. Closing the window runs it on
    // a Yes and then goes by the dirty flag, so leaving the flag set plays a save that was not
    // carried through.
    void cmdSaveFile_Click() override
    {
        ++saves;
        if (completes) state().SavedAs(QStringLiteral("rmldta.qnt"));
    }
};

struct WindowFixture : ::testing::Test {
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    ScopedGlobals globals;
    // Shared with the window, so a test can set and read the dirty flag and the next serial from
    // outside, even after the window has closed.
    std::shared_ptr<RemitEditor> state = std::make_shared<RemitEditor>();
    std::unique_ptr<SavingWindow> w;
    const QString otherBank = ValidBankCode(U("004003"));

    // The remitter and both files have to be in place before the window is built, as it opens with
    // the name and the first remittance type already showing. The order of the bank file gives the
    // other bank list position 0 and the own branch position 1.
    WindowFixture()
    {
        g_strRemitter = U("王小明");
        writeFileBytes(folder.file(U("RemitType.txt")),
                       Big5::encode(U("1111-跨行匯款;100A-自行匯款;100B-關稅匯款")));
        writeFileBytes(folder.file(U("BankCode.dat")),
                       big5Lines({otherBank + U("臺灣銀行營業部"),
                                  ValidBankCode(OwnBankCode + U("001")) + U("本行營業部")}));
        w = std::make_unique<SavingWindow>(state);
        w->show();
        // Qt gives a widget the keyboard focus only in an active window, and the tests rely on
        // focus moving between boxes. A constructor cannot hold an ASSERT, hence the EXPECT below.
        QApplication::setActiveWindow(w.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    ~WindowFixture() override
    {
        if (w && w->isVisible()) {
            // With the flag still set, closing would bring up the save question during teardown.
            state->m_IsDirty = false;
            w->close();
        }
        w.reset();
    }

    template <class T = QWidget> T* child(const QString& name) const
    {
        T* c = w->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    QLineEdit* box(const char* name) const { return child<QLineEdit>(QLatin1String(name)); }
    // Sends single keys instead of setting the text, so that the box can refuse a key as it does
    // for a user. The old text is selected and deleted first. The conversion by toLatin1 limits
    // this to Latin-1 text.
    void type(const char* name, const QString& text)
    {
        QLineEdit* b = box(name);
        b->setFocus(Qt::MouseFocusReason);
        b->selectAll();
        QTest::keyClick(b, Qt::Key_Delete);
        for (QChar c : text) QTest::keyClick(b, c.toLatin1());
    }
    void click(const char* name)
    {
        QPushButton* b = child<QPushButton>(QLatin1String(name));
        // An ASSERT in a helper leaves only the helper; the test that called it goes on.
        ASSERT_TRUE(b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void typeRecord()
    {
        type("txtCustID", U("12345"));
        type("txtAmount", U("1a234"));   // the letter is not taken
        type("txtFee", U("30"));
        type("txtReceiveBank", otherBank);
        type("txtAcno", U("123456789"));
    }
};

using frmNewRMLDTATest = WindowFixture;

} // namespace

TEST_F(frmNewRMLDTATest, OpensEmptyWithItsOwnButtons)
{
    EXPECT_EQ(w->windowTitle(), U("新版整批匯款"));
    EXPECT_EQ(box("txtCName")->text(), U("王小明"));
    EXPECT_EQ(child<QComboBox>(U("cboRemitType"))->currentText(), U("1111-跨行匯款"));
    EXPECT_EQ(child<QComboBox>(U("cboReceiveBank"))->currentText(), QString());
    EXPECT_FALSE(box("txtTaxID")->isEnabled());
    // Looked up directly, since child() would count the missing button as a failure.
    EXPECT_EQ(w->findChild<QPushButton*>(U("cmdInsert")), nullptr);
    EXPECT_EQ(child<QPushButton>(U("cmdNewFile"))->text(), U("開新檔案"));
    EXPECT_EQ(child<QPushButton>(U("cmdSaveFile"))->text(), U("存檔"));
    for (const char* name : {"lblCount", "lblAmountSum", "lblFeeSum"})
        EXPECT_EQ(child<QLabel>(QLatin1String(name))->text(), U("0")) << name;
    EXPECT_EQ(w->header(7)->text(), U("附言"));
}

TEST_F(frmNewRMLDTATest, TypingChoosingAndAdding)
{
    typeRecord();
    EXPECT_EQ(box("txtAmount")->text(), U("1234"));
    // the typed code selected its bank in the list
    EXPECT_EQ(child<QComboBox>(U("cboReceiveBank"))->currentIndex(), 0);
    auto* types = child<QComboBox>(U("cboRemitType"));
    // Has to come before the tax ID is typed: that box is disabled for 1111 and takes no keys
    // until 100B is chosen.
    types->setCurrentIndex(2);   // 100B
    EXPECT_TRUE(box("txtTaxID")->isEnabled());
    EXPECT_FALSE(box("txtRemark")->isEnabled());
    type("txtTaxID", U("AB1"));
    type("txtRCName", U("ABC"));
    click("cmdAdd");
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(U("|")).toStdString();
    EXPECT_EQ(box("txtRCName")->text(), U("ＡＢＣ"));
    EXPECT_EQ(w->cell(6, 0)->text(), U("ＡＢＣ"));
    // For 100B the tax ID goes into column 7, the one headed 附言, whose own box is disabled. Here
    // cell() takes the column first and then the row.
    EXPECT_EQ(w->cell(7, 0)->text(), U("AB1"));
    EXPECT_EQ(w->cell(4, 0)->text(), U("1,234"));
    EXPECT_EQ(child<QLabel>(U("lblCount"))->text(), U("1"));
    EXPECT_EQ(child<QLabel>(U("lblFeeSum"))->text(), U("30"));
    EXPECT_EQ(w->windowTitle(), U("整批匯款 -  *"));
}

TEST_F(frmNewRMLDTATest, LeavingTheBankListCopiesItsCode)
{
    auto* banks = child<QComboBox>(U("cboReceiveBank"));
    banks->setCurrentIndex(1);
    banks->setFocus(Qt::OtherFocusReason);
    // An open popup would hold the keyboard, so it is shut before the focus moves on. The code is
    // copied when the list loses the focus.
    banks->hidePopup();
    box("txtCID")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(box("txtReceiveBank")->text(), ValidBankCode(OwnBankCode + U("001")));
}

TEST_F(frmNewRMLDTATest, CloseQuestionOutcomes)
{
    // Nothing changed: no question.
    EXPECT_TRUE(w->close());
    w->show();

    typeRecord();
    click("cmdAdd");
    ASSERT_TRUE(state->m_IsDirty);

    // Yes, and the save does not complete: the window stays open.
    dialogs.answer(MsgResult::Yes);
    click("cmdExit");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->saves, 1);
    EXPECT_EQ(dialogs.shown.back().text, U("您的資料已經變更，是否要存檔？"));
    EXPECT_EQ(dialogs.shown.back().defaultButton, MsgResult::Yes);

    // Yes, and the save completes: it closes.
    w->completes = true;
    dialogs.answer(MsgResult::Yes);
    EXPECT_TRUE(w->close());
    EXPECT_EQ(w->saves, 2);
    EXPECT_FALSE(state->m_IsDirty);

    // No: it closes with the changes unsaved, and the flag outlives it.
    w->show();
    // The completed save cleared the flag, so another record is needed to bring the question up
    // again.
    typeRecord();
    click("cmdAdd");
    dialogs.answer(MsgResult::No);
    EXPECT_TRUE(w->close());
    EXPECT_EQ(w->saves, 2);
    EXPECT_TRUE(state->m_IsDirty);
}

TEST_F(frmNewRMLDTATest, NewFileAsksBeforeDroppingChanges)
{
    typeRecord();
    click("cmdAdd");
    // Yes and a save that does not complete (the weight cancelled): nothing
    // is dropped.
    dialogs.answer(MsgResult::Yes).answerInput(std::nullopt);
    // The weight is asked for although the overridden cmdSaveFile_Click shows no dialog, so the
    // save behind this button does not depend on that override.
    click("cmdNewFile");
    // One past the last record: 2 with the one added above, and 1 once the batch has been emptied.
    EXPECT_EQ(state->m_NextSerial, 2);
    EXPECT_EQ(dialogs.messages().last(), U("您沒有輸入兩位權數！"));
    // No: emptied at once, no further question.
    dialogs.answer(MsgResult::No);
    click("cmdNewFile");
    EXPECT_EQ(state->m_NextSerial, 1);
    // Emptying the batch leaves the two bank choices in their list.
    EXPECT_EQ(child<QComboBox>(U("cboReceiveBank"))->count(), 2);
    EXPECT_EQ(dialogs.shown.size(), 4);   // question, weight, its message, question
}
