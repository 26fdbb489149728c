/*
 * Exercises the finding of payees that no stored list holds and their later append to the data
 * files. CollectNewPayee compares one remittance with the stored customers and employees and puts
 * an unknown payee into a NewPayees, which the next calls for the same save are given again.
 * SaveNewPayees then takes the collected payees, reads the store files again, writes what is still
 * absent and reports the result in a dialog. The tests that write do so in a temporary program
 * folder, with the dialogs scripted so that their texts can be compared.
 */
#include "smartremit/NewPayees.h"

#include "datastore/modDataSetProc.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// toStdString gives UTF-8, so the Chinese literals compared with it must be compiled as UTF-8 too.
std::string S(const QString& s) { return s.toStdString(); }

// An empty number leaves the code as the only thing to match by. FeeType 13 and Notify 2 are
// expected to come out of the collection as 內扣 and as a fax number.
Record remittance(const QString& kind, const QString& no, const QString& code,
                  const QString& name = u"王小明"_s)
{
    return {{u"EorC"_s, kind}, {u"RecNo"_s, code}, {u"RecName"_s, name},
            {u"RecBusinessNo"_s, no}, {u"RecBankNo"_s, u"0040018"_s},
            {u"RecAccount"_s, u"12345"_s}, {u"FeeType"_s, u"13"_s}, {u"Notify"_s, u"2"_s},
            {u"NotifyData"_s, u"02 12345678"_s}};
}

// The caller picks CustNo or EmpNo, so one helper serves both lists. The stored names differ from
// the name in the remittances, so a match cannot come from the name.
Record stored(const QString& codeField, const QString& code, const QString& no)
{
    return {{codeField, code}, {u"BusinessNo"_s, no}, {u"CustName"_s, u"舊"_s},
            {u"EmpName"_s, u"舊"_s}};
}

struct Store {
    TempProgramFolder folder;
    Store()
    {
        QDir(folder.path()).mkpath(u"DataSet"_s);
        writeFileBytes(folder.file(u"DataSet/Customer.dat"_s), {});
        writeFileBytes(folder.file(u"DataSet/Employee.dat"_s), {});
    }
};
} // namespace

TEST(NewPayees, EachUnknownPayeeIsCollectedOnce)
{
    RecordCollection customers, employees;
    customers.add(stored(u"CustNo"_s, u"C1"_s, u"04595252"_s));
    employees.add(stored(u"EmpNo"_s, u"E9"_s, u"10458570"_s));
    NewPayees found;
    // Code X is stored nowhere, so only the number can match here.
    CollectNewPayee(remittance(u"客戶"_s, u"04595252"_s, u"X"_s), customers, employees, found);
    CollectNewPayee(remittance(u"客戶"_s, u""_s, u"C1"_s), customers, employees, found);  // by code
    // stored as an employee only: a new customer
    CollectNewPayee(remittance(u"客戶"_s, u"10458570"_s, u"E9"_s), customers, employees, found);
    // The stored lists are unchanged since the call above, so only a look into found can keep this
    // payee from being added twice.
    CollectNewPayee(remittance(u"客戶"_s, u"10458570"_s, u"E9"_s), customers, employees, found);
    CollectNewPayee(remittance(u"員工"_s, u""_s, u"E2"_s), customers, employees, found);
    CollectNewPayee(remittance(u"員工"_s, u""_s, u"E2"_s), customers, employees, found);
    // A blank kind is collected as an employee, and the 40-character name is cut to 35.
    CollectNewPayee(remittance(u""_s, u"A123456789"_s, u"E3"_s, QString(40, u'林')), customers,
                    employees, found);
    ASSERT_EQ(found.customers.count(), 1);
    ASSERT_EQ(found.employees.count(), 2);

    const Record& c = found.customers[0];
    EXPECT_EQ(S(c.value(u"CustNo"_s)), "E9");
    EXPECT_EQ(S(c.value(u"FeeType"_s)), "內扣");
    EXPECT_EQ(S(c.value(u"Fax"_s)), "02 12345678");
    EXPECT_EQ(S(c.value(u"EMail"_s)), "");
    const Record& e = found.employees[1];
    EXPECT_FALSE(e.contains(u"Fax"_s));   // an employee has no fax
    EXPECT_EQ(e.value(u"EmpName"_s), QString(35, u'林'));
}

TEST(NewPayees, TheStoreIsReadAgainBeforeTheAppend)
{
    Store store;
    ScriptedDialogs dialogs;
    RecordCollection customers, employees;   // what the editor read at load: nothing
    NewPayees found;
    CollectNewPayee(remittance(u"客戶"_s, u"04595252"_s, u"C1"_s), customers, employees, found);
    CollectNewPayee(remittance(u"客戶"_s, u""_s, u"C2"_s), customers, employees, found);
    ASSERT_EQ(found.customers.count(), 2);

    // Meanwhile another window stored C1 and someone else.
    RecordCollection meanwhile;
    meanwhile.add(stored(u"CustNo"_s, u"C1"_s, u"04595252"_s));
    meanwhile.add(stored(u"CustNo"_s, u"C7"_s, u""_s));
    ASSERT_EQ(S(WriteCustomerData(meanwhile)), "");

    // C1 and C2 were collected, but C1 is in the file by now. Only C2 is appended, so the file
    // goes from two records to three.
    SaveNewPayees(found, customers, employees);
    EXPECT_EQ(dialogs.messages(), QStringList{u"客戶資料新增 1筆\r\n員工資料新增 0筆"_s});
    RecordCollection after;
    ASSERT_EQ(S(ReadCustomerData(after)), "");
    ASSERT_EQ(after.count(), 3);
    EXPECT_EQ(S(after[2].value(u"CustNo"_s)), "C2");
    EXPECT_EQ(S(after[2].value(u"Account"_s)), "12345");
    EXPECT_EQ(customers.count(), 3);   // the editor now knows them

    // The next save finds them and offers nothing.
    NewPayees again;
    CollectNewPayee(remittance(u"客戶"_s, u""_s, u"C2"_s), customers, employees, again);
    EXPECT_TRUE(again.isEmpty());
}

TEST(NewPayees, AStoreFileThatCannotBeReadIsNotWritten)
{
    Store store;
    ScriptedDialogs dialogs;
    // Only the employee file is spoiled. The customer file stays empty and readable, so the two
    // halves of the save can end differently.
    writeFileBytes(store.folder.file(u"DataSet/Employee.dat"_s), "\xff\xff not big5\r\n");
    RecordCollection customers, employees;
    NewPayees found;
    CollectNewPayee(remittance(u"客戶"_s, u""_s, u"C1"_s), customers, employees, found);
    CollectNewPayee(remittance(u"員工"_s, u""_s, u"E1"_s), customers, employees, found);
    SaveNewPayees(found, customers, employees);
    // The read error is the only message: no count of added payees follows it.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(u"檔案讀取錯誤(950-"_s)) << S(dialogs.messages()[0]);
    EXPECT_EQ(readFileBytes(store.folder.file(u"DataSet/Employee.dat"_s)),
              QByteArray("\xff\xff not big5\r\n"));
    EXPECT_EQ(customers.count(), 1);   // the customers were written before
}
