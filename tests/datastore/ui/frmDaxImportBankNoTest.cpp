/*
 * Drives the bank list import window through button clicks and a menu item, with its HTTP client
 * replaced by a fake that records requests. A test queues an answer for the question box, clicks,
 * and later hands a response to the recorded callback, so each outcome runs without a network.
 * Results are read from BankCode.dat in a temporary folder, the progress label, the recorded
 * dialogs and g_strDownloadState, which is N while waiting, Y after success and G after a failed
 * or abandoned download.
 */
#include "datastore/ui/frmDaxImportBankNo.h"

#include "common/BankList.h"
#include "common/GlobalVar.h"
#include "platform/Big5Text.h"
#include "shell/ui/MDIForm1.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }
QByteArray big5(const char* utf8) { return Big5::encode(U(utf8)); }

// The requests the window made; the test answers them when it likes.
struct FakeNetwork {
    // The flag is shared with the client that made the request, so it can still be read here after
    // that client is destroyed.
    struct Pending {
        QUrl url;
        HttpClient::Done done;
        std::shared_ptr<bool> alive;
    };
    QList<Pending> requests;

    // Answers the latest request, unless its client was let go.
    void answer(const HttpResponse& response)
    {
        ASSERT_FALSE(requests.isEmpty());
        // A copy keeps the callback valid even if running it adds to or clears the list.
        Pending p = requests.last();
        if (*p.alive)
            p.done(response);
    }
};

class FakeClient : public HttpClient {
public:
    explicit FakeClient(FakeNetwork& net) : net_(net) {}
    ~FakeClient() override { *alive_ = false; }
    // Returns without calling back, so the window stays in its waiting state until the test calls
    // answer.
    void get(const QUrl& url, Done done) override { net_.requests.append({url, std::move(done), alive_}); }

private:
    FakeNetwork& net_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Builds a response that did arrive, whatever its status; the window has to judge the status and
// the body itself.
HttpResponse reply(int status, const QByteArray& body)
{
    HttpResponse r;
    r.received = true;
    r.status = status;
    r.body = body;
    return r;
}

const QString kQuestion = U("是否由Korvane企業銀行網站download ?");
const QString kFailure = U("網路連線有問題，請選擇非由企業網路download的方式匯入資料");
const QString kSuccess = U("資料更新成功，重新啟動應用程式即可生效");

class ImportBankNoTest : public ::testing::Test {
protected:
    // The factory is set before the window is built, so that the window gets the fake. The state
    // starts as "?", a value outside N, Y and G, so a test can tell that it was left alone.
    void SetUp() override
    {
        frmDaxImportBankNo::setClientFactory([this] { return std::make_unique<FakeClient>(net); });
        writeFileBytes(folder.file(u"BankCode.dat"_s), old);
        g_strDownloadState = u"?"_s;
        form = std::make_unique<frmDaxImportBankNo>();
        form->show();
    }
    // The factory is static and its lambda holds this fixture's address, so it must be cleared
    // before the fixture goes away.
    void TearDown() override { frmDaxImportBankNo::setClientFactory({}); }

    QByteArray bankCode() const { return readFileBytes(folder.file(u"BankCode.dat"_s)); }
    QString label() const { return form->lbProgress->text(); }

    // Clicks the button and answers the question.
    void startDownload()
    {
        // The answer is queued first because the click runs the handler, question box included,
        // before it returns.
        dialogs.answer(MsgResult::Yes);
        QTest::mouseClick(form->cmdQentaInputSys, Qt::LeftButton);
        ASSERT_EQ(net.requests.size(), 1);
    }

    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    FakeNetwork net;
    // Declared last so it is destroyed first, while the network, dialogs and folder it works with
    // still exist.
    std::unique_ptr<frmDaxImportBankNo> form;
    const QByteArray old = big5("0040037舊的清單\r\n");
    // The last line has no line end: the download must be stored byte for byte and still be read
    // as two lines.
    const QByteArray fresh = big5("0040037臺灣銀行營業部\r\n9900018Korvane總行營業部");
};

TEST_F(ImportBankNoTest, NoSendsNoRequest)
{
    EXPECT_EQ(form->windowTitle(), U("金融機構代號資料匯入"));
    EXPECT_EQ(form->cmdQentaInputSys->text(), U("Korvane匯入系統"));
    EXPECT_EQ(form->cmdExit->text(), U("結束"));
    EXPECT_FALSE(form->lbProgress->isVisible());
    dialogs.answer(MsgResult::No);
    QTest::mouseClick(form->cmdQentaInputSys, Qt::LeftButton);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, kQuestion);
    EXPECT_EQ(dialogs.shown[0].buttons, MsgButtons::YesNo);
    EXPECT_TRUE(net.requests.isEmpty());
    EXPECT_FALSE(form->lbProgress->isVisible());
    EXPECT_TRUE(form->cmdQentaInputSys->isEnabled());
    EXPECT_EQ(g_strDownloadState, u"?"_s);
}

