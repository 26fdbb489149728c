// TransFormat.dat: any bytes as the conversion-types file, read, written
// back, read again; and the converter's one-line step on the input's lines.
//
// Checked:
//  - the file reader gives the types the byte parser gives, and with
//    seedEmpty a file without types becomes the sample type;
//  - the write either refuses and leaves the file as it was, or writes
//    only well-formed lines (Big5, CR LF, no control character), three per
//    type: the name, the two lengths as six digits (each 1..999), the rules
//    as nine-digit items; read again they give the same types, and written
//    again the same bytes;
//  - convertLine, with a type built from the input's first bytes and with
//    each type read that can drive a conversion, gives for each of the
//    input's lines exactly what a plain model of the header's contract
//    gives: DestLength bytes in which every double-byte character is one
//    the rules copied whole, or the fault and its position. One converter
//    kept across the lines gives the same as a fresh one.

#include "FuzzSupport.h"

#include "convert/TransFormat.h"
#include "convert/TransFormatConvert.h"
#include "platform/Big5Text.h"

#include <algorithm>
#include <vector>

namespace {
constexpr const char* Target = "TransFormat";
constexpr qsizetype MaxLines = 16;   // lines converted per type
constexpr qsizetype MaxTypes = 3;    // types read from the file that convert

bool sameTypes(const QList<TransFormatType>& a, const QList<TransFormatType>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].TypeName != b[i].TypeName || a[i].OrgLength != b[i].OrgLength
            || a[i].DestLength != b[i].DestLength || a[i].Rules != b[i].Rules)
            return false;
    return true;
}

bool allDigits(const QByteArray& s)
{
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

void checkWritten(const QByteArray& bytes, const QList<TransFormatType>& types)
{
    const QString fault = Fuzz::lineFault(bytes);
    if (!fault.isEmpty())
        Fuzz::fail(Target, QStringLiteral("the write made a malformed TransFormat.dat: ") + fault);
    const QList<QByteArray> lines = Big5::splitLines(bytes);
    if (lines.size() != 3 * types.size())
        Fuzz::fail(Target, QStringLiteral("%1 lines written for %2 types").arg(lines.size()).arg(types.size()));
    for (qsizetype t = 0; t < types.size(); ++t) {
        const QByteArray& lengths = lines[3 * t + 1];
        const QByteArray& rules = lines[3 * t + 2];
        if (lengths.size() != 6 || !allDigits(lengths) || lengths.left(3).toInt() < 1
            || lengths.mid(3).toInt() < 1)
            Fuzz::fail(Target, QStringLiteral("type %1: the lengths line \"%2\" is not two numbers 001..999")
                                   .arg(t + 1).arg(QString::fromLatin1(lengths)));
        if (rules.size() % TransFormatRuleChars != 0 || !allDigits(rules))
            Fuzz::fail(Target, QStringLiteral("type %1: the rules line is not nine-digit items").arg(t + 1));
    }
}

// ---- the converter's contract, written plainly ----------------------------

enum Kind { Single, Lead, Trail, Control, Bad };

std::vector<Kind> kindsOf(QByteArrayView s)
{
    const auto lead = [](uchar b) { return b >= 0x81 && b <= 0xFE; };
    const auto trail = [](uchar b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0xA1 && b <= 0xFE); };
    std::vector<Kind> k(size_t(s.size()), Single);
    for (qsizetype i = 0; i < s.size();) {
        const uchar b = uchar(s[i]);
        if (b < 0x20 || b == 0x7F) {
            k[size_t(i++)] = Control;
        } else if (b < 0x80) {
            ++i;
        } else if (lead(b) && i + 1 < s.size() && trail(uchar(s[i + 1]))) {
            k[size_t(i++)] = Lead;
            k[size_t(i++)] = Trail;
        } else {
            k[size_t(i++)] = Bad;
        }
    }
    return k;
}

// Every destination byte remembers the source byte it came from (-1: a
// blank); a double-byte character stays only where both its halves sit
// side by side as copied.
ConvertedLine model(QByteArrayView src, const TransFormatPlan& plan)
{
    ConvertedLine out;
    const std::vector<Kind> kind = kindsOf(src);
    const qsizetype n = src.size();
    const qsizetype d = plan.DestLength;
    std::vector<qsizetype> from(size_t(d), -1);
    for (const TransFormatRule& r : plan.rules) {
        const qsizetype b = r.OrgBegin - 1, to = r.DestBegin - 1;
        if (b >= n || to >= d)
            continue;
        const qsizetype count = std::min({qsizetype(r.OrgBytes), n - b, d - to});
        for (qsizetype k = 0; k < count; ++k) {
            if (kind[size_t(b + k)] >= Control) {
                out.fault = kind[size_t(b + k)] == Control ? LineFault::ControlChar : LineFault::NotBig5;
                out.position = int(b + k + 1);
                return out;
            }
        }
        for (qsizetype k = 0; k < count; ++k)
            from[size_t(to + k)] = b + k;
        // A run copies a blank for a half character at either of its ends.
        if (kind[size_t(b)] == Trail)
            from[size_t(to)] = -1;
        if (kind[size_t(b + count - 1)] == Lead)
            from[size_t(to + count - 1)] = -1;
    }
    out.bytes = QByteArray(d, ' ');
    for (qsizetype i = 0; i < d; ++i) {
        const qsizetype p = from[size_t(i)];
        if (p < 0)
            continue;
        const bool whole = kind[size_t(p)] == Lead ? i + 1 < d && from[size_t(i + 1)] == p + 1
                         : kind[size_t(p)] == Trail ? i > 0 && from[size_t(i - 1)] == p - 1
                                                    : true;
        if (whole)
            out.bytes[i] = src[p];
    }
    return out;
}

