/*
 * Drives the modal dialogs that QtDialogs opens and checks both what they show and what the calls
 * return. Such a call blocks until its dialog closes, so a test first puts an OnModal on the
 * stack; its timer fires inside the dialog's own event loop, inspects the dialog and answers it.
 * Only then does the call return and the rest of the test run. A cancelled input, file or print
 * dialog is expected as an empty optional, a cancelled message box as MsgResult::Cancel. The
 * conversion of filter strings is checked without opening a dialog.
 */
#include "platform/ui/QtDialogs.h"

#include "support/TestEnv.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Acts once on the first modal dialog of type T that comes up while it lives.
template <class T>
class OnModal {
public:
    explicit OnModal(std::function<void(T*)> act) : act_(std::move(act))
    {
        // The dialog does not exist yet when this object is made, so it is looked for every 5 ms.
        // Nothing fires until the blocking call that follows runs its event loop, which is why the
        // object has to be constructed before that call.
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // A tick that finds no modal widget, one of another type, or one not yet shown does
            // nothing, and the next tick looks again.
            if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
                dialog && dialog->isVisible()) {
                // Stopped before act_ runs, so that an act which runs the event loop itself cannot
                // be entered a second time.
                timer_.stop();
                ++times;
                act_(dialog);
            }
        });
        timer_.start();
    }
    // Stays 0 or becomes 1, as the timer is not started again. Tests read it to prove that a
    // dialog did come up, or that none did.
    int times = 0;

private:
    std::function<void(T*)> act_;
    // The connection ends when the timer is destroyed with this object, so the lambda cannot run
    // on a `this` that is gone.
    QTimer timer_;
};
} // namespace

