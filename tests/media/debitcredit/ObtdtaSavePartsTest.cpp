#include "media/debitcredit/ObtdtaSaveParts.h"

#include <gtest/gtest.h>

// Read in place, a serial and a weight are the numbers the general readers
// give for every text a cell or the weight box can hold.
TEST(ObtdtaSaveParts, ReadTheNumbersAsTheGeneralReaders)
{
    const char* const serials[] = {"", "0", "7", "0000001", "1234567", "12345678", "00000001",
                                   "12a", " 12", "-1", "+1", "１２", "9999999999999999999999"};
    for (const char* s : serials) {
        const QString cell = QString::fromUtf8(s);
        EXPECT_EQ(ObtdtaSave::SerialValue(cell, 7), CellNumber(cell, 7)) << s;
        EXPECT_EQ(ObtdtaSave::SerialValue(cell, 4), CellNumber(cell, 4)) << s;
    }
    const char* const weights[] = {"", "00", "07", "37", "99", "7", "100", " 7", "a1", "-1", "１２"};
    for (const char* w : weights) {
        const QString weight = QString::fromUtf8(w);
        EXPECT_EQ(CheckCodeWeight(weight), weight.toInt()) << w;
    }
}
