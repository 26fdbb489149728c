/*
 * Drives three windows of the shell: the version list, the prompt for a transaction date and the
 * manual viewer. The first and last are opened from a menu item of a real MDIForm1, while the date
 * prompt is built directly by runPrompt. Modal dialogs do not block here: RecordingModalRunner
 * installs a handler that calls the test's `work` function inside the modal call and then returns
 * the dialog's result, so the runner must exist before a dialog is shown. Message boxes are
 * captured by ScriptedDialogs, which lets a test check their texts and also that none appeared.
 */
#include "common/ui/frmInputDate.h"
#include "shell/ui/MDIForm1.h"
#include "platform/ui/KeyBehavior.h"
#include "shell/ui/frmNavigate.h"
#include "shell/ui/frmVersion.h"

#include "ShellTestSupport.h"
#include "common/GlobalVar.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfView>
#include <QPdfWriter>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }
}

// ---- version window ----------------------------------------------------------

TEST(frmVersion, ListsTheWholeHistoryNewestFirst)
{
    // Each line is either an entry (a ten-character date, " - " and text) or a continuation
    // indented by 13 spaces, the width of that date and separator. The 68 entries and 31
    // continuations counted below make up the 99 lines.
    const QStringList lines = frmVersion::HistoryLines();
    ASSERT_EQ(lines.size(), 99);
    const QString indent(13, QLatin1Char(' '));
    int entries = 0;
    int continuations = 0;
    // Dates are fixed-width year/month/day, so comparing them as strings gives time order. This
    // start value sorts after any real date, which lets the first entry pass; equal neighbours
    // pass too, as 1999/10/20 occurs twice.
    QString previousDate = QStringLiteral("9999/99/99");
    for (const QString& line : lines) {
        EXPECT_LE(line.length(), 53) << line.toStdString();
        if (line.startsWith(indent)) {
            ++continuations;
            EXPECT_NE(line.at(13), QLatin1Char(' '));
            continue;
        }
        ++entries;
        ASSERT_EQ(line.mid(10, 3), QStringLiteral(" - ")) << line.toStdString();
        const QString date = line.left(10);
        EXPECT_LE(date, previousDate) << line.toStdString();
        previousDate = date;
    }
    EXPECT_EQ(entries, 68);
    EXPECT_EQ(continuations, 31);

    EXPECT_EQ(lines.first(), U("2015/02/16 - 增加匯出匯款分類693之細分類 "));
    EXPECT_EQ(lines.last(), U("1999/04/29 - 修正整批借貸列印報表時，處理日期為列印日期的錯誤。"));
    // The ASSERT inside this lambda returns from the lambda only, so a missing line fails the test
    // but the later checks still run. value() yields an empty string past the end, where at()
    // would be out of range.
    const auto follows = [&](const char* first, const char* next) {
        const int at = lines.indexOf(U(first));
        ASSERT_GE(at, 0) << first;
        EXPECT_EQ(lines.value(at + 1), U(next));
    };
    follows("2014/10/23 - 修改借貸別增加『C貸(入帳)』與幣別增加『人民幣』、項目名 ",
            "             稱錯置、建檔列印頁碼與收款人e-mail問題");
    follows("2009/04/24 - 新增媒體製作『新版整批借貸媒體資料』功能。",
            "             新增媒體製作『新版國內匯款媒體資料』功能。");
    for (const char* quoted : {"2014/01/01 - 新增『整批借貸授權媒體資料』、『整批借貸授權扣款媒體資料』功能。 ",
                               "2010/04/07 - 匯款限額原兩千萬改為新臺幣五千萬元。",
                               "2010/02/05 - 刪除舊版整批借貸及國內匯款功能。",
                               "2006/09/13 - 新增ZELTO專區功能。"})
        EXPECT_TRUE(lines.contains(U(quoted))) << quoted;

    // Continuation counts per entry date, in list order.
    QStringList shape;
    // Entries are pushed as date+0, and every continuation rewrites the last one with its count
    // raised by one: 2009/10/01+0 becomes 2009/10/01+1. The first line must be an entry, since
    // last() needs a non-empty list.
    for (const QString& line : lines) {
        if (line.startsWith(indent))
            shape.last() = shape.last().section(QLatin1Char('+'), 0, 0) + QLatin1Char('+')
                + QString::number(shape.last().section(QLatin1Char('+'), 1).toInt() + 1);
        else
            shape << line.left(10) + QStringLiteral("+0");
    }
    const QStringList expected = QStringLiteral(
        "2015/02/16+0 2015/02/02+1 2015/01/16+0 2014/12/23+1 2014/11/12+0 2014/10/23+1 "
        "2014/01/01+0 2012/06/20+0 2011/02/18+0 2010/08/24+0 2010/07/15+0 2010/04/07+0 "
        "2010/02/05+0 2009/11/06+0 2009/10/01+1 2009/07/21+0 2009/04/24+1 2009/02/06+0 "
        "2008/04/01+0 2008/03/12+0 2008/02/22+6 2007/09/21+0 2007/08/21+0 2007/04/13+0 "
        "2007/03/08+0 2007/02/02+0 2007/01/18+0 2007/01/08+1 2006/11/21+2 2006/10/31+4 "
        "2006/10/17+0 2006/09/13+0 2006/05/15+0 2006/04/14+0 2006/03/17+0 2005/11/24+1 "
        "2005/09/30+0 2005/09/15+0 2005/05/27+0 2005/04/21+0 2002/07/22+4 2002/03/04+0 "
        "2002/02/26+0 2001/12/25+0 2001/01/02+2 2000/09/21+0 2000/08/21+0 2000/05/18+0 "
        "2000/05/18+1 2000/05/08+2 2000/04/18+0 1999/10/20+1 1999/10/20+1 1999/10/19+0 "
        "1999/09/30+0 1999/07/30+0 1999/07/20+0 1999/07/13+0 1999/07/12+1 1999/07/08+0 "
        "1999/07/07+0 1999/07/06+0 1999/07/06+0 1999/07/05+0 1999/05/27+0 1999/04/29+0 "
        "1999/04/29+0 1999/04/29+0").split(QLatin1Char(' '));
    EXPECT_EQ(shape, expected);
}