TEST(QtDialogs, MessageBoxShowsButtonsIconTitleAndDefault)
{
    QtDialogs dialogs;
    {
        OnModal<QMessageBox> answer([](QMessageBox* box) {
            // The call passes an empty title, which has to come out as the default one.
            EXPECT_EQ(box->windowTitle(), defaultDialogTitle());
            EXPECT_EQ(box->text(), QStringLiteral("您的資料已經變更，是否要存檔？"));
            EXPECT_EQ(box->icon(), QMessageBox::Question);
            EXPECT_EQ(box->standardButtons(),
                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
            // Return is sent to the box, not to a button, so the answer No shows that the default
            // button is the one that gets pressed.
            QTest::keyClick(box, Qt::Key_Return);
        });
        EXPECT_EQ(dialogs.messageBox(QStringLiteral("您的資料已經變更，是否要存檔？"),
                                     MsgButtons::YesNoCancel, MsgIcon::Question, QString(),
                                     MsgResult::No),
                  MsgResult::No);
        // Guards against a call that returns No without having shown anything.
        EXPECT_EQ(answer.times, 1);
    }
    {
        OnModal<QMessageBox> answer([](QMessageBox* box) {
            EXPECT_EQ(box->windowTitle(), QStringLiteral("File exist"));
            EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
            // The default is No here, so a result of Yes can only come from this click.
            box->button(QMessageBox::Yes)->click();
        });
        EXPECT_EQ(dialogs.messageBox(QStringLiteral("x"), MsgButtons::YesNo, MsgIcon::None,
                                     QStringLiteral("File exist"), MsgResult::No),
                  MsgResult::Yes);
    }
    {
        OnModal<QMessageBox> answer([](QMessageBox* box) {
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            // CR LF and a lone CR each become one line feed, and as plain text the <b> in the path
            // stays visible instead of turning into markup.
            EXPECT_EQ(box->text(), QStringLiteral("/tmp/a<b>.txt\n檔案已經存在，是否要覆寫？\n"));
            box->button(QMessageBox::Ok)->click();
        });
        EXPECT_EQ(dialogs.messageBox(QStringLiteral("/tmp/a<b>.txt\r\n檔案已經存在，是否要覆寫？\r"),
                                     MsgButtons::OK, MsgIcon::Warning, QString(), MsgResult::OK),
                  MsgResult::OK);
    }
    {
        // Escape gives the answer that closes without acting.
        OnModal<QMessageBox> answer([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
        // Retry is the default, so Cancel can only have come from the Escape key.
        EXPECT_EQ(dialogs.messageBox(QStringLiteral("x"), MsgButtons::RetryCancel,
                                     MsgIcon::Critical, QString(), MsgResult::Retry),
                  MsgResult::Cancel);
    }
}

TEST(QtDialogs, InputBoxGivesTextEmptyTextOrNothing)
{
    QtDialogs dialogs;
    // Asks the same question, with 00 proposed, once for each act. The watcher lives until the
    // lambda returns, so it serves one inputBox() call only.
    auto ask = [&](std::function<void(QInputDialog*)> act) {
        OnModal<QInputDialog> answer(std::move(act));
        return dialogs.inputBox(QStringLiteral("請輸入檢查碼權數"), QString(), QStringLiteral("00"));
    };

    auto typed = ask([](QInputDialog* box) {
        EXPECT_EQ(box->labelText(), QStringLiteral("請輸入檢查碼權數"));
        EXPECT_EQ(box->windowTitle(), defaultDialogTitle());
        auto* edit = box->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), QStringLiteral("00"));
        // Selecting the proposed 00 makes the typing replace it; the result is 37 with nothing
        // left of the proposal.
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("37"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_EQ(typed, std::optional<QString>(QStringLiteral("37")));

    auto empty = ask([](QInputDialog* box) {
        box->findChild<QLineEdit*>()->clear();
        box->accept();
    });
    // An empty text that was accepted is still an answer: the optional holds an empty string,
    // which a caller can tell from the missing value of a cancel.
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->isEmpty());

    auto cancelled = ask([](QInputDialog* box) { box->reject(); });
    EXPECT_FALSE(cancelled.has_value());
}

// The filter is a flat row of texts and patterns split at |. The expected values fix the rules:
// patterns parted by ; are joined by one blank, so "*.txt ; *.dat" gives (*.txt *.dat); *.*
// becomes *, which also matches names without a dot; a text keeps its own blanks; a text with no
// pattern after it gets *.
TEST(QtDialogs, FilterPairsBecomeQtNameFilters)
{
    struct Case { const char* filter; QStringList expected; };
    const Case cases[] = {
        {"", {}},
        {"整批借貸媒體檔(obtdta.txt)|obtdta.txt|所有檔案|*.*",
         {QStringLiteral("整批借貸媒體檔(obtdta.txt) (obtdta.txt)"), QStringLiteral("所有檔案 (*)")}},
        {"Excel 檔案|*.xls;*.XLS| 文字檔 |*.txt ; *.dat",
         {QStringLiteral("Excel 檔案 (*.xls *.XLS)"), QStringLiteral(" 文字檔  (*.txt *.dat)")}},
        {"只有文字", {QStringLiteral("只有文字 (*)")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QtDialogs::nameFilters(QString::fromUtf8(c.filter)), c.expected) << c.filter;
}

TEST(QtDialogs, SaveDialogProposesAndNeverAsksAboutOverwriting)
{
    QTemporaryDir dir;
    const QString existing = QDir(dir.path()).filePath(QStringLiteral("obtdta.txt"));
    // The file has to be there before the dialog opens, otherwise accepting its name could raise
    // no overwrite question and the count of 0 at the end would prove nothing.
    writeFileBytes(existing, "x");

    QtDialogs dialogs;
    FileDialogRequest request;
    request.title = QStringLiteral("儲存檔案");
    request.filter = QStringLiteral("文字檔|*.txt|整批借貸媒體檔(obtdta.txt)|obtdta.txt|所有檔案|*.*");
    // Counts from 1: 2 means the second pair, which is entry 1 of nameFilters() below.
    request.filterIndex = 2;
    request.initialDir = dir.path();
    request.fileName = QStringLiteral("obtdta.txt");

    // Watches beside the file dialog's own watcher, each for its own type. Should a question come
    // up after all, it is rejected and counted, so the test fails instead of hanging.
    OnModal<QMessageBox> overwriteQuestion([](QMessageBox* box) { box->reject(); });
    OnModal<QFileDialog> answer([&](QFileDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("儲存檔案"));
        EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_TRUE(d->testOption(QFileDialog::DontConfirmOverwrite));
        // The texts are shown alone; the globs still filter.
        EXPECT_EQ(d->selectedNameFilter(), QStringLiteral("整批借貸媒體檔(obtdta.txt)"));
        EXPECT_EQ(d->nameFilters().value(1), QStringLiteral("整批借貸媒體檔(obtdta.txt) (obtdta.txt)"));
        // Canonical paths are compared because the temporary folder may be reached through a
        // symbolic link.
        EXPECT_EQ(QDir(d->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
        // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so
        // QFileDialog's own version still runs.
        static_cast<QDialog*>(d)->accept();
    });
    const auto chosen = dialogs.saveFileName(request);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(QFileInfo(*chosen).canonicalFilePath(), QFileInfo(existing).canonicalFilePath());
    EXPECT_EQ(overwriteQuestion.times, 0);
}

TEST(QtDialogs, OpenDialogCancelGivesNothing)
{
    QtDialogs dialogs;
    FileDialogRequest request;
    request.filter = QStringLiteral("所有檔案|*.*");
    request.filterIndex = 9;   // out of range: the first filter
    OnModal<QFileDialog> answer([](QFileDialog* d) {
        EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(d->fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(d->selectedNameFilter(), QStringLiteral("所有檔案"));
        d->reject();
    });
    EXPECT_FALSE(dialogs.openFileName(request).has_value());
    EXPECT_EQ(answer.times, 1);
}

TEST(QtDialogs, PrintDialogGivesTheChoiceOrNothing)
{
    QtDialogs dialogs;
    {
        OnModal<QPrintDialog> answer([](QPrintDialog* d) { d->reject(); });
        EXPECT_FALSE(dialogs.printDialog().has_value());
    }
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("listing.pdf"));
    OnModal<QPrintDialog> answer([&](QPrintDialog* d) {
        // What the user picks in the dialog ends up on its printer.
        d->printer()->setOutputFileName(file);
        d->printer()->setCopyCount(2);
        d->printer()->setPageSize(QPageSize(QPageSize::A5));
        d->printer()->setPageOrientation(QPageLayout::Landscape);
        d->done(QDialog::Accepted);
    });
    const auto choice = dialogs.printDialog();
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->outputFile, file);
    EXPECT_EQ(choice->copies, 2);
    // The size comes back in points. isEquivalentTo() compares the size alone, whatever name the
    // page size carries.
    EXPECT_TRUE(QPageSize(choice->paperSize, QPageSize::Point).isEquivalentTo(QPageSize(QPageSize::A5)));
    EXPECT_EQ(choice->orientation, PrinterChoice::Orientation::Landscape);
    // A new file: nobody was asked about replacing anything.
    EXPECT_FALSE(choice->replaceAgreed);
}

TEST(QtDialogs, PrintDialogOverAFileThatExistsHasAskedAlready)
{
    // Qt's own print dialog closes on a file that exists only after its
    // question was answered Yes: the printer need not ask again.
    QtDialogs dialogs;
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("listing.pdf"));
    // The file being there before the dialog is accepted is what sets this case apart from the one
    // above, where replaceAgreed stays false.
    writeFileBytes(file, "earlier");
    OnModal<QPrintDialog> answer([&](QPrintDialog* d) {
        d->printer()->setOutputFileName(file);
        d->done(QDialog::Accepted);
    });
    const auto choice = dialogs.printDialog();
    ASSERT_TRUE(choice.has_value());
    EXPECT_TRUE(choice->replaceAgreed);
}
