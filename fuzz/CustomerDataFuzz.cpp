// Customer.dat of the store: read, written back, read again (see StoreFuzz.h).

#include "StoreFuzz.h"

#include "datastore/modDataSetProc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return Fuzz::storeInput(
        "CustomerData", DataSetLayout::CustomerRecord(),
        [](RecordCollection& c) { return ReadCustomerData(c); },
        [](const RecordCollection& c) { return WriteCustomerData(c); }, data, size);
}
