#include "common/PackedRow.h"

#include <gtest/gtest.h>

namespace {

// A row of three texts packed into one block.
QStringList threeCells()
{
    PackedRow p(3);
    p.set(0, u"甲乙");
    p.set(1, u"12345");
    p.set(2, u"xyz");
    return p.take();
}

TEST(PackedRowTest, CellsShareOneBlockAndAreTerminated)
{
    const QStringList row = threeCells();
    ASSERT_EQ(row.size(), 3);
    EXPECT_EQ(row[0], QStringLiteral("甲乙"));
    EXPECT_EQ(row[1], QStringLiteral("12345"));
    EXPECT_EQ(row[2], QStringLiteral("xyz"));
    // One block: every cell's data lies after the first cell's, in order.
    EXPECT_EQ(row[1].constData(), row[0].constData() + 3);
    EXPECT_EQ(row[2].constData(), row[1].constData() + 6);
    for (const QString& cell : row) {
        EXPECT_EQ(cell.utf16()[cell.size()], 0);
        EXPECT_EQ(cell.constData(), reinterpret_cast<const QChar*>(cell.utf16()));   // no copy for it
        EXPECT_FALSE(cell.isDetached());
    }
}

TEST(PackedRowTest, ChangingOneCellLeavesTheOthers)
{
    QStringList row = threeCells();
    const QChar* other = row[2].constData();
    row[1].append(u"678");          // would run into row[2] were it not detached
    row[0][0] = QChar(u'丙');
    row[2].resize(1);
    EXPECT_EQ(row[0], QStringLiteral("丙乙"));
    EXPECT_EQ(row[1], QStringLiteral("12345678"));
    EXPECT_EQ(row[2], QStringLiteral("x"));
    EXPECT_EQ(row[2].constData(), other);   // the last holder shrinks in place
    QStringList again = threeCells();
    again[1].chop(2);
    EXPECT_EQ(again[2], QStringLiteral("xyz"));
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(again[1].utf16())), QStringLiteral("123"));
}

TEST(PackedRowTest, ACopiedCellOutlivesTheRowAndTheTable)
{
    QString kept;
    {
        std::vector<QStringList> table;
        table.push_back(threeCells());
        kept = table[0][1];
        table.clear();
    }
    EXPECT_EQ(kept, QStringLiteral("12345"));
    EXPECT_EQ(kept.utf16()[5], 0);
    EXPECT_TRUE(kept.isDetached());   // the last holder of its block
}

TEST(PackedRowTest, TheLastHolderMayGrowShrinkAndClear)
{
    // The others dropped: the middle cell owns the block and its room.
    for (int step = 0; step < 4; ++step) {
        QString cell = threeCells()[1];
        switch (step) {
        case 0:
            cell.append(u"67");   // over dead text of the cell after it
            EXPECT_EQ(cell, QStringLiteral("1234567"));
            break;
        case 1:
            cell.append(QString(200, QChar(u'9')));   // past the block: reallocated
            EXPECT_EQ(cell, QStringLiteral("12345") + QString(200, QChar(u'9')));
            break;
        case 2:
            cell.prepend(u"0");
            cell.resize(3);
            EXPECT_EQ(cell, QStringLiteral("012"));
            break;
        case 3:
            cell.clear();
            EXPECT_TRUE(cell.isNull());
            cell.append(u"a");
            EXPECT_EQ(cell, QStringLiteral("a"));
            break;
        }
        EXPECT_EQ(cell.utf16()[cell.size()], 0) << step;
    }
}

TEST(PackedRowTest, EmptyNullSharedAndReplacedCells)
{
    const QString shared = QStringLiteral("D");
    PackedRow p(6);
    p.set(0, QStringView(u""));
    p.set(1, QStringView());
    p.setShared(2, shared);
    p.set(3, u"first");
    p.set(3, u"second");    // the last text given wins
    p.set(4, u"gone");
    p.setShared(4, shared);
    // column 5 never set
    p.set(9, u"out of range");
    QStringList row = p.take();
    ASSERT_EQ(row.size(), 6);
    EXPECT_TRUE(row[0].isEmpty());
    EXPECT_FALSE(row[0].isNull());
    EXPECT_EQ(row[0].utf16()[0], 0);
    EXPECT_TRUE(row[1].isNull());
    EXPECT_EQ(row[2].constData(), shared.constData());
    EXPECT_EQ(row[3], QStringLiteral("second"));
    EXPECT_EQ(row[3].utf16()[6], 0);
    EXPECT_EQ(row[4].constData(), shared.constData());
    EXPECT_TRUE(row[5].isNull());

    // The packer starts afresh: nothing of the row before remains.
    p.set(1, u"next");
    const QStringList next = p.take();
    ASSERT_EQ(next.size(), 6);
    EXPECT_TRUE(next[0].isNull());
    EXPECT_EQ(next[1], QStringLiteral("next"));
    EXPECT_EQ(row[3], QStringLiteral("second"));

    // A row of no packed text allocates no block.
    const QStringList blank = PackedRow(2).take();
    EXPECT_EQ(blank, QStringList(2));
}

} // namespace
