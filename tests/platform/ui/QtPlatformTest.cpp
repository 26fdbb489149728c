/*
 * Checks that the platform set-up swaps in the Qt dialogs and listing printer, and that the
 * dialogs Qt builds itself then show Chinese texts. The set-up changes state shared by the whole
 * process, so each test holds it in a scoped object that undoes it at the end. Dialogs are built
 * only after that object, and their buttons are read without running a dialog modally.
 */
#include "platform/ui/QtPlatform.h"

#include "platform/Dialogs.h"
#include "platform/ListingPrinter.h"
#include "platform/ui/QtDialogs.h"
#include "platform/ui/QtListingPrinter.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
// The platform's set-up, undone when the test ends so the other tests of the
// program see Qt as they expect it.
class InstalledPlatform {
public:
    InstalledPlatform() { installQtPlatform(); }
    ~InstalledPlatform()
    {
        // The translator to remove is the one this call returns; on null there is nothing to take
        // out.
        if (QTranslator* t = installQtTranslations())
            QCoreApplication::removeTranslator(t);
        setDialogs(nullptr);
        setListingPrinter(nullptr);
    }
};

// A missing box or button gives "<missing>", so a failed findChild() shows up as a text mismatch,
// not a null dereference.
QString buttonText(QDialogButtonBox* box, QDialogButtonBox::StandardButton which)
{
    QPushButton* button = box ? box->button(which) : nullptr;
    return button ? button->text() : QStringLiteral("<missing>");
}
} // namespace

TEST(QtPlatform, InstallsTheQtDialogsAndPrinter)
{
    InstalledPlatform platform;
    EXPECT_NE(dynamic_cast<QtDialogs*>(&dialogs()), nullptr);
    EXPECT_NE(dynamic_cast<QtListingPrinter*>(&listingPrinter()), nullptr);
}

TEST(QtPlatform, QtsOwnDialogsSpeakTraditionalChinese)
{
    // Before the set-up Qt speaks English: the test would pass for nothing
    // if it did not.
    ASSERT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    // Declared before the dialogs, so it is destroyed after them.
    InstalledPlatform platform;

    QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("取消"));
    // Only the start is compared, which leaves room for a shortcut suffix such as "(&Y)".
    EXPECT_TRUE(box.button(QMessageBox::Yes)->text().startsWith(QStringLiteral("是")))
        << box.button(QMessageBox::Yes)->text().toStdString();
    EXPECT_TRUE(box.button(QMessageBox::No)->text().startsWith(QStringLiteral("否")))
        << box.button(QMessageBox::No)->text().toStdString();

    QInputDialog input;
    input.setInputMode(QInputDialog::TextInput);
    input.show();   // its buttons are made when it is first shown
    EXPECT_EQ(buttonText(input.findChild<QDialogButtonBox*>(), QDialogButtonBox::Cancel),
              QStringLiteral("取消"));
    input.hide();

    QFileDialog file(nullptr, QStringLiteral("另存新檔"));
    // A native dialog would have no QDialogButtonBox child to find.
    file.setOption(QFileDialog::DontUseNativeDialog, true);
    // Save mode must come before the lookup: in open mode the box has no Save button.
    file.setAcceptMode(QFileDialog::AcceptSave);
    const QString save = buttonText(file.findChild<QDialogButtonBox*>(), QDialogButtonBox::Save);
    EXPECT_TRUE(save.contains(QStringLiteral("儲存"))) << save.toStdString();
    EXPECT_EQ(file.labelText(QFileDialog::Reject), QStringLiteral("取消"));

    QPrinter printer;
    QPrintDialog print(&printer);
    EXPECT_NE(print.windowTitle(), QStringLiteral("Print"));
    // The print button is looked up as Ok, the standard button whose text the dialog replaces.
    const QString printButton = buttonText(print.findChild<QDialogButtonBox*>(), QDialogButtonBox::Ok);
    EXPECT_TRUE(printButton.contains(QStringLiteral("列印"))) << printButton.toStdString();
}
