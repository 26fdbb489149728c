// The query windows' logic over real store files: the exact-match filter,
// delete marks, the merge by Key on save and the Keys after it, and the
// dirty flag's rules.

#include "datastore/modDataSetProc.h"
#include "payees/PayeeChecks.h"
#include "payees/PayeeQuery.h"
#include "platform/Big5Text.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The account is the employee code without its first letter, so E01 gets account 01. No Key is set
// here: the queries meet it after the file has been read.
Record employee(const QString& group, const QString& no, const QString& name, const QString& id)
{
    return {{u"Group"_s, group},        {u"EmpNo"_s, no},          {u"EmpName"_s, name},
            {u"BusinessNo"_s, id},      {u"BankNo"_s, u"0040037"_s}, {u"Account"_s, no.mid(1)},
            {u"FeeType"_s, u"外加"_s},  {u"EMail"_s, QString()},   {u"Memo"_s, QString()}};
}

// Four stored employees with the overlaps the criteria need: E01 and E03 share an ID, the names of
// E01 and E02 begin alike, and E04 has no ID. Their places in the file give the Keys 0 to 3.
struct PayeeQueryTest : testing::Test {
    TempProgramFolder folder;
    ScriptedDialogs dialogs;

    void SetUp() override
    {
        QDir(folder.path()).mkpath(u"DataSet"_s);
        writeFileBytes(path(), QByteArray());
        RecordCollection records;
        records.add(employee(u"業務"_s, u"E01"_s, u"王大明"_s, u"A123456789"_s));
        records.add(employee(u"業務"_s, u"E02"_s, u"王大明二"_s, u"B123456780"_s));
        records.add(employee(u"行政"_s, u"E03"_s, u"李小華"_s, u"A123456789"_s));
        records.add(employee(u"行政"_s, u"E04"_s, u"陳一"_s, QString()));
        ASSERT_EQ(WriteEmployeeData(records), QString());
    }
    QString path() const { return folder.file(u"DataSet/Employee.dat"_s); }
    // Reads the file and not the window's records, so the tests see what was really saved. EXPECT
    // is used because an ASSERT cannot stand in a function that returns a value.
    RecordCollection stored() const
    {
        RecordCollection r;
        EXPECT_EQ(ReadEmployeeData(r, false, false), QString());
        return r;
    }
    // Of the employee grid's columns, 2 is the employee code, 9 the memo and 10 the Key.
    QStringList column(PayeeQuery& q, int c) const
    {
        QStringList out;
        for (int r = 0; r < q.grid().rows(); ++r) out << q.grid().cell(r, c);
        return out;
    }
    // 類別, 統一證號/身份證號, 員工代碼, 員工名稱
    static QStringList crit(const char* g, const char* id, const char* no, const char* name)
    {
        return {QString::fromUtf8(g), QString::fromUtf8(id), QString::fromUtf8(no),
                QString::fromUtf8(name)};
    }
};

TEST_F(PayeeQueryTest, CriteriaMatchWholeTextsExactlyAndAllMustHold)
{
    PayeeQuery q(EmployeeQueryKind());
    q.Load();
    EXPECT_EQ(q.grid().rows(), 0);   // empty until the first query
    EXPECT_EQ(q.Query(crit("業務", "", "", "")), PayeeQuery::QueryResult::Listed);
    EXPECT_EQ(column(q, 2), (QStringList{u"E01"_s, u"E02"_s}));
    EXPECT_EQ(column(q, 10), (QStringList{u"0"_s, u"1"_s}));
    EXPECT_EQ(q.grid().cell(0, 7), u"外加");

    const struct {
        QStringList criteria;
        QStringList found;
    } cases[] = {
        {crit("", "A123456789", "", ""), {u"E01"_s, u"E03"_s}},
        {crit("行政", "A123456789", "", ""), {u"E03"_s}},
        {crit("", "a123456789", "", ""), {}},          // case counts
        {crit("", "", "", "王大"), {}},                 // no prefix match
        {crit("", "", " E04 ", ""), {u"E04"_s}},       // criteria are trimmed
        {crit("", "", "", "王大明"), {u"E01"_s}},
    };
    for (const auto& c : cases) {
        // A query that finds records must show no message, which can be seen only when the earlier
        // ones are gone.
        dialogs.clearShown();
        q.Query(c.criteria);
        EXPECT_EQ(column(q, 2), c.found) << c.criteria.join(u'|').toStdString();
        EXPECT_EQ(dialogs.messages(), c.found.isEmpty() ? QStringList{u"查無資料!!"_s} : QStringList{});
    }
}