TEST(frmVersion, EachShowingFromTheMenuLoadsTheListOnce)
{
    ScriptedDialogs dialogs;
    RecordingModalRunner modal;
    QList<int> counts;
    // Runs once per showing, in place of the dialog's own event loop. The runner only calls this
    // function, so the dialog has to be shown here for the isVisible() check after the click to
    // prove that the button closed it.
    modal.work = [&counts](QDialog& d) {
        auto* list = d.findChild<QListWidget*>(QStringLiteral("List1"));
        // -1 tells a missing list apart from an empty one.
        counts << (list ? list->count() : -1);
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("Label1"))->text(), U("Korvane銀行工具程式"));
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("Label2"))->text(), U("版本日期：2015 / 02 / 16"));
        EXPECT_EQ(d.windowTitle(), U("版本"));
        EXPECT_TRUE(d.isModal());
        auto* ok = d.findChild<QPushButton*>(QStringLiteral("cmdOK"));
        EXPECT_EQ(ok->text(), U("確 定"));
        d.show();
        ok->click();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), QDialog::Accepted);
    };
    MDIForm1 w;
    w.menuItem(QStringLiteral("mnuVersion"))->trigger();
    w.menuItem(QStringLiteral("mnuVersion"))->trigger();
    // A list filled again without being cleared would give 198 at the second showing.
    EXPECT_EQ(counts, (QList<int>{99, 99}));
}

// ---- date prompt -------------------------------------------------------------

namespace {
// Opens the prompt the way the smart remittance editors do and lets `work`
// act in it; returns the callers' enabled states afterwards.
struct PromptRun {
    QString date;
    bool srmEnabled = false;
    bool fsrmEnabled = false;
};

// Registers probe windows under two editor names, disables both and runs the prompt with the given
// caller type, so the probes show which one the prompt enabled again. `work` has to leave the
// prompt closed, or the visibility check after ShowModal fails.
PromptRun runPrompt(const QString& type, std::function<void(frmInputDate&)> work,
                    ScriptedDialogs& dialogs)
{
    (void)dialogs;
    RecordingModalRunner modal;
    // `work` can be held by reference because the modal call ends before this function returns.
    // The cast relies on frmInputDate being the only dialog run here.
    modal.work = [&work](QDialog& d) {
        d.show();
        work(static_cast<frmInputDate&>(d));
    };
    MDIForm1 w;
    auto& srm = w.registerWindow<ProbeWindow>(QStringLiteral("frmDaxSRMEdit"));
    auto& fsrm = w.registerWindow<ProbeWindow>(QStringLiteral("frmDaxFSRMEdit"));
    srm.show()->setEnabled(false);
    fsrm.show()->setEnabled(false);

    // The prompt has the main window as parent but lives on the stack. Declared after w, it is
    // destroyed first and detaches itself, so the parent never deletes it.
    frmInputDate prompt(&w);
    prompt.m_Type = type;
    ShowModal(prompt);
    EXPECT_FALSE(prompt.isVisible());
    return {prompt.date(), srm.loaded()->isEnabled(), fsrm.loaded()->isEnabled()};
}

// Sets the text without key events, so key handling in the box is bypassed and the check behind 確定
// judges the raw text.
void typeAndConfirm(frmInputDate& d, const QString& text)
{
    d.findChild<QLineEdit*>(QStringLiteral("txtTxDate"))->setText(text);
    d.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
}
} // namespace

