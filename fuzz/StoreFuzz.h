#pragma once
// The body of the five store-file targets: any bytes as the stored file,
// read, written back over it, read again and written again.
//
// Checked: a write either leaves only well-formed lines of the layout's
// width (Big5, CR LF, no control character) or refuses and leaves the file
// exactly as it was; when the file read without a complaint, what the write
// wrote reads back without one, with every record that held something, and
// writes again to the same bytes.

#include "FuzzSupport.h"

#include "datastore/DataSetLayout.h"
#include "datastore/RecordCollection.h"

namespace Fuzz {

inline int filled(const RecordCollection& records)
{
    int n = 0;
    for (const Record& r : records.records())
        for (auto it = r.cbegin(); it != r.cend(); ++it)
            if (it.key() != QLatin1String("Key") && !it.value().trimmed().isEmpty()
                && it.value() != QString(it.value().size(), QChar(u'\u3000'))) {
                ++n;
                break;
            }
    return n;
}

using StoreReader = QString (*)(RecordCollection&);
using StoreWriter = QString (*)(const RecordCollection&);

inline int storeInput(const char* target, const DataSetLayout::Layout& layout, StoreReader read,
                      StoreWriter write, const uint8_t* data, size_t size)
{
    const QString path = file(QStringLiteral("DataSet/") + layout.fileName);
    writeInput(path, data, size);
    const LineRule rule{layout.lineSize, layout.countsCharacters};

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
    // A record whose fields are all blank is written as a blank line, which
    // a reader skips: only the others must come back.
    if (filled(second) != filled(first))
        fail(target, QStringLiteral("%1 records written, %2 read back").arg(filled(first)).arg(filled(second)));
    refused = write(second);
    if (!refused.isEmpty())
        fail(target, QStringLiteral("what the write wrote cannot be written again: ") + refused);
    if (readBytes(path) != written)
        fail(target, QStringLiteral("writing what was written gives other bytes"));
    return 0;
}

} // namespace Fuzz
