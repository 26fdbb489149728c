// The shared record-editor mechanics, on a small editor of its own: four
// columns (mark, serial, key, text), the serial in column 1 and the sort key
// in column 2, so nothing here leans on the batch debit/credit columns.

#include "common/GlobalVar.h"
#include "media/common/MediaFileLayout.h"
#include "common/PackedRow.h"
#include "media/common/MediaRecordEditor.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class TinyEditor : public MediaRecordEditor {
public:
    enum Field { txtKey, txtText };
    TinyEditor()
    {
        declareField(txtKey, QStringLiteral("txtKey"));
        declareField(txtText, QStringLiteral("txtText"));
    }
    bool CheckInput() override
    {
        ++checks;
        if (fieldText(txtKey).isEmpty()) return fail(QStringLiteral("key?"), txtKey);
        return true;
    }
    int checks = 0;

protected:
    int columnCount() const override { return 4; }
    int serialColumn() const override { return 1; }
    int sortKeyColumn() const override { return 2; }
    int listColumnCount() const override { return 3; }
    QString listCellText(int column, int record) const override
    {
        return m_RecData.cell(record, column);
    }
    QString captionPrefix() const override { return QStringLiteral("Tiny - "); }
    QString initialCaption() const override { return QStringLiteral("Tiny"); }
    void loadControls() override {}
    QStringList recordFromFields(Command) const override
    {
        return {QString(), serialCaption(), fieldText(txtKey), fieldText(txtText)};
    }
    void showRecordFields(int record) override
    {
        setFieldText(txtKey, m_RecData.cell(record, 2));
        setFieldText(txtText, m_RecData.cell(record, 3));
        setSerialCaption(m_RecData.cell(record, 1));
    }
};


const RecordButtons Entry{true, false, false, false, false};
const RecordButtons Selected{false, true, true, true, true};
const RecordButtons Full{false, false, true, true, false};

struct Fixture : ::testing::Test {
    ScriptedDialogs dialogs;
    TinyEditor ed;
    Fixture() { ed.FormOpen(); }

    void add(const QString& key, const QString& text = QString())
    {
        ed.setFieldText(TinyEditor::txtKey, key);
        ed.setFieldText(TinyEditor::txtText, text);
        ed.cmdAdd_Click();
    }
    void addMany(int n)
    {
        for (int i = 1; i <= n; ++i) add(QString::number(i), QStringLiteral("t%1").arg(i));
    }
    QStringList column(int c) const
    {
        QStringList out;
        for (int r = 1; r < ed.m_NextSerial; ++r) out << ed.m_RecData.cell(r, c);
        return out;
    }
};

using MediaRecordEditorTest = Fixture;

TEST_F(MediaRecordEditorTest, EmptyWindowShowsEntryStateAndInitialCaption)
{
    EXPECT_EQ(ed.m_NextSerial, 1);
    EXPECT_EQ(ed.m_TopRow, 1);
    EXPECT_EQ(ed.serialCaption(), "1");
    EXPECT_EQ(ed.buttons(), Entry);
    EXPECT_EQ(ed.caption(), "Tiny");
    EXPECT_EQ(ed.m_RecData.limit(), ed.recordLimit());
    EXPECT_EQ(ed.m_RecData.columns(), 4);
    for (int r = 0; r < 8; ++r) EXPECT_EQ(ed.pageCell(2, r), "");
}