TEST(frmInputDate, AcceptsAValidDateAsTyped)
{
    ScriptedDialogs dialogs;
    const PromptRun run = runPrompt(QStringLiteral("SRM"), [](frmInputDate& d) {
        EXPECT_EQ(d.windowTitle(), U("輸入日期"));
        EXPECT_EQ(KeyBehavior::typingLimit(d.txtTxDate), 8);
        typeAndConfirm(d, QStringLiteral("20150216"));
    }, dialogs);
    EXPECT_EQ(run.date, QStringLiteral("20150216"));
    EXPECT_TRUE(run.srmEnabled);
    EXPECT_FALSE(run.fsrmEnabled);
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST(frmInputDate, RefusesWhatIsNotADateAndStaysOpen)
{
    ScriptedDialogs dialogs;
    const PromptRun run = runPrompt(QStringLiteral("FSRM"), [](frmInputDate& d) {
        // In turn: seven digits, month 13, 30 February, a letter in the last place, and full-width
        // digits, which are digits in Unicode but not in ASCII. Each must leave the prompt open
        // with no date; 20240229 then passes because 2024 is a leap year.
        for (const char* bad : {"2015216", "20151301", "20150230", "2015021a", "２０１５０２１６"}) {
            typeAndConfirm(d, QLatin1String(bad).isEmpty() ? QString() : QString::fromUtf8(bad));
            EXPECT_TRUE(d.isVisible()) << bad;
            EXPECT_TRUE(d.date().isEmpty()) << bad;
        }
        typeAndConfirm(d, QStringLiteral("20240229"));
    }, dialogs);
    const QString message = U("交易日期格式(YYYYMMDD)輸入錯誤!!");
    EXPECT_EQ(dialogs.messages(), QStringList(5, message));
    EXPECT_EQ(run.date, QStringLiteral("20240229"));
    EXPECT_FALSE(run.srmEnabled);
    EXPECT_TRUE(run.fsrmEnabled);
}

TEST(frmInputDate, ExitAndCloseBoxReturnNoDate)
{
    ScriptedDialogs dialogs;
    PromptRun run = runPrompt(QStringLiteral("SRM"), [](frmInputDate& d) {
        // A valid date is entered first, so the empty result shows that 結束 discards it. The
        // calling editor must still be enabled again, or it would stay unusable.
        d.txtTxDate->setText(QStringLiteral("20150216"));
        d.findChild<QPushButton*>(QStringLiteral("cmdExit"))->click();
    }, dialogs);
    EXPECT_TRUE(run.date.isEmpty());
    EXPECT_TRUE(run.srmEnabled);

    run = runPrompt(QStringLiteral("SRM"), [](frmInputDate& d) {
        d.txtTxDate->setText(QStringLiteral("20150216"));
        d.close();  // the close box
    }, dialogs);
    EXPECT_TRUE(run.date.isEmpty());
    EXPECT_TRUE(run.srmEnabled);
    EXPECT_FALSE(run.fsrmEnabled);

    // Any other caller type enables nothing; the comparison is exact.
    run = runPrompt(QStringLiteral("srm"), [](frmInputDate& d) { d.close(); }, dialogs);
    EXPECT_FALSE(run.srmEnabled);
    EXPECT_FALSE(run.fsrmEnabled);
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

// Enter answers as the control it is pressed on: in the box and on 確定 it
// is 確定 (a wrong date is refused there too), on 結束 it is 結束.
TEST(frmInputDate, EnterAnswersAsTheControlItIsPressedOn)
{
    // One row per key press: the focused control, the text in the date box and the outcome. The
    // seven-digit row is refused once and then closed by the test, so its date is empty.
    struct Case {
        const char* on;
        const char* typed;
        const char* date;      // what the prompt hands back
        int refusals;
    };
    for (const Case c : {Case{"txtTxDate", "20150216", "20150216", 0},
                         Case{"txtTxDate", "2015021", "", 1},
                         Case{"cmdOK", "20150216", "20150216", 0},
                         Case{"cmdExit", "20150216", "", 0}}) {
        ScriptedDialogs dialogs;
        const PromptRun run = runPrompt(QStringLiteral("SRM"), [&c](frmInputDate& d) {
            QApplication::setActiveWindow(&d);
            d.txtTxDate->setText(QString::fromLatin1(c.typed));
            auto* on = d.findChild<QWidget*>(QString::fromLatin1(c.on));
            on->setFocus();
            QTest::keyClick(on, Qt::Key_Return);
            // Still open means the date was refused, and the focus must be back in the date box.
            // Closing here satisfies runPrompt, which expects a closed prompt.
            if (d.isVisible()) {
                EXPECT_EQ(QApplication::focusWidget(), d.txtTxDate) << c.on << " " << c.typed;
                d.close();
            }
        }, dialogs);
        EXPECT_EQ(run.date, QString::fromLatin1(c.date)) << c.on << " " << c.typed;
        EXPECT_EQ(dialogs.messages().size(), c.refusals) << c.on << " " << c.typed;
    }
}

// ---- manual viewer -------------------------------------------------------------

namespace {
// Makes a one-page PDF. The painter is declared after the writer and so destroyed first, which
// ends the painting and completes the page while the writer still exists.
void writeSamplePdf(const QString& path)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    painter.drawText(QPointF(100, 100), QStringLiteral("manual"));
}
} // namespace

TEST(frmNavigate, ShowsTheManualOnceBroughtToTheFront)
{
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    writeSamplePdf(folder.file(QStringLiteral("GuideLine.pdf")));
    MDIForm1 w;
    w.show();
    auto* slot = w.windowSlot(QStringLiteral("frmNavigate"));
    ASSERT_NE(slot, nullptr);
    w.menuItem(QStringLiteral("mnuNavigate"))->trigger();
    auto* viewer = qobject_cast<frmNavigate*>(slot->loaded());
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isWindow());
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->windowTitle(), U("操作手冊"));
    ASSERT_NE(viewer->wb->document(), nullptr);
    EXPECT_EQ(viewer->wb->document()->pageCount(), 1);
    // The main window still takes input beside it.
    EXPECT_TRUE(w.isEnabled());

    w.menuItem(QStringLiteral("mnuNavigate"))->trigger();
    EXPECT_EQ(slot->loaded(), viewer);
    EXPECT_TRUE(dialogs.shown.isEmpty());

    // The viewer fills the window less 500 twips high and 100 wide.
    viewer->resize(1000, 800);
    // Sending the event directly runs the sizing at once and does not depend on the desktop really
    // activating the window.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(viewer, &activate);
    // A twip is 1/1440 inch. At 96 dpi the margins are 100 * 96 / 1440 = 6 and 500 * 96 / 1440 =
    // 33 pixels after integer division; multiplying first matters, as 100 / 1440 alone would be 0.
    // The horizontal dpi serves for both directions.
    const int dpi = viewer->logicalDpiX();
    EXPECT_EQ(viewer->wb->width(), viewer->frameGeometry().width() - 100 * dpi / 1440);
    EXPECT_EQ(viewer->wb->height(), viewer->frameGeometry().height() - 500 * dpi / 1440);
}

