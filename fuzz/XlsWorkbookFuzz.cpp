// Excel 97-2003 workbooks: any bytes as a .xls file, read for the cells of
// its first sheet.
//
// An input that starts like a workbook stream (a BIFF8 BOF record) is first
// put in a compound file of our own, so that the fuzzer works on the records
// the record check and the spreadsheet library interpret rather than
// spending its time on compound-file headers; any other input is the file
// as it stands.
//
// Checked: the read ends with a sheet or with a refusal that says why (never
// a file error: the file is there), and nothing worse under the sanitizers;
// a refusal holds no cell; a sheet has at most 65536 rows, every row as many
// cells as the columns asked for or the sheet holds (the fewer), and every
// cell is valid text, with no unpaired surrogate.

#include "FuzzSupport.h"

#include "platform/XlsWorkbook.h"

#include <cstdio>

namespace {
constexpr const char* Target = "XlsWorkbook";
// More columns than a sheet can hold: every cell is read.
constexpr int Columns = XlsWorkbook::MaxColumns + 1;

qsizetype unpairedSurrogateAt(const QString& s)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate())
            ++i;
        else if (s[i].isSurrogate())
            return i;
    }
    return -1;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (bytes.startsWith(QByteArrayView("\x09\x08", 2)))
        bytes = XlsWorkbook::compoundFile(bytes);
    const QString path = Fuzz::file(QStringLiteral("input.xls"));
    Fuzz::writeInput(path, reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));

    const XlsReadResult r = XlsWorkbook::readFirstSheet(path, Columns);
    static const bool verbose = qEnvironmentVariableIsSet("MEDIATOOL_FUZZ_VERBOSE");
    if (verbose)
        std::fprintf(stderr, "read: %s\n",
                     r.ok() ? qPrintable(QStringLiteral("%1 rows").arg(r.sheet.rowCount())) : qPrintable(r.error));
    if (!r.ok()) {
        if (r.status != XlsReadResult::Status::NotWorkbook)
            Fuzz::fail(Target, QStringLiteral("a file that is there gave a file error: ") + r.error);
        if (r.error.isEmpty() || r.sheet.rowCount() != 0)
            Fuzz::fail(Target, QStringLiteral("a refusal without its reason, or with cells"));
        return 0;
    }
    if (!r.error.isEmpty())
        Fuzz::fail(Target, QStringLiteral("a sheet read with an error: ") + r.error);
    if (r.sheet.rowCount() > XlsWorkbook::MaxRows)
        Fuzz::fail(Target, QStringLiteral("%1 rows read").arg(r.sheet.rowCount()));
    const qsizetype width = r.sheet.rows.isEmpty() ? 0 : r.sheet.rows.first().size();
    if (width > XlsWorkbook::MaxColumns)
        Fuzz::fail(Target, QStringLiteral("%1 columns read").arg(width));
    for (int row = 0; row < r.sheet.rowCount(); ++row) {
        const QStringList& cells = r.sheet.rows[row];
        if (cells.size() != width)
            Fuzz::fail(Target, QStringLiteral("row %1 has %2 cells, row 1 has %3").arg(row + 1)
                                   .arg(cells.size()).arg(width));
        for (qsizetype c = 0; c < cells.size(); ++c)
            if (const qsizetype at = unpairedSurrogateAt(cells[c]); at >= 0)
                Fuzz::fail(Target, QStringLiteral("cell (%1, %2) holds an unpaired surrogate at %3")
                                       .arg(row + 1).arg(c + 1).arg(at + 1));
    }
    return 0;
}
