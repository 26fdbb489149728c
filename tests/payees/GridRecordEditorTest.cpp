// The grid record editor's mechanics on a small editor of its own: two
// fields (a code that must be unique, a name) and the Key, over an
// in-memory store, so nothing here leans on the payee columns.

#include "payees/GridRecordEditor.h"
#include "payees/PayeeChecks.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Supplies the hooks the base editor works through: ReadStore and WriteStore serve loading and
// saving, CheckInput judges an add or update, and the two cell methods carry texts between the
// inputs and the grid. Column 0 holds the mark, 1 and 2 the fields, 3 the Key.
class TinyEditor : public GridRecordEditor {
public:
    TinyEditor()
        : GridRecordEditor({{QString(), u"   "_s, Qt::AlignLeft},
                            {u"Code"_s, u"code"_s, Qt::AlignLeft},
                            {u"Name"_s, u"name"_s, Qt::AlignRight},
                            {u"Key"_s, QString(), Qt::AlignLeft}})
    {
        in.insert(u"txtCode"_s, QString());
        in.insert(u"txtName"_s, QString());
    }

    // The store: what a read returns and what the last write got.
    QList<Record> file;
    // An empty message means success, as with the store's own functions; a test sets one of these
    // to make the next read or write fail.
    QString readMessage, writeMessage;
    // Counts the attempts, failed ones included, so zero proves that a save was refused before it
    // reached the store.
    int writes = 0;
    RecordCollection written;

    // The order must be that of grid columns 1 and 2. The texts are passed on untrimmed.
    QStringList InputFieldCells() const override
    {
        return {input(u"txtCode"_s), input(u"txtName"_s)};
    }
    void FieldCellsToInputs(const QStringList& cells) override
    {
        in[u"txtCode"_s] = cells.value(0);
        in[u"txtName"_s] = cells.value(1);
    }

protected:
    // Returns the message to show and the input that gets the focus; an empty result lets the edit
    // go on.
    InputCheck CheckInput(GridEditMode mode) const override
    {
        const QString code = input(u"txtCode"_s).trimmed();
        if (code.isEmpty())
            return {u"code?"_s, u"txtCode"_s};
        // On an update the marked row is left out of the search, otherwise a record that keeps its
        // own code would count as its own duplicate.
        if (grid().columnFind(code, 1, mode == GridEditMode::Upd))
            return {u"dup"_s, u"txtCode"_s};
        return {};
    }
    // The records are added even when readMessage is set, so the tests can see that the base drops
    // what a failed read delivered.
    QString ReadStore(RecordCollection& records, StoreStamp*) const override
    {
        for (int i = 0; i < file.size(); ++i) {
            Record r = file[i];
            // The Key is the record's position in the file, counted from 0: B, the second record,
            // gets "1".
            r.insert(u"Key"_s, QString::number(i));
            records.add(r);
        }
        return readMessage;
    }
    QString WriteStore(const RecordCollection& records, StoreStamp*) const override
    {
        // The hook is const, but the test has to note the call; the editors in these tests are not
        // const objects, so casting the const away is allowed.
        auto* self = const_cast<TinyEditor*>(this);
        ++self->writes;
        // A failed write leaves the records of the last successful one in place.
        if (writeMessage.isEmpty())
            self->written = records;
        return writeMessage;
    }
    // A read that returns exactly this text counts as a missing file, not as one that failed to
    // read; the save test below depends on that.
    QString MissingFileText() const override { return u"no file"_s; }
    QString SaveSuccessText() const override { return u"saved"_s; }
};

Record rec(const QString& code, const QString& name)
{
    return {{u"Code"_s, code}, {u"Name"_s, name}};
}

struct GridRecordEditorTest : testing::Test {
    ScriptedDialogs dialogs;
    TinyEditor e;
    // Fills the store but does not load the grid, so a test can still set a Key or a read message
    // before LoadGrid.
    void SetUp() override { e.file = {rec(u"A"_s, u"Ann"_s), rec(u"B"_s, u"Bob"_s), rec(u"C"_s, u"Cy"_s)}; }
    void type(const QString& code, const QString& name)
    {
        e.in[u"txtCode"_s] = code;
        e.in[u"txtName"_s] = name;
    }
};