TEST(frmNavigate, MissingManualGivesTheMessage)
{
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    MDIForm1 w;
    w.menuItem(QStringLiteral("mnuNavigate"))->trigger();
    EXPECT_EQ(dialogs.messages(), QStringList{U("操作手冊開啟錯誤!!")});
    // The window stays open, without the manual.
    ASSERT_NE(w.windowSlot(QStringLiteral("frmNavigate"))->loaded(), nullptr);
    EXPECT_TRUE(w.windowSlot(QStringLiteral("frmNavigate"))->loaded()->isVisible());
}

TEST(frmNavigate, ShippedManualIsChineseText)
{
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/GuideLine.pdf"),
                            folder.file(QStringLiteral("GuideLine.pdf"))));
    MDIForm1 w;
    w.menuItem(QStringLiteral("mnuNavigate"))->trigger();
    auto* viewer = qobject_cast<frmNavigate*>(w.windowSlot(QStringLiteral("frmNavigate"))->loaded());
    ASSERT_NE(viewer, nullptr);
    QPdfDocument* manual = viewer->wb->document();
    ASSERT_NE(manual, nullptr);
    EXPECT_GE(manual->pageCount(), 2);
    // Page indexes start at 0. Finding the words needs real text in the PDF: pages made of scanned
    // pictures would give none.
    const QString firstPage = manual->getAllText(0).text();
    EXPECT_TRUE(firstPage.contains(U("操作手冊"))) << firstPage.left(200).toStdString();
    EXPECT_TRUE(firstPage.contains(U("啟動程式")));
    EXPECT_TRUE(dialogs.shown.isEmpty());
}
