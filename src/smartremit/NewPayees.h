#pragma once
// The payees a saved smart remittance file names that the payee store does
// not hold yet: collected while the save goes over its rows, offered to the
// user once the file is written, then appended to Customer.dat (payee kind
// 客戶) or Employee.dat (any other kind).
//
// A payee is known by its business number or ID; a remittance without one is
// known by its payee code instead. Each payee is collected once per save,
// however many rows name it, and the store file is read again just before
// the append, so what other windows saved meanwhile is kept and a payee
// stored meanwhile is not added twice.

#include "common/RecordCollection.h"

#include <QSet>
#include <QString>

struct SRMRemittance;

struct NewPayees {
    RecordCollection customers;
    RecordCollection employees;
    bool isEmpty() const { return customers.isEmpty() && employees.isEmpty(); }
};

// Adds the remittance's payee to `found` unless `customers`/`employees` (the
// editor's lists) or `found` already hold it. Reads "EorC", "RecNo",
// "RecName", "RecBusinessNo", "RecBankNo", "RecAccount", "FeeType",
// "Notify" and "NotifyData".
void CollectNewPayee(const Record& remittance, const RecordCollection& customers,
                     const RecordCollection& employees, NewPayees& found);

// CollectNewPayee over the many rows of one save: the lists are looked at
// once, not once a row. The lists and `found` must outlive the collector and
// change only through it.
class NewPayeeCollector {
public:
    NewPayeeCollector(const RecordCollection& customers, const RecordCollection& employees,
                      NewPayees& found);
    void collect(const SRMRemittance& remittance);

    // The trimmed business numbers and codes of a list's payees; a payee is
    // held by its business number, or, without one, by its code.
    struct Known {
        QSet<QString> businessNos, codes;
        void add(const Record& payee, const QString& codeField);
        bool holds(const QString& businessNo, const QString& code) const;
    };

private:
    Known customers_, employees_, foundCustomers_, foundEmployees_;
    NewPayees& found_;
};

// Appends the payees found to the store files and shows
// "客戶資料新增 " & n & "筆" CR LF "員工資料新增 " & m & "筆". A file that
// cannot be read or written shows the store's message and ends there (a
// file that failed to read is never written). On success the editor's list
// becomes the file as written.
void SaveNewPayees(const NewPayees& found, RecordCollection& customers,
                   RecordCollection& employees);