TEST_F(GridRecordEditorTest, LoadListsEveryRecordAndMarksTheKeyOnly)
{
    // Key "1" belongs to B in row 1. The dirty flag is raised as well, to show that loading clears
    // it.
    e.m_Key = u"1"_s;
    e.m_IsDirty = true;
    ASSERT_TRUE(e.LoadGrid());
    ASSERT_EQ(e.grid().rows(), 3);
    EXPECT_EQ(e.grid().rowCells(1), (QStringList{u"＊"_s, u"B"_s, u"Bob"_s, u"1"_s}));
    EXPECT_FALSE(e.grid().isMarked(0));
    EXPECT_FALSE(e.grid().isPainted(1));   // the mark only, no colour
    // The mark from the Key does not count as a selection; it takes a click to set the selected
    // row.
    EXPECT_EQ(e.m_SelRow, -1);
    EXPECT_FALSE(e.m_IsDirty);

    // Without a Key no row is marked.
    e.m_Key.clear();
    e.LoadGrid();
    EXPECT_EQ(e.grid().firstMarkedRow(), -1);
}

TEST_F(GridRecordEditorTest, AClickMovesMarkAndColourAndFillsTheInputs)
{
    e.LoadGrid();
    ASSERT_TRUE(e.SelectRow(0));
    ASSERT_TRUE(e.SelectRow(2));
    EXPECT_FALSE(e.grid().isMarked(0));
    EXPECT_FALSE(e.grid().isPainted(0));
    EXPECT_TRUE(e.grid().isMarked(2));
    EXPECT_TRUE(e.grid().isPainted(2));
    EXPECT_EQ(e.m_SelRow, 2);
    EXPECT_EQ(e.input(u"txtCode"_s), u"C");
    EXPECT_EQ(e.input(u"txtName"_s), u"Cy");
    // Three rows give the valid numbers 0 to 2, so 3 and -1 lie just outside on either side.
    EXPECT_FALSE(e.SelectRow(3));
    EXPECT_FALSE(e.SelectRow(-1));
}

TEST_F(GridRecordEditorTest, AddAppendsAnUnmarkedRowWithoutKey)
{
    e.LoadGrid();
    type(u"D "_s, u"Dee"_s);
    ASSERT_TRUE(e.ApplyEdit(GridEditMode::Add));
    EXPECT_EQ(e.grid().rowCells(3), (QStringList{QString(), u"D "_s, u"Dee"_s, QString()}));
    EXPECT_TRUE(e.m_IsDirty);
    // Cells keep the text as typed: a trimmed "D" does not match "D ".
    type(u"D"_s, u"x"_s);
    EXPECT_TRUE(e.ApplyEdit(GridEditMode::Add));
}

TEST_F(GridRecordEditorTest, DuplicateChecksSkipTheMarkedRowOnlyWhenUpdating)
{
    e.LoadGrid();
    e.SelectRow(1);           // B
    type(u"B"_s, u"Bobby"_s);
    // Adding does not leave out the marked row, so B collides with itself here, while the same
    // inputs pass as an update below.
    EXPECT_FALSE(e.ApplyEdit(GridEditMode::Add));
    EXPECT_EQ(dialogs.messages().last(), u"dup");
    EXPECT_EQ(e.pendingFocus, u"txtCode");
    ASSERT_TRUE(e.ApplyEdit(GridEditMode::Upd));
    // The update replaces the two field cells and keeps the mark and the Key.
    EXPECT_EQ(e.grid().rowCells(1), (QStringList{u"＊"_s, u"B"_s, u"Bobby"_s, u"1"_s}));
    EXPECT_TRUE(e.grid().isPainted(1));
    // Changing it to another row's code collides.
    type(u"A"_s, u"x"_s);
    EXPECT_FALSE(e.ApplyEdit(GridEditMode::Upd));
    // The refused update left the row as it was.
    EXPECT_EQ(e.grid().cell(1, 1), u"B");
}

TEST_F(GridRecordEditorTest, UpdateAndDeleteNeedAMarkedRow)
{
    e.LoadGrid();
    type(u"Z"_s, u"z"_s);
    EXPECT_FALSE(e.ApplyEdit(GridEditMode::Upd));
    EXPECT_FALSE(e.ApplyEdit(GridEditMode::Del));
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(dialogs.shown[0].text, u"請選擇一筆資料");
    EXPECT_EQ(dialogs.shown[0].title, u"警告訊息");
    EXPECT_FALSE(e.m_IsDirty);

    e.SelectRow(1);
    ASSERT_TRUE(e.ApplyEdit(GridEditMode::Del));
    EXPECT_EQ(e.grid().rows(), 2);
    // C has moved up into the deleted row's place.
    EXPECT_EQ(e.grid().cell(1, 1), u"C");
    EXPECT_EQ(e.input(u"txtCode"_s), u"B");   // the inputs still show the deleted record
    EXPECT_TRUE(e.m_IsDirty);
}