QString describe(const ConvertedLine& c)
{
    if (c.fault != LineFault::None)
        return QStringLiteral("fault %1 at %2").arg(int(c.fault)).arg(c.position);
    return QStringLiteral("\"%1\"").arg(QString::fromLatin1(c.bytes.toHex(' ')));
}

void checkConversions(const TransFormatType& type, const QList<QByteArray>& lines, const char* what)
{
    const TransFormatPlanResult planned = MakeTransFormatPlan(type);
    if (!planned.plan)
        return;
    const TransFormatPlan& plan = *planned.plan;
    TransFormatLineConverter kept(plan);
    for (qsizetype i = 0; i < lines.size() && i < MaxLines; ++i) {
        const ConvertedLine got = convertLine(lines[i], plan);
        const ConvertedLine want = model(lines[i], plan);
        if (got.fault != want.fault || got.position != want.position || got.bytes != want.bytes)
            Fuzz::fail(Target, QStringLiteral("%1, line %2 (rules %3, DestLength %4): converted to %5, "
                                              "the contract gives %6")
                                   .arg(QLatin1String(what)).arg(i + 1).arg(type.Rules)
                                   .arg(plan.DestLength).arg(describe(got), describe(want)));
        QByteArray again(plan.DestLength, '\0');
        int position = 0;
        const LineFault fault = kept.convert(lines[i], again.data(), &position);
        if (fault != got.fault || (fault == LineFault::None ? again != got.bytes : position != got.position))
            Fuzz::fail(Target, QStringLiteral("%1, line %2: a converter kept from the earlier lines gives "
                                              "another result").arg(QLatin1String(what)).arg(i + 1));
    }
}

// A type from the input's first bytes: a destination of 1..256 bytes and up
// to seven rules whose numbers are 1..256, so that runs overlap, reach past
// the record's end and start inside characters often.
TransFormatType typeFromBytes(const uint8_t* data, size_t size)
{
    TransFormatType t;
    t.TypeName = QStringLiteral("fuzz");
    t.OrgLength = 999;
    t.DestLength = 1 + int(Fuzz::takeNumber(data, size, 0));
    const int rules = int(Fuzz::takeNumber(data, size, 1) % 8);
    for (int k = 0; k < rules; ++k) {
        const size_t at = 2 + 3 * size_t(k);
        t.Rules += RuleItemText({1 + int(Fuzz::takeNumber(data, size, at)),
                                 1 + int(Fuzz::takeNumber(data, size, at + 1)),
                                 1 + int(Fuzz::takeNumber(data, size, at + 2))});
    }
    return t;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::folder();
    const QString path = TransFormatFilePath();
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    Fuzz::writeInput(path, data, size);

    // The readers.
    const QList<TransFormatType> parsed = ParseTransFormatBytes(input);
    const TransFormatFile file = ReadTransFormatFile(false);
    if (!file.ok || !sameTypes(file.types, parsed))
        Fuzz::fail(Target, QStringLiteral("the file reader and the byte parser differ"));
    const TransFormatFile seeded = ReadTransFormatFile(true);
    if (!seeded.ok)
        Fuzz::fail(Target, QStringLiteral("the editor's read failed: ") + seeded.error);
    if (parsed.isEmpty() ? !sameTypes(seeded.types, {SampleTransFormatType()})
                         : !sameTypes(seeded.types, parsed) || Fuzz::readBytes(path) != input)
        Fuzz::fail(Target, QStringLiteral("the editor's read changed a file with types, or did not "
                                          "seed an empty one"));

    // The write of what was read.
    Fuzz::writeInput(path, data, size);
    const QString refused = WriteTransFormatFile(parsed);
    if (!refused.isEmpty()) {
        if (Fuzz::readBytes(path) != input)
            Fuzz::fail(Target, QStringLiteral("a refused write changed the file: ") + refused);
    } else {
        const QByteArray written = Fuzz::readBytes(path);
        checkWritten(written, parsed);
        const QList<TransFormatType> back = ParseTransFormatBytes(written);
        if (!sameTypes(back, parsed))
            Fuzz::fail(Target, QStringLiteral("what was written reads back as other types"));
        const QString again = WriteTransFormatFile(back);
        if (!again.isEmpty() || Fuzz::readBytes(path) != written)
            Fuzz::fail(Target, QStringLiteral("what was written does not write again to the same bytes ")
                                   + again);
    }

    // The converter.
    const QList<QByteArray> lines = Big5::splitLines(input);
    checkConversions(typeFromBytes(data, size), lines, "the type from the input's first bytes");
    qsizetype converted = 0;
    for (const TransFormatType& t : parsed) {
        if (converted == MaxTypes)
            break;
        if (MakeTransFormatPlan(t).plan) {
            ++converted;
            checkConversions(t, lines, "a type read from the file");
        }
    }
    return 0;
}