TEST_F(MediaRecordEditorTest, AddAppendsShowsLastPageAndMarksChanged)
{
    addMany(10);
    EXPECT_EQ(ed.m_NextSerial, 11);
    EXPECT_EQ(column(1), QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(ed.serialCaption(), "11");
    EXPECT_EQ(ed.m_TopRow, 3);                 // the last page: records 3..10
    EXPECT_EQ(ed.pageCell(2, 7), "10");        // new record on the last list row
    EXPECT_TRUE(ed.m_IsDirty);
    EXPECT_EQ(ed.caption(), "Tiny -  *");      // no file chosen yet
    EXPECT_EQ(ed.buttons(), Entry);
}

TEST_F(MediaRecordEditorTest, FailedCheckLeavesTableUntouched)
{
    add(QString());
    EXPECT_EQ(dialogs.messages(), QStringList{"key?"});
    EXPECT_EQ(ed.m_NextSerial, 1);
    EXPECT_FALSE(ed.m_IsDirty);
}

TEST_F(MediaRecordEditorTest, PagingClampsToFullPages)
{
    struct Case { int records; int top; const char* action; int expectTop; };
    const Case cases[] = {
        {0, 1, "next", 1},   {5, 1, "next", 1},   {8, 1, "next", 1},
        {9, 1, "next", 2},   {9, 2, "prev", 1},   {20, 1, "next", 9},
        {20, 9, "next", 13}, {20, 13, "next", 13}, {20, 13, "prev", 5},
        {20, 5, "prev", 1},  {20, -7, "none", 1},  {20, 99, "none", 13},
    };
    for (const Case& c : cases) {
        ScriptedDialogs d;
        TinyEditor e;
        e.FormOpen();
        for (int i = 1; i <= c.records; ++i) {
            e.setFieldText(TinyEditor::txtKey, QString::number(i));
            e.cmdAdd_Click();
        }
        e.m_TopRow = c.top;
        if (QByteArray(c.action) == "next") e.cmdNext_Click();
        else if (QByteArray(c.action) == "prev") e.cmdPrevious_Click();
        else e.ShowPage(false);
        EXPECT_EQ(e.m_TopRow, c.expectTop) << c.records << " records, top " << c.top << " " << c.action;
        if (c.records >= 8) {
            EXPECT_EQ(e.pageCell(2, 7), QString::number(e.m_TopRow + 7));
        }
    }
}

TEST_F(MediaRecordEditorTest, ClickSelectsAndCancelReturnsToEntry)
{
    addMany(3);
    ed.lblTable_Click(1);
    EXPECT_EQ(ed.m_SelRow, 2);
    EXPECT_EQ(ed.buttons(), Selected);
    EXPECT_EQ(ed.highlightRow(), 1);
    EXPECT_EQ(ed.fieldText(TinyEditor::txtKey), "2");
    EXPECT_EQ(ed.serialCaption(), "2");

    ed.cmdCancel_Click();
    EXPECT_EQ(ed.buttons(), Entry);
    EXPECT_EQ(ed.serialCaption(), "4");
    EXPECT_EQ(ed.m_SelRow, 2);                 // selection and highlight stay
    EXPECT_EQ(ed.highlightRow(), 1);
    EXPECT_EQ(ed.fieldText(TinyEditor::txtKey), "2");
}

TEST_F(MediaRecordEditorTest, ClickOnFreeRowSelectsItButUpdateAndDeleteRefuse)
{
    addMany(2);
    ed.setFieldText(TinyEditor::txtKey, QStringLiteral("typed"));
    ed.lblTable_Click(5);
    EXPECT_EQ(ed.m_SelRow, 6);
    EXPECT_EQ(ed.buttons(), Selected);
    EXPECT_EQ(ed.fieldText(TinyEditor::txtKey), "typed");   // nothing shown
    ed.m_IsDirty = false;

    ed.cmdUpdate_Click();
    ed.cmdDelete_Click();
    ed.cmdInsert_Click();
    EXPECT_EQ(dialogs.messages(), QStringList({"請點選在欲修改的資料列上!!", "請點選在欲刪除的資料列上!!",
                                               "請點選在欲插入的資料列上!!"}));
    EXPECT_EQ(ed.checks, 2);                   // the refusals come before any check
    EXPECT_EQ(ed.m_RecData.row(6), QStringList({"", "", "", ""}));
    EXPECT_FALSE(ed.m_IsDirty);
}

TEST_F(MediaRecordEditorTest, UpdateRewritesSelectedRecordAndKeepsItsMark)
{
    addMany(3);
    ed.lblTable_Click(1);
    ed.cmdDelete_Click();
    ed.lblTable_Click(1);
    EXPECT_TRUE(ed.deleteMarkShown());
    ed.setFieldText(TinyEditor::txtText, QStringLiteral("changed"));
    ed.cmdUpdate_Click();
    EXPECT_EQ(ed.m_RecData.row(2), QStringList({"*", "2", "2", "changed"}));
    EXPECT_EQ(ed.buttons(), Entry);
    EXPECT_FALSE(ed.deleteMarkShown());
}

TEST_F(MediaRecordEditorTest, DeleteMarksAndUndeleteLeavesDirtyAsItWas)
{
    addMany(3);
    ed.SavedAs(QStringLiteral("a.txt"));
    ed.lblTable_Click(0);
    ed.cmdDelete_Click();
    EXPECT_TRUE(ed.m_RecData.isMarked(1));
    EXPECT_EQ(ed.pageCell(0, 0), "*");
    EXPECT_TRUE(ed.m_IsDirty);
    EXPECT_EQ(ed.caption(), "Tiny - a.txt *");
    EXPECT_EQ(ed.buttons(), Entry);

    ed.SavedAs(QStringLiteral("a.txt"));
    ed.lblTable_Click(0);
    ed.cmdUnDelete_Click();
    EXPECT_FALSE(ed.m_RecData.isMarked(1));
    EXPECT_EQ(ed.pageCell(0, 0), "");
    EXPECT_FALSE(ed.m_IsDirty);
    EXPECT_EQ(ed.caption(), "Tiny - a.txt");
}

TEST_F(MediaRecordEditorTest, InsertBeforeSelectedRenumbersAndKeepsMarks)
{
    addMany(3);
    ed.lblTable_Click(1);
    ed.cmdDelete_Click();                     // record 2 marked
    ed.lblTable_Click(0);
    ed.setFieldText(TinyEditor::txtKey, QStringLiteral("new"));
    ed.cmdInsert_Click();
    EXPECT_EQ(ed.m_NextSerial, 5);
    EXPECT_EQ(column(2), QStringList({"new", "1", "2", "3"}));
    EXPECT_EQ(column(1), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(column(0), QStringList({"", "", "*", ""}));
    EXPECT_EQ(ed.m_SelRow, 1);
    EXPECT_EQ(ed.buttons(), Selected);
    EXPECT_TRUE(ed.m_IsDirty);
}

TEST_F(MediaRecordEditorTest, RecordLimit)
{
    TinyEditor e;
    e.setSettings(10, QString());
    e.FormOpen();
    for (int i = 1; i <= 9; ++i) {
        e.setFieldText(TinyEditor::txtKey, QString::number(i));
        e.cmdAdd_Click();
    }
    EXPECT_EQ(e.m_TopRow, 2);
    e.setFieldText(TinyEditor::txtKey, QStringLiteral("10"));
    e.cmdAdd_Click();                         // fills the table
    EXPECT_TRUE(e.isFull());
    EXPECT_EQ(e.m_SelRow, 9);                 // list row 8 of the page shown before
    EXPECT_EQ(e.highlightRow(), 7);
    EXPECT_EQ(e.m_TopRow, 2);                 // the page stays where it was
    EXPECT_EQ(e.buttons(), Full);
    e.cmdCancel_Click();
    EXPECT_EQ(e.buttons(), Full);
    e.cmdUpdate_Click();
    EXPECT_EQ(e.buttons(), Full);

    e.lblTable_Click(0);
    EXPECT_EQ(e.buttons(), Selected);         // 插入 on, but it refuses
    e.cmdInsert_Click();
    e.cmdAdd_Click();
    EXPECT_EQ(dialogs.messages(), QStringList({"已超過筆數限制!", "已超過筆數限制！"}));
    EXPECT_EQ(e.m_NextSerial, 11);

    // One record fewer: an insert fills the table and ends in the full state.
    TinyEditor f;
    f.setSettings(10, QString());
    f.FormOpen();
    for (int i = 1; i <= 9; ++i) {
        f.setFieldText(TinyEditor::txtKey, QString::number(i));
        f.cmdAdd_Click();
    }
    f.lblTable_Click(0);
    f.cmdInsert_Click();
    EXPECT_EQ(f.m_NextSerial, 11);
    EXPECT_EQ(f.buttons(), Full);
}

TEST_F(MediaRecordEditorTest, RefreshDropsMarkedRenumbersAndSelectsFirst)
{
    addMany(4);
    for (int row : {0, 2}) {
        ed.lblTable_Click(row);
        ed.cmdDelete_Click();
    }
    ed.SavedAs(QStringLiteral("f"));
    dialogs.answer(MsgResult::No);
    ed.cmdRefresh_Click();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, "您是否要依照帳號排序？");
    EXPECT_EQ(dialogs.shown[0].title, "重新整理");
    EXPECT_EQ(dialogs.shown[0].defaultButton, MsgResult::No);
    EXPECT_EQ(column(2), QStringList({"2", "4"}));
    EXPECT_EQ(column(1), QStringList({"1", "2"}));
    EXPECT_EQ(ed.m_RecData.row(3), QStringList({"", "", "", ""}));
    EXPECT_EQ(ed.m_SelRow, 1);
    EXPECT_EQ(ed.buttons(), Selected);
    EXPECT_EQ(ed.highlightRow(), 0);
    EXPECT_FALSE(ed.m_IsDirty);
    EXPECT_EQ(ed.caption(), "Tiny - f");
}

TEST_F(MediaRecordEditorTest, RefreshNumbersPastEveryCarry)
{
    // Serials written before a dropped record stay; the others count on
    // through 9, 99 and 999.
    std::vector<QStringList> rows;
    for (int r = 1; r <= 1001; ++r)
        rows.push_back({r == 2 ? QStringLiteral("*") : QString(), r == 1 ? QStringLiteral("1") : QStringLiteral("x"),
                        QString::number(r), QStringLiteral("t")});
    ed.replaceRecords(rows);
    dialogs.answer(MsgResult::No);
    ed.cmdRefresh_Click();
    QStringList expected;
    for (int j = 1; j <= 1000; ++j) expected << QString::number(j);
    EXPECT_EQ(column(1), expected);
    EXPECT_EQ(column(2).mid(0, 2), QStringList({"1", "3"}));
}

TEST_F(MediaRecordEditorTest, RefreshOfAllMarkedAsksNothing)
{
    addMany(2);
    for (int row : {0, 1}) {
        ed.lblTable_Click(row);
        ed.cmdDelete_Click();
    }
    ed.cmdRefresh_Click();
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(ed.m_NextSerial, 1);
    EXPECT_EQ(ed.m_SelRow, 1);
    EXPECT_EQ(ed.buttons(), Selected);
}

// The variant that asks before dropping, sorts without grouping and marks
// the table changed; and clears without a question.
class AskFirstEditor : public TinyEditor {
protected:
    RefreshPolicy refreshPolicy() const override { return {.asksFirst = true, .marksChanged = true}; }
    QString clearQuestion() const override { return QString(); }
};

TEST_F(MediaRecordEditorTest, RefreshVariantAsksFirstAndMarksChanged)
{
    AskFirstEditor e;
    e.FormOpen();
    for (const char* key : {"30", "10", "20"}) {
        e.setFieldText(TinyEditor::txtKey, QString::fromLatin1(key));
        e.cmdAdd_Click();
    }
    e.lblTable_Click(0);
    e.cmdDelete_Click();                       // "30" marked
    e.SavedAs(QStringLiteral("f"));
    dialogs.answer(MsgResult::Yes);
    e.cmdRefresh_Click();
    QStringList keys;
    for (int r = 1; r < e.m_NextSerial; ++r) keys << e.m_RecData.cell(r, 2) + "/" + e.m_RecData.cell(r, 1);
    EXPECT_EQ(keys, QStringList({"10/1", "20/2"}));
    EXPECT_TRUE(e.m_IsDirty);

    // Every record marked: the question still comes, then the table is empty.
    for (int row : {0, 1}) {
        e.lblTable_Click(row);
        e.cmdDelete_Click();
    }
    dialogs.answer(MsgResult::No);
    e.cmdRefresh_Click();
    EXPECT_EQ(e.m_NextSerial, 1);
    EXPECT_EQ(dialogs.messages().size(), 2);

    // Unsaved changes: only the save question (answered No), no clear question.
    dialogs.answer(MsgResult::No);
    e.cmdNewFile_Click();
    EXPECT_EQ(dialogs.messages().size(), 3);
    EXPECT_FALSE(e.m_IsDirty);
}

TEST_F(MediaRecordEditorTest, ClearOffersTheSaveFirstThenAsksAndReloads)
{
    const QString save = QStringLiteral("您的資料已經變更，是否要存檔？");
    const QString clear = QStringLiteral("是否清除所有輸入之交易？");
    addMany(3);
    ed.SavedAs(QStringLiteral("old.txt"));
    ed.MarkChanged();

    dialogs.answer(MsgResult::No).answer(MsgResult::No);   // keep the changes unsaved, do not clear
    ed.cmdNewFile_Click();
    EXPECT_EQ(ed.m_NextSerial, 4);
    dialogs.answer(MsgResult::Yes);                         // save: this editor cannot, so nothing more
    ed.cmdNewFile_Click();
    EXPECT_EQ(ed.m_NextSerial, 4);
    EXPECT_TRUE(ed.m_IsDirty);

    dialogs.answer(MsgResult::No).answer(MsgResult::Yes);
    ed.cmdNewFile_Click();
    EXPECT_EQ(dialogs.messages(), QStringList({save, clear, save, save, clear}));
    EXPECT_EQ(ed.m_NextSerial, 1);
    EXPECT_EQ(ed.m_RecData.row(1), QStringList({"", "", "", ""}));
    // The empty window holds nothing unsaved and belongs to no file, so a
    // later close cannot save it over old.txt.
    EXPECT_FALSE(ed.m_IsDirty);
    EXPECT_EQ(ed.caption(), "Tiny");
    EXPECT_TRUE(ed.fileName().isEmpty());

    // Nothing unsaved: only the clear question.
    addMany(1);
    ed.SavedAs(QStringLiteral("new.txt"));
    dialogs.answer(MsgResult::Yes);
    ed.cmdNewFile_Click();
    EXPECT_EQ(dialogs.messages().size(), 6);
    EXPECT_EQ(ed.m_NextSerial, 1);
}

// An editor whose save completes: a Yes saves, then the clear question comes.
class SavingEditor : public TinyEditor {
public:
    int saves = 0;
    void SaveFile() override { ++saves; SavedAs(QStringLiteral("saved.txt")); }
};

TEST_F(MediaRecordEditorTest, ClearSavesOnYesBeforeItsOwnQuestion)
{
    SavingEditor e;
    e.FormOpen();
    e.setFieldText(TinyEditor::txtKey, QStringLiteral("1"));
    e.cmdAdd_Click();
    ASSERT_TRUE(e.m_IsDirty);
    dialogs.answer(MsgResult::Yes).answer(MsgResult::Yes);
    e.cmdNewFile_Click();
    EXPECT_EQ(e.saves, 1);
    EXPECT_EQ(dialogs.messages(), QStringList({"您的資料已經變更，是否要存檔？", "是否清除所有輸入之交易？"}));
    EXPECT_EQ(e.m_NextSerial, 1);
}

TEST_F(MediaRecordEditorTest, ConfirmSaveChanges)
{
    int saves = 0;
    EXPECT_TRUE(ed.ConfirmSaveChanges([&] { ++saves; }));   // nothing unsaved: no question
    addMany(1);
    dialogs.answer(MsgResult::No).answer(MsgResult::Yes).answer(MsgResult::Yes);
    EXPECT_TRUE(ed.ConfirmSaveChanges([&] { ++saves; }));
    EXPECT_FALSE(ed.ConfirmSaveChanges([&] { ++saves; }));  // the save did not complete
    EXPECT_TRUE(ed.ConfirmSaveChanges([&] { ++saves; ed.SavedAs(QStringLiteral("x")); }));
    EXPECT_EQ(saves, 2);
    ASSERT_EQ(dialogs.shown.size(), 3);
    EXPECT_EQ(dialogs.shown[0].text, "您的資料已經變更，是否要存檔？");
    EXPECT_EQ(dialogs.shown[0].defaultButton, MsgResult::Yes);
}

TEST_F(MediaRecordEditorTest, FormOpenResetsControlsButKeepsDirtyFlag)
{
    addMany(2);
    ed.lblTable_Click(0);
    ed.FormOpen();
    EXPECT_TRUE(ed.m_IsDirty);
    EXPECT_EQ(ed.caption(), "Tiny");
    EXPECT_EQ(ed.fileName(), "");
    EXPECT_EQ(ed.highlightRow(), -1);
    EXPECT_EQ(ed.fieldText(TinyEditor::txtKey), "");
    EXPECT_EQ(ed.m_NextSerial, 1);
    EXPECT_EQ(ed.buttons(), Entry);
}

// ---- the sort ------------------------------------------------------------------

MediaRecordTable tableOf(const QStringList& keys)
{
    MediaRecordTable t(4, keys.size() + 2);
    for (int i = 0; i < keys.size(); ++i)
        t.setRow(i + 1, {QString(), QString::number(i + 1), keys[i], QString()});
    return t;
}

QStringList serials(const MediaRecordTable& t, int n)
{
    QStringList out;
    for (int r = 1; r <= n; ++r) out << t.cell(r, 1);
    return out;
}

TEST(QuickSortByAccount, OrdersByTheNumericValueOfTheKey)
{
    struct Case { QStringList keys; QStringList order; };
    const Case cases[] = {
        {{"3", "1", "2"}, {"2", "3", "1"}},
        {{"9"}, {"1"}},
        // numeric, not text order; a key that is no number counts 0
        {{"100", "20", "x", "3"}, {"3", "4", "2", "1"}},
    };
    for (const Case& c : cases) {
        MediaRecordTable t = tableOf(c.keys);
        MediaRecordEditor::QuickSortByAccount(t, 1, int(c.keys.size()), 2);
        EXPECT_EQ(serials(t, int(c.keys.size())), c.order) << c.keys.join(',').toStdString();
    }
}

// No order among equal keys is promised (the sort is not stable): only that
// the keys end in order and every row is still there, whole.
TEST(QuickSortByAccount, EqualKeysEndSortedWithEveryRowKept)
{
    const QList<QStringList> cases = {
        {"5", "5", "5"}, {"5", "5", "5", "5"}, {"7", "5", "7", "5"}, {"5", "1", "5", "1", "5"}};
    for (const QStringList& keys : cases) {
        SCOPED_TRACE(keys.join(',').toStdString());
        const int n = int(keys.size());
        MediaRecordTable t = tableOf(keys);
        MediaRecordEditor::QuickSortByAccount(t, 1, n, 2);
        QStringList rows, expected;
        for (int r = 1; r <= n; ++r) {
            if (r > 1) {
                EXPECT_LE(t.cell(r - 1, 2).toInt(), t.cell(r, 2).toInt()) << r;
            }
            rows << t.cell(r, 1) + u':' + t.cell(r, 2);
            expected << QString::number(r) + u':' + keys[r - 1];
        }
        rows.sort();
        EXPECT_EQ(rows, expected);
    }
}

TEST(QuickSortByAccount, SortsLargeTablesAndKeepsMarksWithTheirRows)
{
    QStringList keys;
    for (int i = 0; i < 5000; ++i) keys << QString::number((i * 7919) % 1000 + 100000000000LL);
    MediaRecordTable t = tableOf(keys);
    t.setCell(1, 0, QStringLiteral("*"));
    MediaRecordEditor::QuickSortByAccount(t, 1, 5000, 2);
    for (int r = 2; r <= 5000; ++r)
        ASSERT_LE(t.cell(r - 1, 2).toLongLong(), t.cell(r, 2).toLongLong()) << r;
    EXPECT_EQ(t.cell(1, 0), "*");              // the mark stays with row 1
    int marks = 0;
    for (int r = 1; r <= 5000; ++r) marks += t.isMarked(r);
    EXPECT_EQ(marks, 1);
}

TEST(SwapRows, ExchangesAllColumnsButTheMark)
{
    MediaRecordTable t(4, 3);
    t.setRow(1, {"*", "1", "a", "x"});
    t.setRow(2, {"", "2", "b", "y"});
    MediaRecordEditor::SwapRows(t, 1, 2);
    EXPECT_EQ(t.row(1), QStringList({"*", "2", "b", "y"}));
    EXPECT_EQ(t.row(2), QStringList({"", "1", "a", "x"}));
}

// A row never written, or emptied, reads as empty texts of every column
// whichever way it is read, and takes a cell as a full row would.
TEST(MediaRecordTable, AnEmptyRowReadsAndTakesCellsAsAFullOne)
{
    MediaRecordTable t(3, 4);
    const QStringList empty{QString(), QString(), QString()};
    t.setRow(2, {"*", "b", "c"});
    t.clearRow(2);
    for (const int r : {1, 2}) {
        EXPECT_EQ(t.row(r), empty) << r;
        EXPECT_EQ(t.row(r).size(), 3) << r;
        for (int c = 0; c < 3; ++c) EXPECT_TRUE(t.cell(r, c).isNull() && t.cellRef(r, c).isNull()) << r << c;
        EXPECT_FALSE(t.isMarked(r)) << r;
    }
    // Read in place, an empty row and one the table does not hold are
    // every column's empty cell (a save reads all of a record's cells so).
    for (const int r : {0, 1, 2, 5}) {
        const QString* const cells = t.rowCells(r);
        for (int c = 0; c < 3; ++c) EXPECT_TRUE(cells[c].isNull()) << r << c;
    }
    t.setCell(1, 1, QStringLiteral("x"));
    EXPECT_EQ(t.row(1), QStringList({QString(), "x", QString()}));
    t.setCell(2, 0, QStringLiteral("*"));
    EXPECT_TRUE(t.isMarked(2));
    t.swapRows(1, 3);
    EXPECT_EQ(t.row(1), empty);
    EXPECT_EQ(t.cell(3, 1), "x");
    EXPECT_EQ(t.row(0), empty);   // no such row
    EXPECT_EQ(t.rowCells(3)[1], "x");

    // A table moved from holds nothing, and no longer claims its texts' stamp.
    const quint64 stamp = t.stamp();
    MediaRecordTable moved(std::move(t));
    EXPECT_EQ(moved.stamp(), stamp);
    EXPECT_EQ(moved.cell(3, 1), "x");
    EXPECT_EQ(t.limit(), -1);
    EXPECT_EQ(t.stamp(), 0u);
}

// Dropping a table (replaced, resized, destroyed) leaves every text it
// shared with anything else whole: records whose cells share one block, a
// cell of one record repeated in the next, a row and single cells copied out.
TEST(MediaRecordTable, DroppedRowsLeaveTheTextsTheyShareWhole)
{
    const auto packed = [](const QString& a, const QString& b, const QString& shared) {
        PackedRow cells(4);
        cells.set(1, a);
        cells.set(2, b);
        cells.setShared(3, shared);
        return cells.take();
    };
    const QString literal = QStringLiteral("literal");
    for (const int drop : {0, 1, 2}) {
        SCOPED_TRACE(drop);
        QStringList keptRow;
        QString keptCell, repeated;
        {
            MediaRecordTable t(4, 5);
            t.setRow(1, packed(QStringLiteral("a1"), QStringLiteral("b1"), literal));
            repeated = t.cell(1, 2);
            t.setRow(2, packed(QStringLiteral("a2"), QStringLiteral("b2"), repeated));
            t.setRow(3, packed(QStringLiteral("a3"), QStringLiteral("b3"), t.cell(2, 1)));
            keptRow = t.row(3);
            keptCell = t.cell(2, 2);
            if (drop == 0) t = MediaRecordTable(4, 5);
            if (drop == 1) t.resize(4, 2);
        }
        EXPECT_EQ(keptRow, QStringList({QString(), "a3", "b3", "a2"}));
        EXPECT_EQ(keptCell, "b2");
        EXPECT_EQ(repeated, "b1");
    }
}

} // namespace

