// The Big5 line reader: any bytes split into lines, decoded, cut into
// fields and written back.
//
// Checked: no line keeps a CR; a clean line decodes to text of exactly its
// own byte length (the fixed-width readers depend on it) and encodes again
// to bytes that decode to the same text; the field cutter agrees with cut()
// and never gives more bytes than asked; lines read from a file and written
// back read back the same.

#include "FuzzSupport.h"

#include "platform/Big5Text.h"

namespace {
constexpr const char* Target = "Big5Lines";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<QByteArray> raw = Big5::splitLines(bytes);
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QByteArray& line = raw[i];
        if (line.contains('\r'))
            Fuzz::fail(Target, QStringLiteral("line %1 keeps a CR").arg(i + 1));
        bool ok = true;
        const QString text = Big5::decode(line, &ok);
        if (!ok) {
            if (!text.contains(QChar(Big5::Replacement)))
                Fuzz::fail(Target, QStringLiteral("line %1 is not Big5 but shows no replacement").arg(i + 1));
            continue;
        }
        if (Big5::byteLength(text) != line.size())
            Fuzz::fail(Target, QStringLiteral("line %1 of %2 bytes decodes to text of %3 bytes")
                                   .arg(i + 1).arg(line.size()).arg(Big5::byteLength(text)));
        bool encoded = true;
        const QByteArray again = Big5::encode(text, &encoded);
        if (!encoded || again.size() != line.size() || Big5::decode(again) != text)
            Fuzz::fail(Target, QStringLiteral("line %1 does not encode back to itself").arg(i + 1));

        // A few cuts at places the input chooses.
        const Big5::LineCutter cutter(text);
        for (size_t k = 0; k + 1 < size && k < 16; k += 2) {
            const int begin = int(data[k]) - 8;   // also before the line's start
            const int length = int(data[k + 1]) - 8;
            const QString piece = Big5::cut(text, begin, length);
            if (cutter.cut(begin, length) != piece)
                Fuzz::fail(Target, QStringLiteral("the cutter and cut() differ at %1,%2 on line %3")
                                       .arg(begin).arg(length).arg(i + 1));
            // A replacement character stands for the one byte of a cut
            // character that lies inside the field.
            const int bytes = Big5::byteLength(piece) - int(piece.count(QChar(Big5::Replacement)));
            if (bytes > std::max(length, 0))
                Fuzz::fail(Target, QStringLiteral("cut %1,%2 gives %3 bytes")
                                       .arg(begin).arg(length).arg(bytes));
            const QString left = Big5::leftBytes(text, std::max(length, 0));
            if (Big5::byteLength(left) > std::max(length, 0) || !text.startsWith(left))
                Fuzz::fail(Target, QStringLiteral("leftBytes %1 is not a prefix that fits").arg(length));
        }
    }

    // The same through a file, and back.
    const QString path = Fuzz::file(QStringLiteral("Big5Lines.txt"));
    Fuzz::writeInput(path, data, size);
    const Big5::ReadResult r = Big5::readLines(path);
    if (!r.ok)
        Fuzz::fail(Target, QStringLiteral("cannot read the input back: ") + r.error);
    if (r.lines.size() != raw.size())
        Fuzz::fail(Target, QStringLiteral("readLines gives %1 lines, splitLines %2")
                               .arg(r.lines.size()).arg(raw.size()));
    if (!r.badLines.isEmpty())
        return 0;   // replacement characters have no Big5 form: writeLines refuses them
    const QString copy = Fuzz::file(QStringLiteral("Big5Lines-copy.txt"));
    const QString error = Big5::writeLines(copy, r.lines);
    // A line holding a control character (a lone LF, a NUL) is never written.
    bool controls = false;
    for (const QString& line : r.lines) controls = controls || Big5::controlCharAt(line) >= 0;
    if (controls) {
        if (error.isEmpty())
            Fuzz::fail(Target, QStringLiteral("a line with a control character was written"));
        return 0;
    }
    if (!error.isEmpty())
        Fuzz::fail(Target, QStringLiteral("clean lines were refused: ") + error);
    const Big5::ReadResult back = Big5::readLines(copy);
    if (!back.ok || back.lines != r.lines || !back.badLines.isEmpty())
        Fuzz::fail(Target, QStringLiteral("lines written back read back different"));
    return 0;
}
