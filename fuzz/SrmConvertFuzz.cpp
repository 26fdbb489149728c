// The smart remittance converter: any bytes as the source file, converted to
// the batch debit/credit file (both transfer types) and to the domestic
// remittance file with fixed company and fee tables.
//
// Checked: a conversion either stops with a failure and writes nothing, or
// writes only well-formed lines of its layout's width (Big5, CR LF, no
// control character): a header, one detail per remittance and a trailer
// (the trailer alone for a domestic remittance file without remittances),
// with one listing row per detail.

#include "FuzzSupport.h"

#include "common/RecordCollection.h"
#include "platform/Big5Text.h"
#include "smartremit/SrmConvert.h"

namespace {
constexpr const char* Target = "SrmConvert";

Record company(const char* id, const char* code, const char* weight)
{
    return {{QStringLiteral("BusinessNo"), QString::fromLatin1(id)},
            {QStringLiteral("CompanyCode"), QString::fromLatin1(code)},
            {QStringLiteral("Weight2"), QString::fromLatin1(weight)},
            {QStringLiteral("Branch"), QString::fromLatin1(code)},
            {QStringLiteral("Weight"), QString::fromLatin1(weight)},
            {QStringLiteral("Weight3"), QString::fromLatin1(weight)}};
}

const RecordCollection& companies()
{
    static const RecordCollection c = [] {
        RecordCollection r;
        r.add(company("12345678", "12", "95"));
        r.add(company("87654321", "00345", "07"));
        r.add(company("A1", "1234567", "x9"));   // a code too long, a weight not a number
        return r;
    }();
    return c;
}

const RecordCollection& fees()
{
    static const RecordCollection f = [] {
        RecordCollection r;
        r.add({{QStringLiteral("Type"), QStringLiteral("In   ")}, {QStringLiteral("200Limit"), QStringLiteral("00012")},
               {QStringLiteral("Increase100"), QStringLiteral("00006")},
               {QStringLiteral("Across200Limit"), QStringLiteral("00028")},
               {QStringLiteral("AcrossIncrease100"), QStringLiteral("00009")}});
        return r;
    }();
    return f;
}

void checkLines(const QStringList& lines, int width, const char* what)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bool ok = true;
        bytes += Big5::encode(line, &ok);
        if (!ok) Fuzz::fail(Target, QString::fromLatin1(what) + QStringLiteral(": a line without a Big5 form"));
        bytes += "\r\n";
    }
    const QString fault = Fuzz::lineFault(bytes, {width, false});
    if (!fault.isEmpty()) Fuzz::fail(Target, QString::fromLatin1(what) + QStringLiteral(": ") + fault);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::folder();
    const SrmConvert::SourceLines source =
        Big5::splitLines(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));

    for (const QString& type : {QStringLiteral("201-整批借貸"), QStringLiteral("900-薪資轉帳")}) {
        const SrmConvert::ObtResult r = SrmConvert::ConvertToObt(source, type, companies());
        if (r.failure) {
            if (!r.lines.isEmpty()) Fuzz::fail(Target, QStringLiteral("lines beside a failure"));
            continue;
        }
        const qsizetype expected = r.count == 0 ? 0 : r.count + 2;
        if (r.lines.size() != expected || r.rows.size() != r.count)
            Fuzz::fail(Target, QStringLiteral("batch debit/credit: %1 lines, %2 rows for %3 remittances")
                                   .arg(r.lines.size()).arg(r.rows.size()).arg(r.count));
        checkLines(r.lines, 200, "batch debit/credit");
    }

    const SrmConvert::RmResult r = SrmConvert::ConvertToRm(source, companies(), fees(), {});
    if (r.failure) {
        if (!r.lines.isEmpty()) Fuzz::fail(Target, QStringLiteral("lines beside a failure"));
        return 0;
    }
    const qsizetype expected = r.count == 0 ? 1 : r.count + 2;
    if (r.lines.size() != expected || r.rows.size() != r.count)
        Fuzz::fail(Target, QStringLiteral("domestic remittance: %1 lines, %2 rows for %3 remittances")
                               .arg(r.lines.size()).arg(r.rows.size()).arg(r.count));
    checkLines(r.lines, 340, "domestic remittance");
    return 0;
}