TEST_F(PayeeQueryTest, AQueryWithoutCriteriaEmptiesTheGridAndKeepsTheDirtyFlag)
{
    PayeeQuery q(EmployeeQueryKind());
    q.Load();
    q.Query(crit("業務", "", "", ""));
    q.m_IsDirty = true;
    // Half-width and full-width blanks count as no criterion. Emptying the grid saves nothing, so
    // the flag set above has to stay.
    EXPECT_EQ(q.Query(crit(" ", "　", "", "")), PayeeQuery::QueryResult::NoCriteria);
    EXPECT_EQ(q.grid().rows(), 0);
    EXPECT_EQ(dialogs.messages().last(), u"請至少輸入一查詢條件!!");
    EXPECT_TRUE(q.m_IsDirty);
}

TEST_F(PayeeQueryTest, DeleteMarksTheRecordAndSaveDropsIt)
{
    PayeeQuery q(EmployeeQueryKind());
    q.Load();
    q.Query(crit("業務", "", "", ""));
    EXPECT_FALSE(q.Delete());
    EXPECT_EQ(dialogs.shown.last().title, u"警告訊息");
    q.SelectRow(0);
    ASSERT_TRUE(q.Delete());
    EXPECT_EQ(column(q, 2), QStringList{u"E02"_s});
    // The empty Key is the delete mark; the record keeps its place in m_Records until Save drops
    // it.
    EXPECT_EQ(q.m_Records[0].value(u"Key"_s), QString());
    EXPECT_TRUE(q.m_IsDirty);

    // A query lists the deleted record again, without Key; deletions stay
    // pending, so the window stays dirty.
    q.Query(crit("業務", "", "", ""));
    EXPECT_EQ(column(q, 10), (QStringList{QString(), u"1"_s}));
    EXPECT_TRUE(q.m_IsDirty);

    ASSERT_TRUE(q.Save());
    EXPECT_EQ(dialogs.messages().last(), u"員工基本資料設定：成功");
    const RecordCollection after = stored();
    ASSERT_EQ(after.count(), 3);
    EXPECT_EQ(after[0].value(u"EmpNo"_s), u"E02");
    EXPECT_FALSE(q.m_IsDirty);
}

TEST_F(PayeeQueryTest, SaveMergesEditedRowsByKeyAndRenumbersTheKeys)
{
    PayeeQuery q(EmployeeQueryKind());
    q.Load();
    q.Query(crit("", "A123456789", "", ""));   // E01 (Key 0), E03 (Key 2)
    q.SelectRow(0);
    q.Delete();                                  // E01 goes
    q.Query(crit("行政", "", "", ""));          // E03 (2), E04 (3)
    // Without column 0 and the Key, so index 2 is the name, which the grid has in column 3.
    QStringList edited = q.grid().rowCells(0).mid(1, 9);
    edited[2] = u"李大華"_s;
    q.WriteBackRow(0, edited);
    EXPECT_TRUE(q.m_RowsEdited);
    // Save drops E01, takes the edited E03 in by its Key 2 and writes three records. E02, E03 and
    // E04 are then at 0, 1 and 2, so E03's Key changes from 2 to 1 and E04's from 3 to 2.
    ASSERT_TRUE(q.Save());

    const RecordCollection after = stored();
    ASSERT_EQ(after.count(), 3);
    EXPECT_EQ(after[1].value(u"EmpName"_s), u"李大華");
    EXPECT_EQ(after[2].value(u"EmpNo"_s), u"E04");
    // The Keys now name the records' places in the file, in the records
    // and in the grid, so a later 維護 opens the right one.
    EXPECT_EQ(column(q, 10), (QStringList{u"1"_s, u"2"_s}));
    EXPECT_EQ(q.m_Records[1].value(u"Key"_s), u"1");
    EXPECT_EQ(q.m_Records[1].value(u"EmpNo"_s), u"E03");
}

TEST_F(PayeeQueryTest, QueryWarnsBeforeDroppingDetailEdits)
{
    PayeeQuery q(EmployeeQueryKind());
    q.Load();
    q.Query(crit("行政", "", "", ""));
    QStringList edited = q.grid().rowCells(1).mid(1, 9);
    // Index 8 is the memo, the last of the nine cells, and column 9 in the grid.
    edited[8] = u"改過"_s;
    q.WriteBackRow(1, edited);
    q.m_IsDirty = true;

    // Cancel leaves the grid and the edit as they were, and the new criteria are not run.
    dialogs.answer(MsgResult::Cancel);
    EXPECT_EQ(q.Query(crit("業務", "", "", "")), PayeeQuery::QueryResult::Kept);
    EXPECT_EQ(q.grid().cell(1, 9), u"改過");
    EXPECT_EQ(dialogs.shown.last().buttons, MsgButtons::YesNoCancel);

    dialogs.answer(MsgResult::No);   // dropped: nothing pending, clean
    q.Query(crit("業務", "", "", ""));
    EXPECT_FALSE(q.m_IsDirty);
    EXPECT_FALSE(q.m_RowsEdited);
    // Record 3 is E04, the row that was edited: No has not written its memo.
    EXPECT_EQ(stored()[3].value(u"Memo"_s), QString());

    q.Query(crit("行政", "", "", ""));
    q.WriteBackRow(1, edited);
    dialogs.answer(MsgResult::Yes);   // saved first
    q.Query(crit("業務", "", "", ""));
    // Yes writes the edit to the file before the new rows replace the old ones in the grid.
    EXPECT_EQ(stored()[3].value(u"Memo"_s), u"改過");
    EXPECT_EQ(column(q, 2), (QStringList{u"E01"_s, u"E02"_s}));
}