// The template's per-field rules on a small editor: a file-level field copied
// into every record (one that marks the table changed, one that does not),
// an editable list taking typed text, and a field switched off.
class FileLevelEditor : public TinyEditor {
public:
    enum { txtFile = 2, cboKind = 3, txtQuiet = 4 };
    FileLevelEditor()
    {
        declareField(txtFile, QStringLiteral("txtFile"));
        declareEditableList(cboKind, QStringLiteral("cboKind"));
        declareField(txtQuiet, QStringLiteral("txtQuiet"));
        declareFileLevelField(txtFile, 3, true);
        declareFileLevelField(txtQuiet, 2);
    }
};

TEST_F(MediaRecordEditorTest, FileLevelFieldsEditableListsAndEnabledFields)
{
    FileLevelEditor e;
    e.FormOpen();
    for (const char* key : {"1", "2"}) {
        e.setFieldText(TinyEditor::txtKey, QString::fromLatin1(key));
        e.cmdAdd_Click();
    }
    e.SavedAs(QStringLiteral("f"));
    e.setFieldText(FileLevelEditor::txtQuiet, QStringLiteral("Q"));
    EXPECT_EQ(e.m_RecData.cell(1, 2), "Q");
    EXPECT_EQ(e.m_RecData.cell(2, 2), "Q");
    EXPECT_FALSE(e.m_IsDirty);
    e.setFieldText(FileLevelEditor::txtFile, QStringLiteral("F"));
    EXPECT_EQ(e.m_RecData.cell(1, 3), "F");
    EXPECT_EQ(e.m_RecData.cell(2, 3), "F");
    EXPECT_TRUE(e.m_IsDirty);

    e.setFieldItems(FileLevelEditor::cboKind, {QStringLiteral("A"), QStringLiteral("B")});
    e.setFieldText(FileLevelEditor::cboKind, QStringLiteral("B"));
    EXPECT_EQ(e.fieldIndex(FileLevelEditor::cboKind), 1);
    e.setFieldText(FileLevelEditor::cboKind, QStringLiteral("typed"));
    EXPECT_EQ(e.fieldIndex(FileLevelEditor::cboKind), -1);
    EXPECT_EQ(e.fieldText(FileLevelEditor::cboKind), "typed");
    // A plain list takes no typed text.
    EXPECT_FALSE(e.isEditableList(TinyEditor::txtKey));

    EXPECT_TRUE(e.fieldEnabled(FileLevelEditor::txtFile));
    e.setFieldEnabled(FileLevelEditor::txtFile, false);
    EXPECT_FALSE(e.fieldEnabled(FileLevelEditor::txtFile));
}

