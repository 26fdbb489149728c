// Pictures of the main window with its menus open and of the manual's first
// pages, for a person to look at: run under a real X server (for example
// xvfb-run) with MEDIATOOL_SCREENSHOT_DIR naming the folder for the PNGs.
// Skipped otherwise.

#include "shell/ui/MDIForm1.h"
#include "shell/ui/frmInputDate.h"
#include "shell/ui/frmVersion.h"

#include "ShellTestSupport.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPdfDocument>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
void wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Opens the chain of menus named (each a sub-menu of the one before), each
// beside its item, and saves the screen.
void shoot(MDIForm1& w, const QStringList& chain, const QString& file)
{
    QList<QMenu*> opened;
    QPoint at = w.menuBar()->mapToGlobal(
        w.menuBar()->actionGeometry(w.menuItem(chain.first())).bottomLeft());
    QMenu* parent = nullptr;
    for (const QString& name : chain) {
        QMenu* menu = w.menuItem(name)->menu();
        ASSERT_NE(menu, nullptr) << name.toStdString();
        if (parent) {
            const QRect r = parent->actionGeometry(w.menuItem(name));
            parent->setActiveAction(w.menuItem(name));
            at = parent->mapToGlobal(r.topRight());
        }
        menu->popup(at);
        wait(150);
        opened << menu;
        parent = menu;
    }
    wait(300);
    // The window, with each open menu drawn where it stands on the screen.
    QImage shot(w.size() + QSize(400, 200), QImage::Format_RGB32);
    shot.fill(Qt::black);
    {
        QPainter painter(&shot);
        painter.drawPixmap(0, 0, w.grab());
        const QPoint origin = w.mapToGlobal(QPoint(0, 0));
        for (QMenu* menu : opened)
            painter.drawPixmap(menu->pos() - origin, menu->grab());
    }
    EXPECT_TRUE(shot.save(file));
    for (auto it = opened.crbegin(); it != opened.crend(); ++it)
        (*it)->hide();
    wait(100);
}
} // namespace

TEST(Screenshot, MainWindowMenusAndManual)
{
    const QString dir = qEnvironmentVariable("MEDIATOOL_SCREENSHOT_DIR");
    if (dir.isEmpty() || QGuiApplication::platformName() == QLatin1String("offscreen"))
        GTEST_SKIP() << "set MEDIATOOL_SCREENSHOT_DIR and run under an X server";
    QDir().mkpath(dir);
    ScriptedDialogs dialogs;

    MDIForm1 w;
    w.ApplyMenuSettings();
    w.move(0, 0);
    w.resize(1000, 700);
    w.show();
    wait(500);

    shoot(w, {QStringLiteral("mnuSetting")}, dir + QStringLiteral("/menu-setting.png"));
    shoot(w, {QStringLiteral("mnuMakeMedia")}, dir + QStringLiteral("/menu-media.png"));
    shoot(w, {QStringLiteral("mnuZELTO"), QStringLiteral("munTWDService"),
              QStringLiteral("mnuDataIO"), QStringLiteral("m2ExcelImport")},
          dir + QStringLiteral("/menu-twd.png"));
    shoot(w, {QStringLiteral("mnuZELTO"), QStringLiteral("munTWDService"),
              QStringLiteral("mnuMediaTran"), QStringLiteral("m2FeeSet")},
          dir + QStringLiteral("/menu-fee.png"));
    shoot(w, {QStringLiteral("mnuZELTO"), QStringLiteral("munForeignService"),
              QStringLiteral("m2FRemitteeData")},
          dir + QStringLiteral("/menu-foreign.png"));

    // Three child windows, cascaded.
    w.registerWindow<ProbeWindow>(QStringLiteral("frmNewRMLDTA"));
    w.registerWindow<ProbeWindow>(QStringLiteral("frmFIS4"));
    w.registerWindow<ProbeWindow>(QStringLiteral("frmDaxFeeSet"));
    w.menuItem(QStringLiteral("mnuNewRMLDTA"))->trigger();
    w.menuItem(QStringLiteral("mnuFIS4"))->trigger();
    w.menuItem(QStringLiteral("m3InCut"))->trigger();
    w.menuItem(QStringLiteral("mnuArrange"))->trigger();
    wait(300);
    EXPECT_TRUE(w.grab().save(dir + QStringLiteral("/children.png")));
    w.menuItem(QStringLiteral("mnuDefaultSet"))->trigger();
    wait(300);
    EXPECT_TRUE(w.grab().save(dir + QStringLiteral("/defaultset.png")));
    w.mdiArea()->closeAllSubWindows();
    w.menuItem(QStringLiteral("mnuNewOBTDTA"))->trigger();
    wait(300);
    EXPECT_TRUE(w.grab().save(dir + QStringLiteral("/newobtdta.png")));

    {
        frmVersion version;
        version.show();
        wait(300);
        EXPECT_TRUE(version.grab().save(dir + QStringLiteral("/version.png")));
        frmInputDate prompt;
        prompt.show();
        wait(300);
        EXPECT_TRUE(prompt.grab().save(dir + QStringLiteral("/inputdate.png")));
    }

    // The shipped manual, page by page.
    QPdfDocument manual;
    ASSERT_EQ(manual.load(QCoreApplication::applicationDirPath() + QStringLiteral("/GuideLine.pdf")),
              QPdfDocument::Error::None);
    for (int page = 0; page < manual.pageCount(); ++page) {
        const QSizeF points = manual.pagePointSize(page);
        QImage image = manual.render(page, (points * 1.5).toSize());
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter(&flat).drawImage(0, 0, image);
        EXPECT_TRUE(flat.save(dir + QStringLiteral("/manual-%1.png").arg(page + 1)));
    }
}
