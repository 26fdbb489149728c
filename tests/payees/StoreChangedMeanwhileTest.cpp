// Every payee editor and query window over a store file that another window
// or another program saved after the window read it: the window's 存檔
// writes nothing, says so, and keeps the user's change.

#include "datastore/modDataSetProc.h"
#include "payees/FCustPayees.h"
#include "payees/PayeeEditors.h"
#include "payees/PayeeQuery.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The whole message is compared, and as the only one shown, so a change of wording or a second
// dialog during the refused save fails the test.
const QString Stale = u"資料檔已被其他視窗或程式更新，未存檔！請關閉視窗後重新開啟。"_s;

// One row of the table the test loops over. The windows come from functions rather than as objects
// because each round needs fresh ones that have not read the file yet.
struct PayeeStore {
    const char* file;
    const char* codeField;
    std::function<std::unique_ptr<GridRecordEditor>()> editor;
    PayeeQueryKind (*queryKind)();
    // The length follows the query kind: four criteria for employees and customers, two for the
    // foreign-currency payees. Where a group is asked for, it is the one payees() gives each
    // record.
    QStringList everyone;   // query criteria that list both stored payees
    std::function<QString(const RecordCollection&)> write;
};

QList<PayeeStore> payeeStores()
{
    return {
        {"Employee.dat", "EmpNo", [] { return std::make_unique<EmployeeEditor>(); }, EmployeeQueryKind,
         {u"業務"_s, {}, {}, {}}, [](const RecordCollection& c) { return WriteEmployeeData(c); }},
        {"Customer.dat", "CustNo", [] { return std::make_unique<CustomerEditor>(); }, CustomerQueryKind,
         {u"業務"_s, {}, {}, {}}, [](const RecordCollection& c) { return WriteCustomerData(c); }},
        {"FCust.dat", "CustNo", [] { return std::make_unique<FCustEditor>(); }, FCustQueryKind,
         {{}, {}}, [](const RecordCollection& c) { return WriteFCustData(c); }},
    };
}

// Builds records that differ in code and account: code "P01" gets account "01". The code goes
// under the store's own field name.
RecordCollection payees(const PayeeStore& s, const QStringList& codes)
{
    RecordCollection c;
    for (const QString& code : codes)
        c.add({{u"Group"_s, u"業務"_s}, {QString::fromLatin1(s.codeField), code}, {u"Account"_s, code.mid(1)}});
    return c;
}

// The first window's change, a deletion of the first payee, and its save.
struct FirstWindow {
    // Has to run before the file is changed, because the refusal depends on what the window had
    // read by then.
    std::function<void()> loadAndDelete;
    std::function<bool()> save;
    std::function<bool()> dirty;
    std::function<int()> rows;
};

// The lambdas hold a reference to the editor, so it must outlive the returned struct. ASSERT
// macros return from the function they stand in without a value, which is why this lambda returns
// nothing.
FirstWindow editorWindow(GridRecordEditor& e)
{
    return {[&e] {
                ASSERT_TRUE(e.LoadGrid());
                ASSERT_TRUE(e.SelectRow(0));
                ASSERT_TRUE(e.ApplyEdit(GridEditMode::Del));
            },
            [&e] { return e.Save(); }, [&e] { return e.m_IsDirty; }, [&e] { return e.grid().rows(); }};
}

FirstWindow queryWindow(PayeeQuery& q, const QStringList& everyone)
{
    // The window is held by reference but the criteria by copy, so only the window has to outlive
    // the struct.
    return {[&q, everyone] {
                q.Load();
                ASSERT_EQ(q.Query(everyone), PayeeQuery::QueryResult::Listed);
                ASSERT_TRUE(q.SelectRow(0));
                ASSERT_TRUE(q.Delete());
            },
            [&q] { return q.Save(); }, [&q] { return q.m_IsDirty; }, [&q] { return q.grid().rows(); }};
}

struct StoreChangedMeanwhileTest : testing::Test {
    TempProgramFolder folder;
    ScriptedDialogs dialogs;

    void SetUp() override
    {
        QDir(folder.path()).mkpath(u"DataSet"_s);
        folder.copyShipped(u"Country.dat"_s);
        // Every store starts as a file of zero bytes; the payees are written at the start of each
        // round.
        for (const PayeeStore& s : payeeStores())
            writeFileBytes(folder.file(u"DataSet/"_s + QString::fromLatin1(s.file)), {});
    }
    QByteArray bytes(const char* file) const
    {
        return readFileBytes(folder.file(u"DataSet/"_s + QString::fromLatin1(file)));
    }
};

} // namespace

TEST_F(StoreChangedMeanwhileTest, EveryPayeeWindowRefusesToSaveOverAChangedFile)
{
    enum class Change { OtherProgram, OtherWindow };
    for (const PayeeStore& s : payeeStores()) {
        for (const bool firstIsEditor : {true, false}) {
            for (const Change change : {Change::OtherProgram, Change::OtherWindow}) {
                SCOPED_TRACE(std::string(s.file) + (firstIsEditor ? " editor" : " query")
                             + (change == Change::OtherProgram ? " / other program" : " / other window"));
                // Puts the file back to two payees, since the previous round left three in it.
                ASSERT_EQ(s.write(payees(s, {u"P01"_s, u"P02"_s})), QString());
                // Both kinds of window are built though a round drives only one as the first
                // window. They are declared ahead of the struct that refers to them, so they are
                // destroyed after it.
                const std::unique_ptr<GridRecordEditor> editor = s.editor();
                PayeeQuery query(s.queryKind());
                const FirstWindow first =
                    firstIsEditor ? editorWindow(*editor) : queryWindow(query, s.everyone);
                first.loadAndDelete();

                if (change == Change::OtherProgram) {
                    // Three payees where the window read two, so the file really differs from what
                    // was loaded.
                    ASSERT_EQ(s.write(payees(s, {u"P01"_s, u"P02"_s, u"P03"_s})), QString());
                } else {
                    // The other kind of window adds a payee and saves.
                    const std::unique_ptr<GridRecordEditor> other = s.editor();
                    PayeeQuery otherQuery(s.queryKind());
                    if (firstIsEditor) {
                        otherQuery.Load();
                        otherQuery.m_Records.add(payees(s, {u"P03"_s})[0]);
                        // The two stored payees hold indexes 0 and 1, so the added one is at 2 and
                        // gets the same number as its Key.
                        otherQuery.m_Records[2].insert(u"Key"_s, u"2"_s);
                        ASSERT_TRUE(otherQuery.Save());
                    } else {
                        ASSERT_TRUE(other->LoadGrid());
                        // The first cell of the built row is dropped; appendRow is given the cells
                        // from the second on.
                        other->grid().appendRow(other->RowFromRecord(payees(s, {u"P03"_s})[0]).mid(1));
                        ASSERT_TRUE(other->Save());
                    }
                }
                // Taken after the other save and before the first window's, so it is the state
                // that must survive. The messages are cleared here too, leaving only those of the
                // refused save.
                const QByteArray changed = bytes(s.file);
                dialogs.clearShown();

                EXPECT_FALSE(first.save());
                EXPECT_EQ(dialogs.messages(), QStringList{Stale});
                // Compared byte for byte, so even rewriting the same payees in another form would
                // count as a write.
                EXPECT_EQ(bytes(s.file), changed);
                // Still dirty, because the deletion has not reached the file.
                EXPECT_TRUE(first.dirty());
                EXPECT_EQ(first.rows(), 1);   // the deletion is still there to see
            }
        }
    }
}
