#include "smartremit/NewPayees.h"

#include "common/TextProcs.h"
#include "datastore/modDataSetProc.h"
#include "platform/Big5Text.h"
#include "platform/Dialogs.h"

using namespace Qt::StringLiterals;

namespace {

const QString Customer = u"客戶"_s;

// True when `list` holds the payee: by business number or ID, or, for a
// payee without one, by code.
bool holds(const RecordCollection& list, const QString& codeField, const QString& businessNo,
           const QString& code)
{
    const bool byCode = businessNo.isEmpty();
    const QString& field = byCode ? codeField : u"BusinessNo"_s;
    const QString& value = byCode ? code : businessNo;
    if (value.isEmpty())
        return false;
    for (const Record& r : list.records())
        if (TrimText(r.value(field)) == value) return true;
    return false;
}

QString fitLeft(const QString& value, int width, const QString& fill = u" "_s)
{
    return TrimText(PadField(value, u"L"_s, fill, width));
}

Record payeeRecord(const Record& m, bool customer)
{
    const QString notify = TrimText(m.value(u"Notify"_s));
    const QString data = m.value(u"NotifyData"_s);
    const QString fee = TrimText(m.value(u"FeeType"_s)) == u"15" ? u"外加"_s : u"內扣"_s;
    Record r;
    r.insert(u"Group"_s, QString());
    r.insert(customer ? u"CustNo"_s : u"EmpNo"_s, fitLeft(m.value(u"RecNo"_s), 10));
    r.insert(customer ? u"CustName"_s : u"EmpName"_s,
             fitLeft(Big5::widen(m.value(u"RecName"_s)), 35, u"　"_s));
    r.insert(u"BusinessNo"_s, fitLeft(m.value(u"RecBusinessNo"_s), 10));
    r.insert(u"BankNo"_s, fitLeft(m.value(u"RecBankNo"_s), 7));
    r.insert(u"Account"_s, fitLeft(m.value(u"RecAccount"_s), 16));
    r.insert(u"FeeType"_s, fee);
    r.insert(u"EMail"_s, notify == u"1" ? fitLeft(data, 50) : QString());
    if (customer)
        r.insert(u"Fax"_s, notify == u"2" ? fitLeft(data, 12) : QString());
    r.insert(u"Memo"_s, QString());
    return r;
}

// Re-reads the store file, appends the payees it does not hold yet and
// writes it. The message to show, or empty; `appended` counts what was
// added and `list` becomes the file's records.
QString append(const RecordCollection& found, bool customer, RecordCollection& list, int& appended)
{
    const QString codeField = customer ? u"CustNo"_s : u"EmpNo"_s;
    RecordCollection fresh;
    StoreStamp stamp;
    const QString read = customer ? ReadCustomerData(fresh, false, false, &stamp)
                                  : ReadEmployeeData(fresh, false, false, &stamp);
    if (!read.isEmpty())
        return read;
    for (const Record& r : found.records()) {
        if (holds(fresh, codeField, TrimText(r.value(u"BusinessNo"_s)), TrimText(r.value(codeField))))
            continue;
        fresh.add(r);
        ++appended;
    }
    const QString written = customer ? WriteCustomerData(fresh, &stamp) : WriteEmployeeData(fresh, &stamp);
    if (!written.isEmpty())
        return written;
    list = fresh;
    return {};
}

} // namespace

void CollectNewPayee(const Record& m, const RecordCollection& customers,
                     const RecordCollection& employees, NewPayees& found)
{
    const bool customer = TrimText(m.value(u"EorC"_s)) == Customer;
    const QString codeField = customer ? u"CustNo"_s : u"EmpNo"_s;
    const QString businessNo = TrimText(m.value(u"RecBusinessNo"_s));
    const QString code = TrimText(m.value(u"RecNo"_s));
    RecordCollection& collected = customer ? found.customers : found.employees;
    if (holds(customer ? customers : employees, codeField, businessNo, code)
        || holds(collected, codeField, businessNo, code))
        return;
    if (businessNo.isEmpty() && code.isEmpty())
        return;   // nothing to know the payee by
    collected.add(payeeRecord(m, customer));
}

void SaveNewPayees(const NewPayees& found, RecordCollection& customers,
                   RecordCollection& employees)
{
    int newCustomers = 0, newEmployees = 0;
    if (!found.customers.isEmpty()) {
        const QString message = append(found.customers, true, customers, newCustomers);
        if (!message.isEmpty()) {
            MsgBox(message);
            return;
        }
    }
    if (!found.employees.isEmpty()) {
        const QString message = append(found.employees, false, employees, newEmployees);
        if (!message.isEmpty()) {
            MsgBox(message);
            return;
        }
    }
    MsgBox(u"客戶資料新增 "_s + QString::number(newCustomers) + u"筆\r\n員工資料新增 "_s
           + QString::number(newEmployees) + u"筆"_s);
}
