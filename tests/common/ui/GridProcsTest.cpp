#include "common/ui/GridProcs.h"

#include <QComboBox>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// A grid of rows given as column texts; column 0 is the mark column. A null
// text leaves the cell without an item.
std::unique_ptr<QTableWidget> grid(const QList<QStringList>& rows, int columns = 3)
{
    auto g = std::make_unique<QTableWidget>(int(rows.size()), columns);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].isNull()) g->setItem(r, c, new QTableWidgetItem(rows[r][c]));
    return g;
}

struct Cursor { int row, column; };
Cursor cursor(const QTableWidget& g) { return {g.currentRow(), g.currentColumn()}; }
bool operator==(Cursor a, Cursor b) { return a.row == b.row && a.column == b.column; }
void PrintTo(Cursor c, std::ostream* os) { *os << "(" << c.row << "," << c.column << ")"; }

const QString Mark = U("＊");

} // namespace

TEST(GridProcs, AGridWithoutRowsFindsNothingAndMovesNothing)
{
    auto g = grid({});
    EXPECT_EQ(GridColumnHasDup(g.get(), 1), u"NoData"_s);
    EXPECT_EQ(GridColumnFind(g.get(), u""_s, 1, u"Add"_s), u"NoData"_s);
    EXPECT_FALSE(GridHasMarkedRow(g.get()));
    EXPECT_EQ(cursor(*g), (Cursor{-1, -1}));
}

TEST(GridProcs, ColumnHasDupNeverCountsTheCurrentRow)
{
    struct Case { int current; QString want; };
    // Rows 1 and 3 repeat each other in column 1; row 0 repeats row 2.
    auto g = grid({{{}, u"A1"_s}, {{}, u"B2"_s}, {{}, u"A1"_s}, {{}, u"B2"_s}, {{}, u"C3"_s}});
    const Case cases[] = {{0, u"Data"_s}, {3, u"Data"_s}, {4, u"NoData"_s}};
    for (const Case& c : cases) {
        g->setCurrentCell(c.current, 2);
        EXPECT_EQ(GridColumnHasDup(g.get(), 1), c.want) << c.current;
        EXPECT_EQ(cursor(*g), (Cursor{c.current, 1}));
    }
    // Only the current row's text counts: two other rows alike are no duplicate.
    auto h = grid({{{}, u"X"_s}, {{}, u"Y"_s}, {{}, u"Y"_s}});
    h->setCurrentCell(0, 0);
    EXPECT_EQ(GridColumnHasDup(h.get(), 1), u"NoData"_s);
    // Cells without an item read as empty text, and compare exactly.
    auto e = grid({{{}, u""_s}, {{}, QString()}, {{}, u" "_s}});
    e->setCurrentCell(0, 0);
    EXPECT_EQ(GridColumnHasDup(e.get(), 1), u"Data"_s);
    e->setCurrentCell(2, 0);
    EXPECT_EQ(GridColumnHasDup(e.get(), 1), u"NoData"_s);
}

TEST(GridProcs, ColumnFindSkipsTheMarkedRowOnlyInUpdate)
{
    auto g = grid({{{}, u"E01"_s}, {Mark, u"E02"_s}, {{}, u"E03"_s}, {{}, u"E02"_s}});
    struct Case { QString value; QString mode; QString want; };
    const Case cases[] = {
        {u"E02"_s, u"Add"_s, u"Data"_s},
        {u"E02"_s, u"Upd"_s, u"Data"_s},      // row 3 holds it too
        {u"E01"_s, u"Upd"_s, u"Data"_s},
        {u"e01"_s, u"Add"_s, u"NoData"_s},    // exact
        {u"E04"_s, u"Add"_s, u"NoData"_s},
    };
    for (const Case& c : cases) {
        g->setCurrentCell(2, 1);
        EXPECT_EQ(GridColumnFind(g.get(), c.value, 1, c.mode), c.want)
            << c.value.toStdString() << " " << c.mode.toStdString();
        EXPECT_EQ(cursor(*g), (Cursor{2, 0}));
    }
    g->removeRow(3);
    EXPECT_EQ(GridColumnFind(g.get(), u"E02"_s, 1, u"Upd"_s), u"NoData"_s);
    EXPECT_EQ(GridColumnFind(g.get(), u"E02"_s, 1, u"upd"_s), u"Data"_s);
}

TEST(GridProcs, MarkedRowBecomesCurrent)
{
    auto g = grid({{{}}, {{}}, {Mark}, {{}}, {Mark}});
    g->setCurrentCell(0, 2);
    EXPECT_TRUE(GridHasMarkedRow(g.get()));
    EXPECT_EQ(cursor(*g), (Cursor{2, 0}));
    // Without a mark the last row is left current; "*" is not the mark.
    auto h = grid({{u"*"_s}, {{}}, {U(" ＊")}});
    h->setCurrentCell(0, 1);
    EXPECT_FALSE(GridHasMarkedRow(h.get()));
    EXPECT_EQ(cursor(*h), (Cursor{2, 0}));
}

TEST(GridProcs, MovingTheCursorKeepsTheSelection)
{
    auto g = grid({{u""_s}, {Mark}, {u""_s}});
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->selectRow(0);
    EXPECT_TRUE(GridHasMarkedRow(g.get()));
    EXPECT_EQ(g->currentRow(), 1);
    EXPECT_TRUE(g->item(0, 0)->isSelected());
    EXPECT_FALSE(g->item(1, 0)->isSelected());
}

TEST(GridProcs, FillComboFromDictListsNonBlankValues)
{
    RecordCollection c;
    for (const QString& v : {U("A01 "), U(""), U("　"), U("B02"), U("A01 ")})
        c.add({{u"CustNo"_s, v}});
    QComboBox editable;
    editable.setEditable(true);
    editable.addItem(u"old"_s);
    FillComboFromDict(c, u"CustNo"_s, &editable);
    ASSERT_EQ(editable.count(), 3);
    EXPECT_EQ(editable.itemText(0), U("A01 "));
    EXPECT_EQ(editable.itemText(2), U("A01 "));
    EXPECT_EQ(editable.currentIndex(), 0);
    EXPECT_EQ(editable.currentText(), u""_s);

    QComboBox list;
    FillComboFromDict(c, u"CustNo"_s, &list);
    EXPECT_EQ(list.currentIndex(), 0);
    FillComboFromDict(RecordCollection(), u"CustNo"_s, &list);
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.currentIndex(), -1);
}
