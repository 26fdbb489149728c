// Pictures of the main window with its menus open, of a few windows and of
// the manual's pages, for a person to look at. Runs under a display (a
// desktop session, xvfb-run, or Qt's own VNC display QT_QPA_PLATFORM=vnc):
//
//   mediatool_screenshots [folder]     (default: ./screenshots)
//
// No question is answered on the user's behalf: every message box is written
// to stderr and answered as its Escape key would answer it.

#include "platform/Dialogs.h"
#include "common/ui/frmInputDate.h"
#include "platform/ui/QtPlatform.h"
#include "shell/ui/MDIForm1.h"
#include "shell/ui/frmVersion.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPdfDocument>
#include <QTimer>
#include <cstdio>

namespace {
// Answers every prompt as if dismissed, and says what it was asked.
class UnattendedDialogs : public Dialogs {
public:
    MsgResult messageBox(const QString& text, MsgButtons buttons, MsgIcon, const QString&,
                         MsgResult) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        switch (buttons) {
        case MsgButtons::OK: return MsgResult::OK;
        case MsgButtons::YesNo: return MsgResult::No;
        default: return MsgResult::Cancel;
        }
    }
    std::optional<QString> inputBox(const QString& prompt, const QString&, const QString&) override
    {
        std::fprintf(stderr, "input: %s\n", qPrintable(prompt));
        return std::nullopt;
    }
    std::optional<QString> openFileName(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<QString> saveFileName(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<PrinterChoice> printDialog() override { return std::nullopt; }
};

// Stands in for the windows of menu items not built yet.
class Placeholder : public QWidget {
public:
    explicit Placeholder(QWidget* parent = nullptr) : QWidget(parent)
    {
        setWindowTitle(QStringLiteral("placeholder"));
        resize(300, 200);
    }
};

void wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

int failures = 0;

void save(const QImage& image, const QString& file)
{
    if (image.save(file)) {
        std::printf("%s\n", qPrintable(QDir::toNativeSeparators(file)));
    } else {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        ++failures;
    }
}

// Opens the chain of menus named (each a sub-menu of the one before), each
// beside its item, and saves the window with the open menus drawn on it.
void shoot(MDIForm1& w, const QStringList& chain, const QString& file)
{
    QList<QMenu*> opened;
    QAction* first = w.menuItem(chain.first());
    if (!first) {
        std::fprintf(stderr, "no menu item %s\n", qPrintable(chain.first()));
        ++failures;
        return;
    }
    QPoint at = w.menuBar()->mapToGlobal(w.menuBar()->actionGeometry(first).bottomLeft());
    QMenu* parent = nullptr;
    for (const QString& name : chain) {
        QAction* item = w.menuItem(name);
        QMenu* menu = item ? item->menu() : nullptr;
        if (!menu) {
            std::fprintf(stderr, "no sub-menu %s\n", qPrintable(name));
            ++failures;
            break;
        }
        if (parent) {
            parent->setActiveAction(item);
            at = parent->mapToGlobal(parent->actionGeometry(item).topRight());
        }
        menu->popup(at);
        wait(150);
        opened << menu;
        parent = menu;
    }
    wait(300);
    QImage shot(w.size() + QSize(400, 200), QImage::Format_RGB32);
    shot.fill(Qt::black);
    {
        QPainter painter(&shot);
        painter.drawPixmap(0, 0, w.grab());
        const QPoint origin = w.mapToGlobal(QPoint(0, 0));
        for (QMenu* menu : opened)
            painter.drawPixmap(menu->pos() - origin, menu->grab());
    }
    save(shot, file);
    for (auto it = opened.crbegin(); it != opened.crend(); ++it)
        (*it)->hide();
    wait(100);
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (QGuiApplication::platformName() == QLatin1String("offscreen")
        || QGuiApplication::platformName() == QLatin1String("minimal")) {
        std::fprintf(stderr,
                     "mediatool_screenshots needs a display (xvfb-run, or QT_QPA_PLATFORM=vnc)\n");
        return 2;
    }
    const QString dir = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1])
                                      : QStringLiteral("screenshots")).absolutePath();
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(dir));
        return 1;
    }
    installQtPlatform();
    UnattendedDialogs unattended;
    setDialogs(&unattended);
    const auto path = [&](const QString& name) { return QDir(dir).filePath(name); };

    MDIForm1 w;
    w.ApplyMenuSettings();
    w.move(0, 0);
    w.resize(1000, 700);
    w.show();
    wait(500);

    shoot(w, {QStringLiteral("mnuSetting")}, path(QStringLiteral("menu-setting.png")));
    shoot(w, {QStringLiteral("mnuMakeMedia")}, path(QStringLiteral("menu-media.png")));
    shoot(w, {QStringLiteral("mnuZELTO"), QStringLiteral("munTWDService"),
              QStringLiteral("mnuDataIO"), QStringLiteral("m2ExcelImport")},
          path(QStringLiteral("menu-twd.png")));
    shoot(w, {QStringLiteral("mnuZELTO"), QStringLiteral("munTWDService"),
              QStringLiteral("mnuMediaTran"), QStringLiteral("m2FeeSet")},
          path(QStringLiteral("menu-fee.png")));
    shoot(w, {QStringLiteral("mnuZELTO"), QStringLiteral("munForeignService"),
              QStringLiteral("m2FRemitteeData")},
          path(QStringLiteral("menu-foreign.png")));

    // Three child windows, cascaded (placeholders where a window is not built).
    for (const char* name : {"frmNewRMLDTA", "frmFIS4", "frmDaxFeeSet"}) {
        if (!w.windowSlot(QLatin1String(name)))
            w.registerWindow<Placeholder>(QLatin1String(name));
    }
    for (const char* item : {"mnuNewRMLDTA", "mnuFIS4", "m3InCut"}) {
        if (QAction* action = w.menuItem(QLatin1String(item)))
            action->trigger();
    }
    if (QAction* arrange = w.menuItem(QStringLiteral("mnuArrange")))
        arrange->trigger();
    wait(300);
    save(w.grab().toImage(), path(QStringLiteral("children.png")));
    w.menuItem(QStringLiteral("mnuDefaultSet"))->trigger();
    wait(300);
    save(w.grab().toImage(), path(QStringLiteral("defaultset.png")));
    w.mdiArea()->closeAllSubWindows();
    w.menuItem(QStringLiteral("mnuNewOBTDTA"))->trigger();
    wait(300);
    save(w.grab().toImage(), path(QStringLiteral("newobtdta.png")));

    {
        frmVersion version;
        version.show();
        wait(300);
        save(version.grab().toImage(), path(QStringLiteral("version.png")));
        frmInputDate prompt;
        prompt.show();
        wait(300);
        save(prompt.grab().toImage(), path(QStringLiteral("inputdate.png")));
    }

    // The shipped manual, page by page.
    QPdfDocument manual;
    const QString manualPath = QCoreApplication::applicationDirPath() + QStringLiteral("/GuideLine.pdf");
    if (manual.load(manualPath) != QPdfDocument::Error::None) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(manualPath));
        ++failures;
    }
    for (int page = 0; page < manual.pageCount(); ++page) {
        const QSizeF points = manual.pagePointSize(page);
        const QImage image = manual.render(page, (points * 1.5).toSize());
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter(&flat).drawImage(0, 0, image);
        save(flat, path(QStringLiteral("manual-%1.png").arg(page + 1)));
    }
    w.mdiArea()->closeAllSubWindows();
    setDialogs(nullptr);
    return failures == 0 ? 0 : 1;
}