namespace {
// A layout whose check refuses every save: what runs before the check shows.
class RefusingLayout : public MediaFileLayout {
public:
    int lineWidth() const override { return 4; }
    int columns() const override { return 4; }
    QString saveFilter() const override { return QStringLiteral("*.t"); }
    QString openFilter() const override { return QStringLiteral("*.t"); }
    bool usesWeight() const override { return false; }
    QString checkBeforeSave(MediaEditorLink&) const override { return QStringLiteral("refused"); }
    std::unique_ptr<MediaSaveWriter> beginSave(MediaEditorLink&) const override { return nullptr; }
    MediaLineResult readLine(const QString&, int, int, int, const QStringList&,
                             const QMap<QString, QString>&) const override
    {
        return {};
    }
    QString lengthMessage(int) const override { return {}; }
};

// 重新整理 without the sort, run by the save before anything else.
class RefreshingSaveEditor : public TinyEditor {
public:
    const MediaFileLayout* fileLayout() const override { return &layout; }
    RefusingLayout layout;

protected:
    RefreshPolicy refreshPolicy() const override { return {.sorts = false, .beforeSave = true}; }
};
} // namespace

TEST_F(MediaRecordEditorTest, RefreshWithoutSortAndASaveThatRefreshesFirst)
{
    RefreshingSaveEditor e;
    e.FormOpen();
    for (const char* key : {"30", "10", "20"}) {
        e.setFieldText(TinyEditor::txtKey, QString::fromLatin1(key));
        e.cmdAdd_Click();
    }
    e.lblTable_Click(1);
    e.cmdDelete_Click();                       // "10" marked
    e.cmdRefresh_Click();                      // no question, no sort
    QStringList keys;
    for (int r = 1; r < e.m_NextSerial; ++r) keys << e.m_RecData.cell(r, 2) + "/" + e.m_RecData.cell(r, 1);
    EXPECT_EQ(keys, QStringList({"30/1", "20/2"}));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(e.buttons(), Selected);

    e.lblTable_Click(0);
    e.cmdDelete_Click();                       // "30" marked
    EXPECT_FALSE(e.SaveMediaFile());
    // The marked record is gone although the save went no further.
    EXPECT_EQ(e.m_NextSerial, 2);
    EXPECT_EQ(e.m_RecData.cell(1, 2), "20");
    EXPECT_EQ(dialogs.messages(), QStringList{"refused"});
}

