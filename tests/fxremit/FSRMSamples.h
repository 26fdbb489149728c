/*
 * Builds three sample remittances and the batch of them in the order of the golden file's lines.
 * Each call returns new records, so a test can change one value without touching another test's
 * data. Between them they cover the bank name layouts and the ways a subgroup is filled.
 */
#pragma once
// The three remittances of tests/fixtures/fsrm/three-records.AP as the
// editor's records hold them (list items whole, texts joined in lines of 35).

#include "common/RecordCollection.h"

#include <QString>
#include <QStringList>

namespace FSRMSamples {

// leftJustified pads but does not cut here: a text over 35 characters stays whole and would shift
// the lines joined after it.
inline QString line35(const QString& s) { return s.leftJustified(35, u' '); }
inline QString join35(const QStringList& lines)
{
    // The last line is padded too, so five lines make exactly 175 characters.
    QString out;
    for (const QString& l : lines) out += line35(l);
    return out;
}

inline const QString Payer = QStringLiteral("123070000011");

inline Record first()
{
    // A type A bank with its code alone. MasterSeq and RecNo have no place in the file. Amounts
    // are in hundredths, so 525 is 5.25.
    return {{"MasterSeq", "00001"}, {"RecNo", "C01"},
            {"TxDate", "20261218"}, {"PayBusinessNo", "04595252"}, {"PayAccount", Payer},
            {"RecAccount", "GB29NWBK60161331926819"}, {"Currency", "USD"}, {"Amount", "525"},
            {"RemitGroup", QStringLiteral("190-進口貨款")}, {"IDType", "3"},
            {"Memo", line35("INVOICE 2026-001")}, {"Notify", "1"}, {"NotifyData", "pay@example.com"},
            {"RecName", join35({"JOHN SMITH", "1 MAIN ST LONDON"})}, {"BankType", "A"},
            {"BankName", "NWBKGB2L"}, {"CountryType", "GB"}, {"SendType", "0"},
            {"TxType", QStringLiteral("SPU非約定戶")}, {"PostType", "1"}, {"MidBank", ""},
            {"RemitSubGroup", ""}};
}

inline Record second()
{
    // A type D bank whose "//" line allows five lines. The yen amount is in hundredths as well:
    // 500000 is 5000.
    return {{"TxDate", "20261219"}, {"PayBusinessNo", "04595252"}, {"PayAccount", Payer},
            {"RecAccount", "123456789"}, {"Currency", "JPY"}, {"Amount", "500000"},
            {"RemitGroup", QStringLiteral("693-本人國內外匯帳戶間之移轉")}, {"IDType", "5"},
            {"Memo", ""}, {"Notify", "0"}, {"NotifyData", ""},
            {"RecName", line35("ACME TRADING CO")}, {"BankType", "D"},
            {"BankName", join35({"//FW123456789", "BANK OF SOMEWHERE", "100 WALL STREET",
                                 "NEW YORK NY", "UNITED STATES"})},
            {"CountryType", "US"}, {"SendType", "1"}, {"TxType", "TRN"}, {"PostType", "0"},
            {"MidBank", "CHASUS33"},
            {"RemitSubGroup", QStringLiteral("01-本人國內外匯帳戶間之移轉")}};
}

inline Record third()
{
    // Fifteen nines fill the amount field completely. Without a "//" line, four bank lines are the
    // most that fit.
    return {{"TxDate", "20261220"}, {"PayBusinessNo", "04595252"}, {"PayAccount", Payer},
            {"RecAccount", "DE89370400440532013000"}, {"Currency", "EUR"},
            {"Amount", "999999999999999"}, {"RemitGroup", "131"}, {"IDType", "1"},
            {"Memo", join35({"MEMO ONE", "MEMO TWO"})}, {"Notify", "0"}, {"NotifyData", ""},
            {"RecName", line35("HANS MUELLER")}, {"BankType", "D"},
            {"BankName", join35({"FIRST LINE", "SECOND LINE", "THIRD LINE", "FOURTH LINE"})},
            {"CountryType", "DE"}, {"SendType", "0"}, {"TxType", "SPU"}, {"PostType", "1"},
            {"MidBank", ""}, {"RemitSubGroup", "ABC"}};
}

inline RecordCollection all()
{
    // The order is part of the data: reordering these calls would no longer give the golden bytes.
    RecordCollection c;
    c.add(first());
    c.add(second());
    c.add(third());
    return c;
}

} // namespace FSRMSamples
