#include "common/ui/LeavingCheck.h"

#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
// A box whose leaving check asks for a value, and a button after it.
struct Form : QWidget {
    QLineEdit* txtAccount = new QLineEdit(this);
    QPushButton* cmdExit = new QPushButton(QStringLiteral("離開"), this);
    int clicks = 0;

    Form()
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(txtAccount);
        layout->addWidget(cmdExit);
        txtAccount->installEventFilter(this);
        connect(cmdExit, &QPushButton::clicked, this, [this] { ++clicks; });
        show();
        QApplication::setActiveWindow(this);
        EXPECT_TRUE(QTest::qWaitForWindowActive(this));
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == txtAccount && event->type() == QEvent::FocusOut)
            RunLeavingCheck(event, [this] {
                if (txtAccount->text().isEmpty())
                    MsgBox(QStringLiteral("請輸入付款人帳號!!"));
            });
        return QWidget::eventFilter(watched, event);
    }
};

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}
} // namespace

// The click that left the box acts once, whether or not its release was lost
// to the message box; leaving by key clicks nothing.
TEST(LeavingCheck, TheClickThatLeftTheBoxStillActsOnce)
{
    enum class Leave { PressOnly, Click, Tab };
    struct Case {
        const char* name;
        const char* account;
        Leave leave;
        int messages;
        int clicks;
    };
    for (const Case c : {Case{"release taken by the message", "", Leave::PressOnly, 1, 1},
                         Case{"release reaches the button", "", Leave::Click, 1, 1},
                         Case{"no message", "123", Leave::Click, 0, 1},
                         Case{"left by Tab", "", Leave::Tab, 1, 0}}) {
        ScriptedDialogs dialogs;
        Form f;
        f.txtAccount->setText(QString::fromLatin1(c.account));
        f.txtAccount->setFocus(Qt::OtherFocusReason);
        settle();
        switch (c.leave) {
        case Leave::PressOnly:
            // The message box, modal, takes the release: the button hears
            // only the press.
            QTest::mousePress(f.cmdExit, Qt::LeftButton);
            break;
        case Leave::Click:
            QTest::mouseClick(f.cmdExit, Qt::LeftButton);
            break;
        case Leave::Tab:
            QTest::keyClick(f.txtAccount, Qt::Key_Tab);
            break;
        }
        settle();
        EXPECT_EQ(dialogs.messages().size(), c.messages) << c.name;
        EXPECT_EQ(f.clicks, c.clicks) << c.name;
        EXPECT_FALSE(f.cmdExit->isDown()) << c.name;
        EXPECT_EQ(QApplication::focusWidget(), f.cmdExit) << c.name;
        if (c.leave == Leave::PressOnly) {
            // A release that comes late after all clicks nothing more.
            QTest::mouseRelease(f.cmdExit, Qt::LeftButton);
            settle();
            EXPECT_EQ(f.clicks, c.clicks) << c.name;
        }
    }
}
