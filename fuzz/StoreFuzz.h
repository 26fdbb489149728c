#pragma once
// The body of the five store-file targets: any bytes as the stored file,
// read, written back over it, read again and written again.
//
// Checked: a write either leaves only well-formed lines of the layout's
// width (Big5, CR LF, no control character) or refuses and leaves the file
// exactly as it was; when the file read without a complaint, what the write
// wrote reads back without one, a record for every line that holds
// something, and writes again to the same bytes.

#include "FuzzSupport.h"

#include "common/TextProcs.h"
#include "datastore/DataSetLayout.h"
#include "common/RecordCollection.h"
#include "platform/Big5Text.h"

namespace Fuzz {

// Lines of a written file that hold something: each must read back as a
// record (a record whose fields are all blank is written as a blank line,
// which a reader skips).
inline int filledLines(const QByteArray& bytes)
{
    int n = 0;
    for (const QByteArray& line : Big5::splitLines(bytes))
        if (!TrimText(Big5::decode(line)).isEmpty()) ++n;
    return n;
}

using StoreReader = QString (*)(RecordCollection&);
using StoreWriter = QString (*)(const RecordCollection&);

inline int storeInput(const char* target, const FixedWidth::Layout& layout, StoreReader read,
                      StoreWriter write, const uint8_t* data, size_t size)
{
    const QString path = file(QStringLiteral("DataSet/") + layout.fileName);
    writeInput(path, data, size);
    const LineRule rule{layout.lineWidth, layout.unit == FixedWidth::Unit::Characters};

    RecordCollection first;
    // A complaint still gives every record the reader could read. No window
    // saves over a file it failed to read, but the write must still refuse
    // or write sound lines.
    const bool clean = read(first).isEmpty();
    QString refused = write(first);
    if (!refused.isEmpty()) {
        if (readBytes(path) != QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)))
            fail(target, QStringLiteral("a refused write changed the file: ") + refused);
        return 0;
    }
    const QByteArray written = readBytes(path);
    const QString fault = lineFault(written, rule);
    if (!fault.isEmpty())
        fail(target, QStringLiteral("the write made a malformed file: ") + fault);

    if (!clean)
        return 0;

    RecordCollection second;
    const QString complaint = read(second);
    if (!complaint.isEmpty())
        fail(target, QStringLiteral("what the write wrote reads back with: ") + complaint);
    if (second.count() != filledLines(written))
        fail(target, QStringLiteral("%1 records written, %2 read back")
                         .arg(filledLines(written)).arg(second.count()));
    refused = write(second);
    if (!refused.isEmpty())
        fail(target, QStringLiteral("what the write wrote cannot be written again: ") + refused);
    if (readBytes(path) != written)
        fail(target, QStringLiteral("writing what was written gives other bytes"));
    return 0;
}

} // namespace Fuzz
