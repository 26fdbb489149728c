// Company.dat of the store: read, written back, read again (see StoreFuzz.h).

#include "StoreFuzz.h"

#include "datastore/modDataSetProc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return Fuzz::storeInput(
        "CompanyData", DataSetLayout::CompanyRecord(),
        [](RecordCollection& c) { return ReadCompanyData(c); },
        [](const RecordCollection& c) { return WriteCompanyData(c); }, data, size);
}
