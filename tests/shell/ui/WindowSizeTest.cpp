// Every child window the menu opens can be used on a 1024×768 screen: at the
// main window's default size the window is no wider than the main window's
// window area, and every button of the window is inside the part of that area
// that shows without scrolling.

#include "shell/ui/MDIForm1.h"

#include "ShellTestSupport.h"
#include "common/RecordCollection.h"
#include "datastore/modDataSetProc.h"
#include "platform/Big5Text.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <gtest/gtest.h>

namespace {
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

QList<QAction*> leafItems(const QList<QAction*>& actions)
{
    QList<QAction*> leaves;
    for (QAction* a : actions) {
        if (a->menu())
            leaves += leafItems(a->menu()->actions());
        else if (!a->isSeparator())
            leaves << a;
    }
    return leaves;
}
} // namespace

TEST(WindowSize, EveryButtonOfEveryChildWindowShowsAt1024x768)
{
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    ScopedRecordingPrinter printer;
    RecordingModalRunner modal;
    ScopedGlobals globals;
    for (const char* f : {"BankCode.dat", "DefaultSet.dat", "Country.dat", "CurrencyCode.dat",
                          "RemitGroup.dat", "RemitSubGroup.dat", "DataType.txt", "FIS4TxItem.txt",
                          "RemitType.txt"})
        folder.copyShipped(QString::fromLatin1(f));
    for (const char* d : {"DataSet", "UpDownFile", "XlsTxtInOut"})
        QDir(folder.path()).mkpath(QString::fromLatin1(d));
    for (const char* f : {"Company.dat", "FCust.dat", "Employee.dat", "Customer.dat"})
        writeFileBytes(folder.file(QStringLiteral("DataSet/") + QString::fromLatin1(f)), QByteArray());
    RecordCollection companies;
    companies.add({{QStringLiteral("BusinessNo"), QStringLiteral("04595252")},
                   {QStringLiteral("CompanyName"), QStringLiteral("甲公司")},
                   {QStringLiteral("Account"), QStringLiteral("123070000011")}});
    ASSERT_EQ(WriteCompanyData(companies), QString());

    MDIForm1 main;
    main.MDIForm_Load();   // today's date, the settings, the fee files
    main.show();
    QApplication::setActiveWindow(&main);
    settle();
    ASSERT_EQ(main.size(), QSize(1024, 768));
    auto* area = main.findChild<QMdiArea*>(QStringLiteral("mdiArea"));
    ASSERT_NE(area, nullptr);

    // Windows stay open as they are checked: some ask about changes on
    // closing, which is no matter here.
    QSet<QMdiSubWindow*> checked;
    for (QAction* item : leafItems(main.menuBar()->actions())) {
        const QString name = item->objectName();
        if (!item->isEnabled() || name == QLatin1String("mnuEnd") || name == QLatin1String("mnuArrange"))
            continue;
        item->trigger();
        settle();
        for (QMdiSubWindow* sub : area->subWindowList()) {
            if (checked.contains(sub)) continue;
            checked.insert(sub);
            const QRect shown = area->viewport()->rect();
            // The whole window fits across the area: no scroll bar appears
            // for it, wherever the area puts it.
            EXPECT_LE(sub->width(), shown.width())
                << name.toStdString() << ": " << sub->widget()->objectName().toStdString()
                << " is " << sub->width() << " wide";
            for (QPushButton* b : sub->widget()->findChildren<QPushButton*>()) {
                if (!b->isVisibleTo(sub)) continue;
                const QRect at(b->mapTo(area->viewport(), QPoint(0, 0)), b->size());
                EXPECT_TRUE(shown.contains(at))
                    << name.toStdString() << ": " << sub->widget()->objectName().toStdString() << "."
                    << b->objectName().toStdString() << " at " << at.x() << "," << at.y() << " "
                    << at.width() << "x" << at.height();
            }
        }
    }
    EXPECT_GE(checked.size(), 20);
}