TEST_F(GridRecordEditorTest, SaveWritesEveryRowInGridOrderWithoutKey)
{
    e.LoadGrid();
    e.SelectRow(0);
    e.ApplyEdit(GridEditMode::Del);
    type(u"D"_s, u"Dee"_s);
    e.ApplyEdit(GridEditMode::Add);
    ASSERT_TRUE(e.Save());
    ASSERT_EQ(e.written.count(), 3);
    // Records are compared with all their fields, so a Key left in the written record would make
    // this fail.
    EXPECT_EQ(e.written[0], rec(u"B"_s, u"Bob"_s));
    EXPECT_EQ(e.written[2], rec(u"D"_s, u"Dee"_s));
    EXPECT_EQ(dialogs.messages().last(), u"saved");
    EXPECT_FALSE(e.m_IsDirty);
    EXPECT_EQ(e.grid().rows(), 3);   // not reloaded
}

TEST_F(GridRecordEditorTest, AFailedWriteKeepsGridAndDirtyFlag)
{
    e.LoadGrid();
    type(u"D"_s, u"Dee"_s);
    e.ApplyEdit(GridEditMode::Add);
    // Set after the add, so the edit itself succeeds and the save alone fails.
    e.writeMessage = u"檔案寫入錯誤(75-disk full)!!"_s;
    EXPECT_FALSE(e.Save());
    EXPECT_EQ(dialogs.messages().last(), e.writeMessage);
    EXPECT_TRUE(e.m_IsDirty);
    EXPECT_EQ(e.grid().rows(), 4);
}

TEST_F(GridRecordEditorTest, AFileThatFailedToReadIsNeverSavedOver)
{
    // The store still holds three records, yet the grid must stay empty after this message.
    e.readMessage = u"檔案讀取錯誤(950-第2行)!!"_s;
    EXPECT_FALSE(e.LoadGrid());
    EXPECT_EQ(e.grid().rows(), 0);   // the grid stays empty
    EXPECT_TRUE(e.storeUnread());
    type(u"D"_s, u"Dee"_s);
    // Editing remains possible after a failed read; it is the save that is refused, before
    // WriteStore is called.
    ASSERT_TRUE(e.ApplyEdit(GridEditMode::Add));
    EXPECT_FALSE(e.Save());
    EXPECT_EQ(e.writes, 0);
    EXPECT_EQ(dialogs.messages().last(), UnreadFileSaveRefusedText());
    EXPECT_TRUE(e.m_IsDirty);

    // A missing file is the store's own matter: the write reports it.
    e.readMessage = u"no file"_s;
    e.file.clear();
    e.LoadGrid();
    EXPECT_FALSE(e.storeUnread());
    e.Save();
    EXPECT_EQ(e.writes, 1);

    // A window that could not load (its bank list) refuses as well.
    e.MarkUnloaded();
    EXPECT_FALSE(e.Save());
    // The count stays at the one write made before.
    EXPECT_EQ(e.writes, 1);
}

TEST_F(GridRecordEditorTest, ClearInputEmptiesTexts)
{
    type(u"A"_s, u"B"_s);
    e.ClearInput();
    EXPECT_EQ(e.input(u"txtCode"_s), QString());
    EXPECT_EQ(e.input(u"txtName"_s), QString());
}

TEST(GridRecordTableTest, CellsOutsideTheTableAreEmptyAndRowsFillToTheColumns)
{
    GridRecordTable t({{QString(), u" "_s, Qt::AlignLeft},
                       {u"A"_s, u"a"_s, Qt::AlignLeft},
                       {u"Key"_s, QString(), Qt::AlignLeft}});
    EXPECT_EQ(t.keyColumn(), 2);
    // The first row is one cell short and gets an empty Key; the second has four cells and loses
    // the last.
    t.setRows({{u""_s, u"x"_s}, {u"＊"_s, u"y"_s, u"1"_s, u"extra"_s}});
    EXPECT_EQ(t.rowCells(0), (QStringList{QString(), u"x"_s, QString()}));
    EXPECT_EQ(t.rowCells(1).size(), 3);
    EXPECT_EQ(t.cell(5, 1), QString());
    t.setCell(5, 1, u"z"_s);   // ignored
    EXPECT_EQ(t.firstMarkedRow(), 1);
    EXPECT_TRUE(t.columnFind(u"y"_s, 1, false));
    // The match is in the marked row, so leaving that row out finds nothing. The comparison also
    // tells y from Y.
    EXPECT_FALSE(t.columnFind(u"y"_s, 1, true));
    EXPECT_FALSE(t.columnFind(u"Y"_s, 1, false));
    EXPECT_EQ(t.data(t.index(0, 1), Qt::DisplayRole).toString(), u"x");
}

} // namespace
