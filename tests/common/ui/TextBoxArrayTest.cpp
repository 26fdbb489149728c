#include "common/ui/TextBoxArray.h"

#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }
QString spaces(int n) { return QString(n, QChar(u' ')); }

struct Boxes {
    QWidget parent;
    QList<QLineEdit*> boxes;
    explicit Boxes(int n)
    {
        for (int i = 0; i < n; ++i) {
            auto* box = new QLineEdit(&parent);
            box->setObjectName(QStringLiteral("txtName%1").arg(i));
            boxes << box;
        }
    }
    QStringList texts() const
    {
        QStringList t;
        for (QLineEdit* b : boxes) t << b->text();
        return t;
    }
};
} // namespace

TEST(TextBoxArray, SplitFillsTheBoxesAndJoinReadsThemBack)
{
    Boxes b(4);
    b.boxes[3]->setText(U("old"));
    const QString name = U("王大明貿易股份有限公司") + QString(30, QChar(u'x'));  // 41 characters
    SplitTextLines(name, b.boxes, U("D"));
    EXPECT_EQ(b.texts(), (QStringList{U(""), name.left(35), name.mid(35) + spaces(29), U("")}));
    EXPECT_EQ(JoinTextLines(b.boxes), name + spaces(29));
}

TEST(TextBoxArray, EmptyTextLeavesTheBoxesUntouched)
{
    Boxes b(2);
    b.boxes[0]->setText(U("keep"));
    int changes = 0;
    for (QLineEdit* box : b.boxes)
        QObject::connect(box, &QLineEdit::textChanged, [&changes] { ++changes; });
    SplitTextLines(QString(), b.boxes, U(""));
    EXPECT_EQ(b.texts(), (QStringList{U("keep"), U("")}));
    EXPECT_EQ(changes, 0);
}

TEST(TextBoxArray, SplitEmptiesEveryBoxBeforeWriting)
{
    Boxes b(2);
    b.boxes[0]->setText(U("abc") + spaces(32));
    QStringList seen;
    QObject::connect(b.boxes[0], &QLineEdit::textChanged,
                     [&seen](const QString& text) { seen << text; });
    SplitTextLines(U("abc"), b.boxes, U(""));
    EXPECT_EQ(seen, (QStringList{U(""), U("abc") + spaces(32)}));
}

TEST(TextBoxArray, TooFewBoxesAndNullEntriesAreSafe)
{
    Boxes b(1);
    QList<QLineEdit*> withNull{b.boxes[0], nullptr};
    SplitTextLines(QString(100, QChar(u'y')), withNull, U(""));
    EXPECT_EQ(b.boxes[0]->text(), QString(35, QChar(u'y')));
    EXPECT_EQ(JoinTextLines(withNull), QString(35, QChar(u'y')));
}
