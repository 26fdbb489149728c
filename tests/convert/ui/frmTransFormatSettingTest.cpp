// 檔案資料格式轉換設定 as a user drives it: the type and rule commands with
// their prompts, and the three ways out.

#include "convert/ui/frmTransFormatSetting.h"
#include "platform/Big5Text.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Collects the row texts from top to bottom, so one comparison covers their number, order and
// wording.
QStringList rows(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

// The sample type as its three lines: name, both lengths, and three rules of nine digits each.
const QByteArray Sample = big5Lines({U("測試一"), U("010010"), U("004003001007004004001003008")});

// Runs the real window against a temporary folder with scripted prompts. Members are destroyed in
// reverse order, so the window goes first, while the dialogs and the folder it works with still
// exist. Each test gets a fresh fixture and must call open() itself, after preparing the file it
// wants the window to find.
struct SettingWindow : ::testing::Test {
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    std::unique_ptr<frmTransFormatSetting> w;

    QString datPath() const { return folder.file(U("TransFormat.dat")); }
    QByteArray dat() const { return readFileBytes(datPath()); }
    void open()
    {
        // A second call builds a new window and then destroys the old one, so nothing held only in
        // the old window carries over.
        w = std::make_unique<frmTransFormatSetting>();
        w->show();
    }
    void click(QPushButton* b)
    {
        // A disabled button would swallow the click and the test would fail later for no clear
        // reason. The assertion leaves only this helper, not the calling test.
        ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void selectType(int row) { w->lstType->setCurrentRow(row); }
    QStringList labels() const
    {
        // The order is source start, byte count, destination start, then the message line.
        return {w->lblOrgBegin->text(), w->lblOrgBytes->text(), w->lblDestBegin->text(), w->lblMessage->text()};
    }
    // Answers the prompts of one add command in order.
    void answers(std::initializer_list<std::optional<QString>> texts)
    {
        // The answers have to be queued before the click, because the command runs its prompts
        // while the click is being handled. A nullopt stands for a cancelled prompt.
        for (const auto& t : texts) dialogs.answerInput(t);
    }
};
} // namespace

TEST_F(SettingWindow, OpeningWithoutTheFileSeedsAndShowsTheSampleType)
{
    open();
    EXPECT_EQ(w->windowTitle(), U("檔案資料格式轉換設定"));
    EXPECT_EQ(dat(), Sample);
    // A row starts with a one-character mark, blank here and X for a type marked deleted, followed
    // by both lengths in three digits and the name.
    EXPECT_EQ(rows(w->lstType), QStringList{U(" 010 010 測試一")});
    EXPECT_EQ(w->lstType->currentRow(), 0);
    EXPECT_EQ(rows(w->lstRule), (QStringList{U("004 (003) -> 001"), U("007 (004) -> 004"), U("001 (003) -> 008")}));
    EXPECT_EQ(w->lstRule->currentRow(), 0);
    EXPECT_EQ(w->lblOrgTotalLength->text(), U("10"));
    EXPECT_EQ(w->lblDestTotalLength->text(), U("10"));
    // The labels show the numbers without padding, so the first rule 004003001 appears as 4, 3 and
    // 1.
    EXPECT_EQ(labels(), (QStringList{U("4"), U("3"), U("1"), U("已設定了 3 項轉換")}));
    EXPECT_FALSE(w->cmdRecover->isEnabled());
    EXPECT_TRUE(w->cmdDeleteRule->isEnabled());
    EXPECT_TRUE(dialogs.shown.isEmpty());

    // The labels must follow the selected rule; the third one is 001003008.
    w->lstRule->setCurrentRow(2);
    EXPECT_EQ(labels(), (QStringList{U("1"), U("3"), U("8"), U("已設定了 3 項轉換")}));
}

TEST_F(SettingWindow, AnEmptyFileIsSeededToo)
{
    // The window reads with seeding, so a file of zero bytes is treated like a missing one.
    writeFileBytes(datPath(), QByteArray());
    open();
    EXPECT_EQ(dat(), Sample);
    EXPECT_EQ(w->lstType->count(), 1);
}

TEST_F(SettingWindow, AddTypeAsksNameAndLengthsAndSelectsTheNewType)
{
    open();
    answers({U("薪資轉帳 "), U("200"), U("120")});
    click(w->cmdAddType);
    ASSERT_EQ(dialogs.shown.size(), 3);
    EXPECT_EQ(dialogs.shown[0].text, U("請輸入『轉換資料名稱』"));
    EXPECT_EQ(dialogs.shown[1].text, U("請輸入『來源檔案的資料長度』"));
    EXPECT_EQ(dialogs.shown[2].text, U("請輸入『目的檔案的資料長度』"));
    for (const auto& s : dialogs.shown) {
        EXPECT_EQ(s.title, U("資料格式轉換"));
        EXPECT_EQ(s.defaultText, QString());
    }
    // The blank typed after the name is kept, not trimmed, and the new type goes to the end of the
    // list.
    EXPECT_EQ(rows(w->lstType), (QStringList{U(" 010 010 測試一"), U(" 200 120 薪資轉帳 ")}));
    EXPECT_EQ(w->lstType->currentRow(), 1);
    EXPECT_EQ(w->lblOrgTotalLength->text(), U("200"));
    EXPECT_EQ(w->lblDestTotalLength->text(), U("120"));
    EXPECT_EQ(w->lstRule->count(), 0);
    // With no rule there is no selected row, so the three number labels are cleared and not left
    // with the values of the type shown before.
    EXPECT_EQ(labels(), (QStringList{QString(), QString(), QString(), U("尚未設定轉換")}));
    EXPECT_FALSE(w->cmdDeleteRule->isEnabled());
    EXPECT_EQ(dat(), Sample);   // nothing written before a save
}

TEST_F(SettingWindow, AddTypeRefusalsEndTheCommandAndAddNothing)
{
    struct Case {
        QList<std::optional<QString>> answers;
        QString message;
    };
    // Each list ends with the answer that is refused; those before it are valid and only lead to
    // that prompt. Each answer is therefore checked before the next question, not all at the end.
    const QList<Case> cases = {
        {{std::nullopt}, U("未輸入『轉換資料名稱』")},
        {{U("A\tB")}, U("『轉換資料名稱』不可以含有定位字元")},
        {{U("A"), U("")}, U("未輸入『來源檔案的資料長度』")},
        {{U("A"), U("十")}, U("『來源檔案的資料長度』輸入非數字")},
        {{U("A"), U("0")}, U("『來源檔案的資料長度』不可以小於零")},
        {{U("A"), U("1000")}, U("『來源檔案的資料長度』不可以大於999")},
        {{U("A"), U("10"), std::nullopt}, U("未輸入『目的檔案的資料長度』")},
        {{U("A"), U("10"), U("-1")}, U("『目的檔案的資料長度』不可以小於零")},
    };
    open();
    // One window serves all cases, so a type added by mistake in one of them would also show in
    // the counts of the next.
    for (const Case& c : cases) {
        // Clearing what was shown leaves messages() with the text of this command only.
        dialogs.clearShown();
        for (const auto& a : c.answers) dialogs.answerInput(a);
        click(w->cmdAddType);
        EXPECT_EQ(dialogs.messages(), QStringList{c.message});
        EXPECT_EQ(w->lstType->count(), 1) << c.message.toStdString();
        EXPECT_EQ(w->types().size(), 1);
    }
}

TEST_F(SettingWindow, AddRuleChecksEachAnswerAgainstTheSelectedType)
{
    struct Case {
        QList<std::optional<QString>> answers;
        QString message;
    };
    // The selected sample type has both lengths at 10. Four bytes from 8 would end at 11, and
    // three bytes to destination 9 would too. The destination goes by two names: 目的資料起始位置 when the
    // answer is missing or no number, 目的資料位置 when it is out of range.
    const QList<Case> cases = {
        {{std::nullopt}, U("未輸入『來源資料起始位置』")},
        {{U("x")}, U("『來源資料起始位置』輸入非數字")},
        {{U("11")}, U("『來源資料起始位置』超出範圍")},
        {{U("0")}, U("『來源資料起始位置』超出範圍")},
        {{U("8"), std::nullopt}, U("未輸入『資料長度』")},
        {{U("8"), U("4")}, U("『資料長度』超出範圍")},
        {{U("8"), U("0")}, U("『資料長度』超出範圍")},
        {{U("1"), U("3"), U("")}, U("未輸入『目的資料起始位置』")},
        {{U("1"), U("3"), U("1.5")}, U("『目的資料起始位置』輸入非數字")},
        {{U("1"), U("3"), U("9")}, U("『目的資料位置』超出範圍")},
    };
    open();
    for (const Case& c : cases) {
        dialogs.clearShown();
        for (const auto& a : c.answers) dialogs.answerInput(a);
        click(w->cmdAddRule);
        EXPECT_EQ(dialogs.messages(), QStringList{c.message});
        EXPECT_EQ(w->lstRule->count(), 3) << c.message.toStdString();
    }
    // None of the refused commands may leave a partial item behind, since the string is cut into
    // rules by position alone.
    EXPECT_EQ(w->types()[0].Rules, U("004003001007004004001003008"));

    // The limits themselves are accepted; the new row is selected.
    dialogs.clearShown();
    // One byte from 10 ends at 10 + 1 - 1 = 10, the last byte of the source.
    answers({U("10"), U("1"), U("8")});
    click(w->cmdAddRule);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(dialogs.shown[0].text, U("請輸入『來源資料起始位置』"));
    EXPECT_EQ(dialogs.shown[1].text, U("請輸入『資料長度』"));
    EXPECT_EQ(dialogs.shown[2].text, U("請輸入『目的資料起始位置』"));
    EXPECT_EQ(rows(w->lstRule).last(), U("010 (001) -> 008"));
    EXPECT_EQ(w->lstRule->currentRow(), 3);
    EXPECT_EQ(labels(), (QStringList{U("10"), U("1"), U("8"), U("已設定了 4 項轉換")}));
    // The new rule is appended as 010001008, so the earlier items keep their places.
    EXPECT_EQ(w->types()[0].Rules, U("004003001007004004001003008010001008"));
}

TEST_F(SettingWindow, DeleteRuleKeepsTheOthersInOrder)
{
    open();
    // The middle rule, 007004004, is removed, which shows that the string is cut at the selected
    // item and not at either end.
    w->lstRule->setCurrentRow(1);
    click(w->cmdDeleteRule);
    EXPECT_EQ(rows(w->lstRule), (QStringList{U("004 (003) -> 001"), U("001 (003) -> 008")}));
    EXPECT_EQ(w->types()[0].Rules, U("004003001001003008"));
    EXPECT_EQ(w->lstRule->currentRow(), 0);
    EXPECT_EQ(labels(), (QStringList{U("4"), U("3"), U("1"), U("已設定了 2 項轉換")}));

    // Nothing is selected by hand between these clicks: each deletion has to leave a rule selected
    // as long as one remains.
    click(w->cmdDeleteRule);
    click(w->cmdDeleteRule);
    EXPECT_EQ(w->types()[0].Rules, QString());
    EXPECT_EQ(labels(), (QStringList{QString(), QString(), QString(), U("尚未設定轉換")}));
    EXPECT_FALSE(w->cmdDeleteRule->isEnabled());
}

TEST_F(SettingWindow, DeleteMarksATypeAndRecoverClearsTheMark)
{
    open();
    // Deleting only sets the mark. The type keeps its row and stays selected, so that it can be
    // recovered until a save drops it.
    click(w->cmdDeleteType);
    EXPECT_EQ(rows(w->lstType), QStringList{U("X010 010 測試一")});
    EXPECT_EQ(w->lstType->currentRow(), 0);
    EXPECT_TRUE(w->cmdRecover->isEnabled());
    EXPECT_TRUE(w->cmdDeleteType->isEnabled());
    EXPECT_EQ(w->lstRule->count(), 3);   // its rules stay editable

    click(w->cmdRecover);
    EXPECT_EQ(rows(w->lstType), QStringList{U(" 010 010 測試一")});
    EXPECT_FALSE(w->cmdRecover->isEnabled());
}

TEST_F(SettingWindow, SaveNowDropsMarkedTypesAndReloads)
{
    // The second type has a blank rules line, which must be counted as its third line for the next
    // name to be found.
    writeFileBytes(datPath(), big5Lines({U("甲"), U("010020"), U("001010001"), U("乙"), U("005005"), U(""),
                                         U("丙"), U("003004"), U("001003001")}));
    open();
    selectType(1);
    click(w->cmdDeleteType);
    // The marked type still holds row 1, so the third type is still at row 2.
    selectType(2);
    // This type has the lengths 3 and 4, and the rule just fits both: two bytes from 2 end at 3,
    // and two bytes to 3 end at 4.
    answers({U("2"), U("2"), U("3")});
    click(w->cmdAddRule);
    click(w->cmdSaveConfig);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(dat(), big5Lines({U("甲"), U("010020"), U("001010001"), U("丙"), U("003004"), U("001003001002002003")}));
    // After saving, the list is filled again from the file: the marked row is gone and the
    // selection is back on the first type, whose rule is shown below.
    EXPECT_EQ(rows(w->lstType), (QStringList{U(" 010 020 甲"), U(" 003 004 丙")}));
    EXPECT_EQ(w->lstType->currentRow(), 0);
    EXPECT_EQ(rows(w->lstRule), QStringList{U("001 (010) -> 001")});
}

TEST_F(SettingWindow, SavingWithEveryTypeMarkedWritesAnEmptyFileAndTheReloadSeedsIt)
{
    open();
    answers({U("新"), U("5"), U("5")});
    click(w->cmdAddType);
    // The type just added is selected, so this click marks it without a call to selectType; the
    // sample has to be selected first.
    click(w->cmdDeleteType);
    selectType(0);
    click(w->cmdDeleteType);
    click(w->cmdSaveConfig);
    // The file was written empty; the reload found it so and seeded it.
    EXPECT_EQ(dat(), Sample);
    EXPECT_EQ(rows(w->lstType), QStringList{U(" 010 010 測試一")});
}

TEST_F(SettingWindow, SaveAndExitWritesAndCloses)
{
    open();
    answers({U("新"), U("5"), U("6")});
    click(w->cmdAddType);
    click(w->cmdSaveExit);
    EXPECT_FALSE(w->isVisible());
    // The new type follows the sample, with lengths 5 and 6 padded to 005006 and a blank line for
    // its missing rules.
    EXPECT_EQ(dat(), Sample + big5Lines({U("新"), U("005006"), U("")}));
}

TEST_F(SettingWindow, ExitWithoutSavingLeavesTheFileAndTheNextOpeningShowsIt)
{
    open();
    answers({U("新"), U("5"), U("6")});
    click(w->cmdAddType);
    selectType(0);
    // An added type and a removed rule are both pending, so the exit has two kinds of change to
    // discard.
    click(w->cmdDeleteRule);
    click(w->cmdExit);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(dat(), Sample);
    // The new window reads the file again, so the sample's three rules are back.
    open();
    EXPECT_EQ(rows(w->lstType), QStringList{U(" 010 010 測試一")});
    EXPECT_EQ(w->lstRule->count(), 3);
}

TEST_F(SettingWindow, AFileThatCannotBeReadIsNeverSavedOver)
{
    // A folder under the file's name makes the read fail although the name exists.
    ASSERT_TRUE(QDir(folder.path()).mkdir(U("TransFormat.dat")));
    open();
    ASSERT_EQ(dialogs.messages().size(), 1);
    // Only the start of the message is compared; the detail after the bracket is left open.
    EXPECT_TRUE(dialogs.messages()[0].startsWith(U("TransFormat.dat檔案讀取錯誤(")));
    EXPECT_EQ(w->lstType->count(), 0);
    EXPECT_FALSE(w->cmdAddRule->isEnabled());
    EXPECT_FALSE(w->cmdDeleteType->isEnabled());

    answers({U("新"), U("5"), U("6")});
    // Adding a type still works after the failed read. It gives the window something to save, so
    // the refusal below comes from the failed read and not from an empty list.
    click(w->cmdAddType);
    dialogs.clearShown();
    click(w->cmdSaveExit);
    EXPECT_EQ(dialogs.messages(), QStringList{U("TransFormat.dat檔案讀取錯誤，未存檔！")});
    EXPECT_TRUE(w->isVisible());   // the save did not complete
    EXPECT_TRUE(QFileInfo(datPath()).isDir());
}

TEST_F(SettingWindow, ATypeTheFileCannotHoldKeepsTheWindowOpenUntilItIsMarked)
{
    // A hand-edited file: the second type's lengths are not numbers.
    const QByteArray file = Sample + big5Lines({U("壞"), U("0x0010"), U("")});
    writeFileBytes(datPath(), file);
    open();
    EXPECT_EQ(rows(w->lstType).last(), U(" 000 010 壞"));
    click(w->cmdSaveExit);
    EXPECT_EQ(dialogs.messages(),
              QStringList{U("第2個轉換類型「壞」的『來源檔案的資料長度』為0，不在1到999之間，未存檔！")});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(dat(), file);

    // A marked type is neither checked nor written, so marking the bad one lets the same save
    // succeed with the sample alone.
    selectType(1);
    click(w->cmdDeleteType);
    click(w->cmdSaveExit);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(dat(), Sample);
}

TEST_F(SettingWindow, ASaveOverTypesAnotherCopySavedMeanwhileIsRefused)
{
    open();
    const QByteArray theirs = big5Lines({U("他"), U("005005"), U("")});
    // This must come after open(): the window has then loaded the sample, and the file no longer
    // matches what it read.
    writeFileBytes(datPath(), theirs);
    answers({U("新"), U("5"), U("6")});
    click(w->cmdAddType);
    click(w->cmdSaveExit);
    EXPECT_EQ(dialogs.messages(), QStringList{StaleStoreText()});
    // The window stays open with the unsaved type still in it, and the other copy's types stay on
    // disk.
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(dat(), theirs);
}