namespace {
// A save that refreshes first, with totals of its own: the sum of the keys.
class CountingSaveEditor : public RefreshingSaveEditor {
public:
    qint64 sum = -1;
    int recounts = 0;

protected:
    void recount() override
    {
        ++recounts;
        sum = 0;
        for (int r = 1; r < m_NextSerial; ++r) sum += m_RecData.cell(r, 2).toLongLong();
    }
};
} // namespace

// The save's 重新整理 counts again whatever changed the records since the
// totals were counted, however it changed them, and leaves totals counted
// from the same records as they are.
TEST_F(MediaRecordEditorTest, TheSavesRefreshCountsTheTotalsOfTheRecordsAsTheyAre)
{
    CountingSaveEditor e;
    e.FormOpen();
    for (const char* key : {"1", "2", "4"}) {
        e.setFieldText(TinyEditor::txtKey, QString::fromLatin1(key));
        e.cmdAdd_Click();
    }
    ASSERT_EQ(e.sum, 7);
    const int counted = e.recounts;
    e.SaveMediaFile();
    EXPECT_EQ(e.sum, 7);
    EXPECT_EQ(e.recounts, counted);   // nothing changed since the last count

    struct Change { const char* what; std::function<void(CountingSaveEditor&)> make; qint64 sum; };
    const Change changes[] = {
        {"a cell written", [](CountingSaveEditor& ed) { ed.m_RecData.setCell(1, 2, QStringLiteral("8")); }, 14},
        {"a record marked", [](CountingSaveEditor& ed) { ed.m_RecData.setCell(2, 0, QStringLiteral("*")); }, 12},
        {"the records replaced", [](CountingSaveEditor& ed) {
             ed.replaceRecords({{QString(), QStringLiteral("1"), QStringLiteral("30"), QString()}});
         }, 30},
        {"rows exchanged and the count lowered", [](CountingSaveEditor& ed) {
             ed.m_RecData.setRow(2, QStringList{QString(), QStringLiteral("2"), QStringLiteral("5"), QString()});
             ed.m_NextSerial = 3;
             ed.m_RecData.swapRows(1, 2);
         }, 35},
        {"a row emptied", [](CountingSaveEditor& ed) { ed.m_RecData.clearRow(2); }, 5},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.make(e);
        e.SaveMediaFile();
        EXPECT_EQ(e.sum, c.sum);
    }
}
