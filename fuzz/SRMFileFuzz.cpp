// The smart remittance file: read as the editor's 開啟舊檔 reads it (each
// detail tied to the remittance above it), written back, read again and
// written again. A refused write leaves no file; a written one holds only
// well-formed 361-byte remittance lines (kind "0" or "2", kept as read) and
// 115-byte detail lines, and reads back to the same bytes.

#include "FuzzSupport.h"

#include "platform/Big5Text.h"
#include "smartremit/SRMMediaFile.h"

namespace {

const char* const Name = "SRMFile";

void tieByPlace(SRM::FileContent& c)
{
    for (int i = 0; i < c.masters.count(); ++i)
        c.masters[i].insert(SRM::MasterSeqKey, SRM::FormatMasterSeq(i + 1));
    for (int i = 0; i < c.details.count(); ++i)
        c.details[i].insert(SRM::MasterSeqKey,
                            c.owner[i] >= 0 ? SRM::FormatMasterSeq(c.owner[i] + 1) : QString());
}

// Writes what `path` holds to `out`; false when the read or the write refused.
bool readAndWrite(const QString& path, const QString& out)
{
    SRM::FileContent c;
    if (!SRM::ReadSRMFile(path, c).isEmpty()) {
        if (!c.masters.isEmpty() || !c.details.isEmpty())
            Fuzz::fail(Name, QStringLiteral("a failed read kept records"));
        return false;
    }
    if (c.owner.size() != c.details.count())
        Fuzz::fail(Name, QStringLiteral("a detail without its owner"));
    tieByPlace(c);
    Fuzz::remove(out);
    if (!WriteSRMFile(c.masters, out, c.details).isEmpty()) {
        if (Fuzz::exists(out))
            Fuzz::fail(Name, QStringLiteral("a refused write left a file"));
        return false;
    }
    const QByteArray bytes = Fuzz::readBytes(out);
    const QString fault = Fuzz::lineFault(bytes);
    if (!fault.isEmpty())
        Fuzz::fail(Name, fault);
    for (const QByteArray& line : Big5::splitLines(bytes)) {
        // A remittance keeps its PayType ("0" or "2"); a detail line is "1".
        const bool remittance = line.startsWith('0') || line.startsWith('2');
        const int want = remittance ? SRM::MasterWidth : SRM::DetailWidth;
        if (line.size() != want || !(remittance || line.startsWith('1')))
            Fuzz::fail(Name, QStringLiteral("a line of %1 bytes").arg(line.size()));
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString in = Fuzz::file(QStringLiteral("in.AP"));
    const QString out = Fuzz::file(QStringLiteral("out.AP"));
    const QString again = Fuzz::file(QStringLiteral("again.AP"));
    Fuzz::writeInput(in, data, size);
    if (!readAndWrite(in, out))
        return 0;
    if (!readAndWrite(out, again))
        Fuzz::fail(Name, QStringLiteral("what was written cannot be read and written again"));
    if (Fuzz::readBytes(out) != Fuzz::readBytes(again))
        Fuzz::fail(Name, QStringLiteral("a second round trip changed the file"));
    return 0;
}