TEST_F(ImportBankNoTest, YesCountsTheWaitThenReplacesTheListAndRestsTheButton)
{
    startDownload();
    EXPECT_EQ(net.requests[0].url.path(), u"/ebank/RemitBankID_DownLoad.asp"_s);
    EXPECT_EQ(net.requests[0].url.scheme(), u"https"_s);
    EXPECT_TRUE(form->lbProgress->isVisible());
    EXPECT_EQ(label(), U("請稍後0秒"));
    EXPECT_EQ(g_strDownloadState, u"N"_s);
    EXPECT_FALSE(form->cmdQentaInputSys->isEnabled());   // no second download meanwhile
    // The count goes on while the event loop runs.
    EXPECT_TRUE(QTest::qWaitFor([this] { return label() == U("請稍後1秒"); }, 3000)) << label().toStdString();

    net.answer(reply(200, fresh));
    EXPECT_EQ(bankCode(), fresh);
    // Every bank list filled from now on reads the new one.
    EXPECT_EQ(ReadBankCodeFile().lines, (QStringList{U("0040037臺灣銀行營業部"), U("9900018Korvane總行營業部")}));
    EXPECT_EQ(g_strDownloadState, u"Y"_s);
    EXPECT_EQ(label(), U("代碼更新成功!"));
    ASSERT_EQ(dialogs.messages(), (QStringList{kQuestion, kSuccess}));
    EXPECT_EQ(dialogs.shown[1].icon, MsgIcon::Warning);
    // Success keeps the button off, whereas a failed download turns it on again.
    EXPECT_FALSE(form->cmdQentaInputSys->isEnabled());
    // The count has stopped.
    QTest::qWait(1200);
    // The wait is longer than one second, so a count still running would have replaced this text.
    EXPECT_EQ(label(), U("代碼更新成功!"));
}

TEST_F(ImportBankNoTest, AFailureLeavesTheListAndTheButtonForAnotherTry)
{
    HttpResponse timedOut;
    timedOut.failure = HttpFailure::TimedOut;
    struct Failure { const char* name; HttpResponse response; const char* reason; };
    const QList<Failure> failures = {
        {"no connection", HttpResponse{false, u"Connection refused"_s, 0, {}}, "無法連線至伺服器"},
        {"a time-out", timedOut, "逾時"},
        {"404 with a page", reply(404, "<html>Not Found</html>"), "伺服器回應 404"},
        {"an empty body", reply(200, {}), "伺服器回應無資料"},
    };
    // One window goes through all four failures, so each later round also shows that the one
    // before left the button usable. Both records are emptied first because startDownload expects
    // exactly one request and the messages are compared whole.
    for (const auto& [name, response, reason] : failures) {
        SCOPED_TRACE(name);
        dialogs.clearShown();
        net.requests.clear();
        startDownload();
        net.answer(response);
        EXPECT_EQ(bankCode(), old);
        EXPECT_EQ(g_strDownloadState, u"G"_s);
        // The sentence stays the box's first line; the reason stands under it.
        EXPECT_EQ(dialogs.messages(), (QStringList{kQuestion, kFailure + u"\r\n"_s + U(reason)}));
        EXPECT_EQ(label(), U("代碼更新失敗!"));
        EXPECT_TRUE(form->cmdQentaInputSys->isEnabled());
    }
}

TEST_F(ImportBankNoTest, AListThatCannotBeWrittenShowsTheErrorThenTheFailure)
{
    // A folder standing where the file should be: it cannot be replaced.
    QFile::remove(folder.file(u"BankCode.dat"_s));
    // SetUp wrote a file of this name, which has to go before the folder can take its place.
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"BankCode.dat"_s));
    startDownload();
    net.answer(reply(200, fresh));
    EXPECT_TRUE(QFileInfo(folder.file(u"BankCode.dat"_s)).isDir());
    EXPECT_EQ(g_strDownloadState, u"G"_s);
    ASSERT_EQ(dialogs.shown.size(), 3);
    EXPECT_EQ(dialogs.shown[1].title, U("錯誤訊息"));
    EXPECT_TRUE(dialogs.shown[1].text.startsWith(U("錯誤訊息編號：75\r\n錯誤訊息內容："))) << dialogs.shown[1].text.toStdString();
    EXPECT_GT(dialogs.shown[1].text.size(), U("錯誤訊息編號：75\r\n錯誤訊息內容：").size());
    EXPECT_EQ(dialogs.shown[2].text, kFailure + U("\r\nBankCode.dat 無法寫入"));
    EXPECT_EQ(label(), U("代碼更新失敗!"));
    EXPECT_TRUE(form->cmdQentaInputSys->isEnabled());
}

// The form object is still alive after the click, so closing alone must release the client;
// otherwise the late answer would write the new list.
TEST_F(ImportBankNoTest, ClosingWhileWaitingAbandonsTheDownload)
{
    startDownload();
    QPointer<frmDaxImportBankNo> watch(form.get());
    QTest::mouseClick(form->cmdExit, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    net.answer(reply(200, fresh));   // the client was let go: nothing happens
    EXPECT_EQ(bankCode(), old);
    EXPECT_EQ(g_strDownloadState, u"G"_s);
    EXPECT_EQ(dialogs.messages(), QStringList{kQuestion});
}

// The menu item opens the window, centred in the main window's client area.
TEST(ImportBankNoMenu, OpensTheWindowCentred)
{
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    MDIForm1 main;
    main.resize(1000, 700);
    main.show();
    QAction* item = main.menuItem(u"m2BankImport"_s);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    auto* mdi = main.findChild<QMdiArea*>(u"mdiArea"_s);
    auto* form = main.findChild<frmDaxImportBankNo*>(u"frmDaxImportBankNo"_s);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    ASSERT_NE(frame, nullptr);
    const QSize client = mdi->viewport()->size();
    // One pixel of slack covers the half lost when the width difference is odd: 301 / 2 gives 150.
    EXPECT_NEAR(frame->x(), (client.width() - frame->width()) / 2, 1);
    EXPECT_NEAR(frame->y(), (client.height() - frame->height()) / 2, 1);
}

} // namespace