// A save that fails must lose nothing: the delete mark on E02 stays in memory with the row edits.
// Once the e-mail is put right, the second Save carries out both, so three records remain.
TEST_F(PayeeQueryTest, AFailedWriteKeepsTheDirtyFlagAndARetryWritesTheSame)
{
    PayeeQuery q(EmployeeQueryKind());
    q.Load();
    q.Query(crit("業務", "", "", ""));
    q.SelectRow(1);
    q.Delete();
    QStringList edited = q.grid().rowCells(0).mid(1, 9);
    edited[7] = u"王@mail.tw"_s;   // a double-byte character in a single-byte field
    q.WriteBackRow(0, edited);
    EXPECT_FALSE(q.Save());
    EXPECT_TRUE(dialogs.messages().last().startsWith(u"檔案寫入錯誤(950-"_s));
    EXPECT_TRUE(q.m_IsDirty);
    EXPECT_EQ(stored().count(), 4);   // the file is untouched
    EXPECT_EQ(q.grid().cell(0, 10), u"0");   // Keys still name the file as it is

    edited[7] = u"wang@mail.tw"_s;
    q.WriteBackRow(0, edited);
    ASSERT_TRUE(q.Save());
    EXPECT_EQ(stored().count(), 3);
    EXPECT_EQ(stored()[0].value(u"EMail"_s), u"wang@mail.tw");
}

TEST_F(PayeeQueryTest, AFileThatFailedToReadIsNeverSavedOver)
{
    // The added line cannot be decoded. The records that were read can still be queried, but
    // writing them back would replace the whole file and lose that line, so Save refuses and the
    // bytes stay the same.
    QByteArray bytes = readFileBytes(path());
    bytes.append(Big5::encode(u"行政"_s) + QByteArray("\x81\x20 broken\r\n"));
    writeFileBytes(path(), bytes);
    PayeeQuery q(EmployeeQueryKind());
    q.Load();
    EXPECT_TRUE(dialogs.messages().last().startsWith(u"檔案讀取錯誤(950-"_s));
    EXPECT_TRUE(q.storeUnread());
    q.Query(crit("業務", "", "", ""));
    q.SelectRow(0);
    q.Delete();
    EXPECT_FALSE(q.Save());
    EXPECT_EQ(dialogs.messages().last(), UnreadFileSaveRefusedText());
    EXPECT_EQ(readFileBytes(path()), bytes);
}

TEST_F(PayeeQueryTest, AMissingFileGivesTheStoresMessage)
{
    QFile::remove(path());
    // The fixture writes Employee.dat only, so the customer kind meets a missing file. That is
    // told apart from a file that could not be read: storeUnread stays false.
    PayeeQuery q(CustomerQueryKind());
    q.Load();
    EXPECT_EQ(dialogs.messages(), QStringList{u"無客戶資料檔!!"_s});
    EXPECT_FALSE(q.storeUnread());
    EXPECT_EQ(q.m_Records.count(), 0);
}

TEST(PayeeQueryPartsTest, MarkDropAndMerge)
{
    RecordCollection records;
    for (int i = 0; i < 3; ++i)
        records.add({{u"EmpNo"_s, QString::number(i)}, {u"Key"_s, QString::number(i)}});
    // Key 1 is found and emptied; no record has Key 9, so that call answers false. Dropping takes
    // out the record with the empty Key and does not renumber the others.
    EXPECT_TRUE(MarkRecordDeleted(records, u"1"_s));
    EXPECT_FALSE(MarkRecordDeleted(records, u"9"_s));
    const RecordCollection kept = DropDeletedRecords(records);
    ASSERT_EQ(kept.count(), 2);
    EXPECT_EQ(kept[1].value(u"Key"_s), u"2");   // each keeps its own Key

    // An empty criterion is passed over even when the record has no such field; with y asked for
    // in B, the missing field no longer matches.
    EXPECT_TRUE(PayeeMatches({{u"A"_s, u"x"_s}}, {u"A"_s, u"B"_s}, {u"x"_s, QString()}));
    EXPECT_FALSE(PayeeMatches({{u"A"_s, u"x"_s}}, {u"A"_s, u"B"_s}, {u"x"_s, u"y"_s}));
}

} // namespace
