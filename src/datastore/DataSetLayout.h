#pragma once
// The fixed-width layouts of the five files of the DataSet folder, written
// once as data for the layout engine. Company.dat, Employee.dat,
// Customer.dat and FCust.dat count Big5 bytes; FeeAmt.dat counts
// characters. A value longer than its field is cut to it; a key names the
// field in the record ("EmpName").

#include "common/FixedWidthLayout.h"

namespace DataSetLayout {

const FixedWidth::Layout& CompanyRecord();     // 119 bytes
const FixedWidth::Layout& CompanyRecordOld();  // 108 bytes: read only, written back as CompanyRecord
const FixedWidth::Layout& EmployeeRecord();    // 227 bytes
const FixedWidth::Layout& CustomerRecord();    // 239 bytes
const FixedWidth::Layout& FCustRecord();       // 504 bytes
const FixedWidth::Layout& FeeAmtRecord();      // 25 characters

} // namespace DataSetLayout
