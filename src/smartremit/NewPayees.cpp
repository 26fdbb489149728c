#include "smartremit/NewPayees.h"

#include "common/FixedWidthLayout.h"
#include "common/TextProcs.h"
#include "common/TextViews.h"
#include "datastore/modDataSetProc.h"
#include "platform/Big5Text.h"
#include "platform/Dialogs.h"
#include "smartremit/SRMChecks.h"

using namespace Qt::StringLiterals;

namespace {

const QString Customer = u"客戶"_s;

QString fitLeft(const QString& value, int width, const QString& fill = u" "_s)
{
    return TrimText(PadField(value, u"L"_s, fill, width));
}

Record payeeRecord(const SRMRemittance& m, bool customer)
{
    const QStringView notify = FixedWidth::TrimmedView(m.Notify);
    const QString data = m.NotifyData.toString();
    const QString fee = FixedWidth::TrimmedView(m.FeeType) == u"15" ? u"外加"_s : u"內扣"_s;
    Record r;
    r.insert(u"Group"_s, QString());
    r.insert(customer ? u"CustNo"_s : u"EmpNo"_s, fitLeft(m.RecNo.toString(), 10));
    r.insert(customer ? u"CustName"_s : u"EmpName"_s,
             fitLeft(Big5::widen(m.RecName.toString()), 35, u"　"_s));
    r.insert(u"BusinessNo"_s, fitLeft(m.RecBusinessNo.toString(), 10));
    r.insert(u"BankNo"_s, fitLeft(m.RecBankNo.toString(), 7));
    r.insert(u"Account"_s, fitLeft(m.RecAccount.toString(), 16));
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
    NewPayeeCollector::Known known;
    for (const Record& r : fresh.records())
        known.add(r, codeField);
    for (const Record& r : found.records()) {
        if (known.holds(TrimText(r.value(u"BusinessNo"_s)), TrimText(r.value(codeField))))
            continue;
        fresh.add(r);
        known.add(r, codeField);
        ++appended;
    }
    const QString written = customer ? WriteCustomerData(fresh, &stamp) : WriteEmployeeData(fresh, &stamp);
    if (!written.isEmpty())
        return written;
    list = fresh;
    return {};
}

} // namespace

void NewPayeeCollector::Known::add(const Record& payee, const QString& codeField)
{
    businessNos.insert(TrimText(payee.value(u"BusinessNo"_s)));
    codes.insert(TrimText(payee.value(codeField)));
}

// By business number or ID, or, for a payee without one, by code.
bool NewPayeeCollector::Known::holds(const QString& businessNo, const QString& code) const
{
    if (!businessNo.isEmpty())
        return businessNos.contains(businessNo);
    return !code.isEmpty() && codes.contains(code);
}

NewPayeeCollector::NewPayeeCollector(const RecordCollection& customers,
                                     const RecordCollection& employees, NewPayees& found)
    : found_(found)
{
    for (const Record& r : customers.records()) customers_.add(r, u"CustNo"_s);
    for (const Record& r : employees.records()) employees_.add(r, u"EmpNo"_s);
    for (const Record& r : found.customers.records()) foundCustomers_.add(r, u"CustNo"_s);
    for (const Record& r : found.employees.records()) foundEmployees_.add(r, u"EmpNo"_s);
}

void NewPayeeCollector::collect(const SRMRemittance& m)
{
    // Every row of a save comes here: the trimmed texts are looked up over
    // the row's own characters.
    const auto trimmed = [](QStringView v) { return ViewedText(FixedWidth::TrimmedView(v)); };
    const bool customer = FixedWidth::TrimmedView(m.EorC) == Customer;
    const QString businessNo = trimmed(m.RecBusinessNo);
    const QString code = trimmed(m.RecNo);
    Known& collected = customer ? foundCustomers_ : foundEmployees_;
    if ((customer ? customers_ : employees_).holds(businessNo, code) || collected.holds(businessNo, code))
        return;
    if (businessNo.isEmpty() && code.isEmpty())
        return;   // nothing to know the payee by
    const Record payee = payeeRecord(m, customer);
    collected.add(payee, customer ? u"CustNo"_s : u"EmpNo"_s);
    (customer ? found_.customers : found_.employees).add(payee);
}

void CollectNewPayee(const Record& m, const RecordCollection& customers,
                     const RecordCollection& employees, NewPayees& found)
{
    NewPayeeCollector(customers, employees, found).collect(SRMRemittance::of(m));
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
