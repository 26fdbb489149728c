#include "platform/Big5Text.h"

#include "platform/SharedFileLock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#ifndef Q_OS_UNIX
#include <QSaveFile>
#endif
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstring>
#include <vector>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Big5 {
namespace {

constexpr const char* CodecName = "windows-950";

constexpr quint16 NoForm = 0xFFFF;

QByteArray encodeWithCodec(QStringView unit)
{
    QStringEncoder enc(CodecName, QStringConverter::Flag::Stateless);
    QByteArray b = enc.encode(unit);
    if (enc.hasError() || b.isEmpty())
        return {};
    // ICU substitutes a '?' (or 0x1A) without always flagging it.
    if (b.size() == 1 && (b[0] == '?' || b[0] == '\x1a'))
        return {};
    return b;
}

// The codec's answer for every character of the basic plane and for every
// lead/trail pair, asked once, at first use, from one converter each:
// asking ICU per character made large files slow, and a lookup per
// character keeps encode and decode at memory speed.
struct CodecTables {
    std::vector<quint16> pairOf;    // character -> lead << 8 | trail, or NoForm
    std::vector<char16_t> charOf;   // lead << 8 | trail -> character, or NoForm
};

const CodecTables& codecTables()
{
    static const CodecTables tables = [] {
        CodecTables t;
        t.pairOf.assign(0x10000, NoForm);
        t.charOf.assign(0x10000, char16_t(NoForm));
        // A converter keeps its error flag once set, so each answer is judged
        // by what it gave: two bytes are the character's pair (the codec
        // substitutes a single byte for a character it cannot encode), and
        // one character other than the replacement is the pair's.
        QStringEncoder enc(CodecName, QStringConverter::Flag::Stateless);
        for (char32_t u = 0x80; u < 0x10000; ++u) {
            if (u >= 0xD800 && u <= 0xDFFF)
                continue;   // half of a surrogate pair is no character
            const QChar c{char16_t(u)};
            const QByteArray b = enc.encode(QStringView(&c, 1));
            if (b.size() == 2)
                t.pairOf[u] = quint16((uchar(b[0]) << 8) | uchar(b[1]));
        }
        QStringDecoder dec(CodecName, QStringConverter::Flag::Stateless);
        for (int lead = 0x81; lead <= 0xFE; ++lead)
            for (int trail = 0x40; trail <= 0xFE; ++trail) {
                const char pair[2] = {char(lead), char(trail)};
                const QString s = dec.decode(QByteArrayView(pair, 2));
                if (s.size() == 1 && s[0] != QChar(Replacement))
                    t.charOf[(lead << 8) | trail] = s[0].unicode();
            }
        return t;
    }();
    return tables;
}

// The Big5 pair (lead << 8 | trail) of a non-ASCII character of the basic
// plane, or NoForm.
quint16 pairOf(char16_t u)
{
    return codecTables().pairOf[u];
}

// Encodes one character (or surrogate pair); empty when it has no Big5 form.
QByteArray encodeUnit(QStringView unit)
{
    if (unit.size() == 1 && unit[0].unicode() < 0x80)
        return QByteArray(1, char(unit[0].unicode()));
    if (unit.size() != 1)
        return encodeWithCodec(unit);   // no Big5 form lies outside the BMP
    const quint16 slot = pairOf(unit[0].unicode());
    if (slot == NoForm)
        return {};
    const char pair[2] = {char(slot >> 8), char(slot & 0xFF)};
    return QByteArray(pair, 2);
}

// Length of the unit starting at i: 2 for a valid surrogate pair, else 1.
qsizetype unitLength(QStringView s, qsizetype i)
{
    if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate())
        return 2;
    return 1;
}

} // namespace

QByteArray encode(const QString& text, bool* ok)
{
    bool good = true;
    // At most two bytes per UTF-16 unit: write in place, then trim.
    QByteArray out(text.size() * 2, Qt::Uninitialized);
    const std::vector<quint16>& pairs = codecTables().pairOf;
    char* p = out.data();
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = unitLength(text, i);
        const char16_t u = text[i].unicode();
        if (n == 1 && u < 0x80) {
            *p++ = char(u);
        } else if (n == 1) {
            const quint16 slot = pairs[u];
            if (slot == NoForm) { *p++ = '?'; good = false; }
            else { *p++ = char(slot >> 8); *p++ = char(slot & 0xFF); }
        } else {
            const QByteArray b = encodeUnit(QStringView(text).mid(i, n));
            if (b.isEmpty() || b.size() > 4) { *p++ = '?'; good = false; }
            else { memcpy(p, b.constData(), size_t(b.size())); p += b.size(); }
        }
        i += n;
    }
    out.truncate(p - out.constData());
    if (ok) *ok = good;
    return out;
}

namespace {
// Writes the characters of `bytes` from `out` on (room for one per byte) and
// returns one past the last; *good turns false at a byte that is not Big5.
// A bad pair costs exactly one replacement and never swallows the byte
// after it.
char16_t* decodeTo(QByteArrayView bytes, char16_t* out, bool* good)
{
    const std::vector<char16_t>& chars = codecTables().charOf;
    const char* const data = bytes.data();
    const qsizetype n = bytes.size();
    char16_t* p = out;
    for (qsizetype i = 0; i < n;) {
        const uchar b = uchar(data[i]);
        if (b < 0x80) {
            // Runs of ASCII, the bulk of a media line.
            const qsizetype run = detail::asciiByteRunEnd(data, i, n);
            for (; i < run; ++i) *p++ = char16_t(uchar(data[i]));
            continue;
        }
        // Lead bytes of code page 950 are 0x81..0xFE; trail bytes 0x40..0x7E
        // and 0xA1..0xFE. None from 0x80..0xA0 is taken as a trail, in the
        // user-defined area neither: such a pair is not Big5 here.
        if (b >= 0x81 && b <= 0xFE && i + 1 < n) {
            const uchar t = uchar(data[i + 1]);
            if ((t >= 0x40 && t <= 0x7E) || (t >= 0xA1 && t <= 0xFE)) {
                const char16_t c = chars[(b << 8) | t];
                if (c == char16_t(NoForm)) { *p++ = Replacement; *good = false; }
                else *p++ = c;
                i += 2;
                continue;
            }
        }
        *p++ = Replacement;
        *good = false;
        ++i;
    }
    return p;
}
} // namespace

QString decode(const QByteArray& bytes, bool* ok)
{
    bool ascii = true;
    for (char c : bytes) {
        if (uchar(c) >= 0x80) { ascii = false; break; }
    }
    if (ascii) {
        if (ok) *ok = true;
        return QString::fromLatin1(bytes);
    }
    // At most one character per byte: written in place, then trimmed.
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t* const begin = reinterpret_cast<char16_t*>(out.data());
    bool good = true;
    out.truncate(decodeTo(bytes, begin, &good) - begin);
    if (ok) *ok = good;
    return out;
}

void decodeInto(QByteArrayView bytes, QString& out, bool* ok)
{
    // resize() keeps the buffer's room when no one else shares it, and
    // detaches first when someone does, so a copy taken earlier stays intact.
    out.resize(bytes.size());
    char16_t* const begin = reinterpret_cast<char16_t*>(out.data());
    bool good = true;
    out.truncate(decodeTo(bytes, begin, &good) - begin);
    if (ok) *ok = good;
}

char16_t* decodeRaw(QByteArrayView bytes, char16_t* out, bool* good)
{
    return decodeTo(bytes, out, good);
}

int charByteLength(QChar c)
{
    return c.unicode() < 0x80 ? 1 : 2;
}

int byteLength(const QString& text)
{
    int total = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = unitLength(text, i);
        if (n == 1 && text[i].unicode() < 0x80) total += 1;
        else if (n == 2) total += 1;          // no Big5 form: one '?'
        else total += 2;
        i += n;
    }
    return total;
}

const quint16* pairTable()
{
    static_assert(NoPair == NoForm);
    return codecTables().pairOf.data();
}

bool canEncode(const QString& text, QString* firstBad, int* index)
{
    const std::vector<quint16>& pairs = codecTables().pairOf;
    for (qsizetype i = 0; i < text.size();) {
        // Fields check their text here as they are built: the common
        // characters take one look at the table.
        const char16_t u = text[i].unicode();
        if (u < 0x80 || (!QChar::isSurrogate(u) && pairs[u] != NoForm)) {
            ++i;
            continue;
        }
        const qsizetype n = unitLength(text, i);
        QStringView unit = QStringView(text).mid(i, n);
        const bool none = n == 1 ? unit[0].unicode() >= 0x80 && pairOf(unit[0].unicode()) == NoForm
                                 : encodeUnit(unit).isEmpty();
        if (none) {
            if (firstBad) *firstBad = unit.toString();
            if (index) *index = int(i);
            return false;
        }
        i += n;
    }
    return true;
}

QString cut(const QString& line, int begin, int length)
{
    QString out;
    if (begin < 1 || length <= 0)
        return out;
    const int first = begin - 1;          // 0-based byte offsets [first, last)
    const int last = first + length;
    int pos = 0;
    for (qsizetype i = 0; i < line.size() && pos < last;) {
        const qsizetype n = unitLength(line, i);
        const int w = (n == 1 && line[i].unicode() < 0x80) ? 1 : (n == 2 ? 1 : 2);
        const int end = pos + w;
        if (end > first) {
            if (pos >= first && end <= last) out.append(QStringView(line).mid(i, n));
            else out.append(QChar(Replacement));  // split double-byte character
        }
        pos = end;
        i += n;
    }
    return out;
}

namespace detail {
// Each fast loop below stands for the plain loop beside it, and the test
// Big5.FastLoopsAreTheirPlainTwins holds them equal.

// Eight bytes at a time while none has its high bit set. What pays for it:
// Big5CodecBench's BM_Big5Decode/chinese:0 (20,000 store lines) took about
// 1.0 ms with it and 4.4 ms with the plain loop alone.
qsizetype asciiByteRunEnd(const char* data, qsizetype i, qsizetype n)
{
    for (quint64 word; i + 8 <= n; i += 8) {
        std::memcpy(&word, data + i, 8);
        if (word & 0x8080808080808080ULL) break;
    }
    return plainAsciiByteRunEnd(data, i, n);
}

qsizetype plainAsciiByteRunEnd(const char* data, qsizetype i, qsizetype n)
{
    while (i < n && uchar(data[i]) < 0x80) ++i;
    return i;
}

// Eight characters at a time where SSE2 is there, since the runs of ASCII
// between a line's Chinese texts are long. What pays for it (with
// wideRunEnd): every field a read cuts, DataSetStoreBench's
// BM_ReadEmployeeData/raw:0 took about 14 ms with both and 20 ms with the
// plain loops alone.
qsizetype asciiRunEnd(const char16_t* u, qsizetype i, qsizetype size)
{
#if defined(__SSE2__)
    const __m128i notAscii = _mm_set1_epi16(short(0xFF80));
    for (; i + 8 <= size; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(u + i));
        const auto ascii = quint16(_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(v, notAscii), _mm_setzero_si128())));
        // The mask tells where the run ends: two bits a character.
        if (ascii != 0xFFFF)
            return i + std::countr_one(ascii) / 2;
    }
#endif
    return plainAsciiRunEnd(u, i, size);
}

qsizetype plainAsciiRunEnd(const char16_t* u, qsizetype i, qsizetype size)
{
    while (i < size && u[i] < 0x80) ++i;
    return i;
}

// Eight characters at a time that hold no ASCII and no surrogate at all,
// where SSE2 is there: the full-width fill of a Chinese field makes these
// runs long. Paid for with asciiRunEnd, in the same figure.
qsizetype wideRunEnd(const char16_t* u, qsizetype i, qsizetype size)
{
#if defined(__SSE2__)
    const __m128i notAscii = _mm_set1_epi16(short(0xFF80));
    const __m128i surrogateBits = _mm_set1_epi16(short(0xF800));
    const __m128i surrogate = _mm_set1_epi16(short(0xD800));
    for (; i + 8 <= size; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(u + i));
        const __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(v, notAscii), _mm_setzero_si128());
        const __m128i surrogates = _mm_cmpeq_epi16(_mm_and_si128(v, surrogateBits), surrogate);
        const auto ends = quint16(_mm_movemask_epi8(_mm_or_si128(ascii, surrogates)));
        // The first character that may end the run; a surrogate is told
        // apart by the plain loop.
        if (ends != 0) {
            i += std::countr_zero(ends) / 2;
            break;
        }
    }
#endif
    return plainWideRunEnd(u, i, size);
}

// Where the run of characters of two Big5 bytes each, as the cutter counts
// them (not ASCII, and not the start of a surrogate pair), ends.
qsizetype plainWideRunEnd(const char16_t* u, qsizetype i, qsizetype size)
{
    while (i < size && u[i] >= 0x80 && !(QChar::isHighSurrogate(u[i]) && i + 1 < size && QChar::isLowSurrogate(u[i + 1])))
        ++i;
    return i;
}
} // namespace detail

LineCutter::LineCutter(const QString& line) : line_(line)
{
    using detail::asciiRunEnd;
    using detail::wideRunEnd;
    const char16_t* const u = reinterpret_cast<const char16_t*>(line.constData());
    const qsizetype size = line.size();
    qsizetype i = asciiRunEnd(u, 0, size);
    plain_ = int(i);
    int byte = plain_;
    while (i < size) {
        const char16_t c = u[i];
        const qsizetype start = i;
        if (c < 0x80) {
            runs_.append({byte, int(i), Run::Ascii});
            i = asciiRunEnd(u, i, size);
            byte += int(i - start);
        } else if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(u[i + 1])) {
            runs_.append({byte, int(i), Run::Pair});   // no Big5 form: each counts as its one '?'
            do {
                ++byte;
                i += 2;
            } while (i + 1 < size && QChar::isHighSurrogate(u[i]) && QChar::isLowSurrogate(u[i + 1]));
        } else {
            runs_.append({byte, int(i), Run::Wide});
            i = wideRunEnd(u, i, size);
            byte += 2 * int(i - start);
        }
    }
    bytes_ = byte;
}

int LineCutter::charAt(int byte) const
{
    if (byte <= plain_)
        return byte;
    // The last run that starts at or before `byte`; an offset at the line's
    // end falls at the end of the last run, where each rule still holds. A
    // reader cuts its fields from left to right, so the search starts at
    // the run the last cut ended in.
    qsizetype at = hint_;
    if (runs_[at].byte > byte) {
        at = std::upper_bound(runs_.cbegin(), runs_.cend(), byte,
                              [](int b, const Segment& s) { return b < s.byte; }) - runs_.cbegin() - 1;
    } else {
        while (at + 1 < runs_.size() && runs_[at + 1].byte <= byte) ++at;
    }
    hint_ = at;
    const Segment& s = runs_[at];
    const int into = byte - s.byte;
    switch (s.run) {
    case Run::Ascii: return s.index + into;
    case Run::Wide: return into % 2 ? -1 : s.index + into / 2;
    case Run::Pair: return s.index + 2 * into;
    }
    return -1;
}

QString LineCutter::cut(int begin, int length) const
{
    QStringView view;
    if (slice(begin, length, &view))
        return view.size() == line_.size() ? line_ : view.toString();
    return Big5::cut(line_, begin, length);
}

bool LineCutter::sliceRuns(int begin, int length, QStringView* view) const
{
    if (begin < 1 || length <= 0 || begin > bytes_) {
        *view = QStringView();
        return true;
    }
    const int first = begin - 1;
    const int last = std::min(first + length, bytes_);
    const int from = charAt(first);
    const int to = charAt(last);
    // Both ends on character boundaries: a plain slice of the text.
    if (from < 0 || to < 0)
        return false;
    *view = QStringView(line_).mid(from, to - from);
    return true;
}

QString leftBytes(const QString& text, int bytes)
{
    int pos = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype n = unitLength(text, i);
        const int w = (n == 1 && text[i].unicode() < 0x80) ? 1 : (n == 2 ? 1 : 2);
        if (pos + w > bytes) break;
        pos += w;
        i += n;
    }
    return text.left(i);
}

QString widen(const QString& text)
{
    QString out(text.size(), Qt::Uninitialized);
    std::transform(text.cbegin(), text.cend(), out.begin(), [](QChar c) { return QChar(widened(c.unicode())); });
    return out;
}

QString narrow(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == 0x3000) out.append(QChar(u' '));
        else if (u >= 0xFF01 && u <= 0xFF5E) out.append(QChar(char16_t(u - 0xFF01 + 0x21)));
        else out.append(c);
    }
    return out;
}

QString controlCharName(QChar c)
{
    if (c == u'\r' || c == u'\n') return QStringLiteral("換行字元");
    if (c == u'\t') return QStringLiteral("定位字元");
    return QStringLiteral("控制字元(代碼%1)").arg(int(c.unicode()));
}

QString shownValue(const QString& text)
{
    if (controlCharAt(text) < 0)
        return text;
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (controlCharAt(QStringView(&c, 1)) < 0) {
            out += c;
            continue;
        }
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        out += u'＜' + controlCharName(c) + u'＞';
    }
    return out;
}

namespace {
// Characters that show nothing: blanks but the space, line and paragraph
// separators, controls, format characters (zero-width space and joiners,
// direction marks, the byte order mark), lone surrogates, and the other
// characters Unicode says to show as nothing (variation selectors, the
// Hangul fillers, the combining grapheme joiner, tags).
bool invisible(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Separator_Space: return c != U' ';
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate: return true;
    default: break;
    }
    return c == 0x034F || c == 0x115F || c == 0x1160 || c == 0x17B4 || c == 0x17B5 || (c >= 0x180B && c <= 0x180F)
        || c == 0x3164 || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFFA0 || (c >= 0xE0000 && c <= 0xE0FFF);
}
} // namespace

QString shownChar(QStringView character)
{
    QString out;
    for (qsizetype i = 0; i < character.size();) {
        const qsizetype n = unitLength(character, i);
        const char32_t c = n == 2 ? QChar::surrogateToUcs4(character[i], character[i + 1]) : character[i].unicode();
        if (invisible(c))
            out += QStringLiteral("U+%1").arg(uint(c), 4, 16, QChar(u'0')).toUpper();
        else
            out += character.mid(i, n);
        i += n;
    }
    return out;
}

LineEnd findLineEnd(QByteArrayView bytes, qsizetype from)
{
    const char* const data = bytes.data();
    const qsizetype n = bytes.size();
    for (qsizetype i = from; i < n; ++i) {
        if (data[i] == '\n')
            return {i, 1};
        if (data[i] == '\r')
            return {i, (i + 1 < n && data[i + 1] == '\n') ? 2 : 1};
    }
    return {n, 0};
}

namespace {
// Calls take(start, length) for each line of `bytes`, in order.
template <class Take>
void forEachLine(QByteArrayView bytes, Take take)
{
    const qsizetype n = bytes.size();
    for (qsizetype start = 0; start < n;) {
        const LineEnd end = findLineEnd(bytes, start);
        take(start, end.at - start);
        start = end.at + end.length;
    }
}
} // namespace

QList<QByteArray> splitLines(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    forEachLine(bytes, [&](qsizetype start, qsizetype length) { lines.append(bytes.mid(start, length)); });
    return lines;
}

QList<QByteArrayView> splitLineViews(QByteArrayView bytes)
{
    QList<QByteArrayView> lines;
    forEachLine(bytes, [&](qsizetype start, qsizetype length) { lines.append(bytes.sliced(start, length)); });
    return lines;
}

bool readBytes(const QString& path, QByteArray* bytes, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = f.errorString();
        return false;
    }
    *bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        *error = f.errorString();
        return false;
    }
    return true;
}

ReadResult readLines(const QString& path)
{
    ReadResult r;
    QByteArray bytes;
    if (!readBytes(path, &bytes, &r.error))
        return r;
    const QList<QByteArray> raw = splitLines(bytes);
    r.lines.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        bool good = true;
        r.lines.append(decode(raw[i], &good));
        if (!good) r.badLines.append(int(i + 1));
    }
    r.ok = true;
    return r;
}

RawReadResult readRawLines(const QString& path, QByteArray* whole)
{
    RawReadResult r;
    QByteArray bytes;
    if (!readBytes(path, &bytes, &r.error))
        return r;
    r.lines = splitLines(bytes);
    r.ok = true;
    if (whole) *whole = std::move(bytes);
    return r;
}

QString cutBytes(const QByteArray& bytes, int begin, int length)
{
    QString out;
    if (begin < 1 || length <= 0)
        return out;
    const int first = begin - 1;
    const int last = first + length;
    const int n = int(bytes.size());
    for (int pos = 0; pos < n && pos < last;) {
        const uchar b = uchar(bytes[pos]);
        int w = 1;
        if (b >= 0x81 && b <= 0xFE && pos + 1 < n) {
            const uchar t = uchar(bytes[pos + 1]);
            if ((t >= 0x40 && t <= 0x7E) || (t >= 0xA1 && t <= 0xFE)) w = 2;
        }
        const int end = pos + w;
        if (end > first) {
            if (pos >= first && end <= last) out += decode(bytes.mid(pos, w));
            else out += QChar(Replacement);
        }
        pos = end;
    }
    return out;
}

ReadResult readAll(const QString& path)
{
    ReadResult r;
    QByteArray bytes;
    if (!readBytes(path, &bytes, &r.error))
        return r;
    bool good = true;
    r.lines.append(decode(bytes, &good));
    if (!good) {
        // Report the lines that hold the bad bytes.
        const QList<QByteArray> raw = splitLines(bytes);
        for (qsizetype i = 0; i < raw.size(); ++i) {
            bool lineGood = true;
            decode(raw[i], &lineGood);
            if (!lineGood) r.badLines.append(int(i + 1));
        }
    }
    r.ok = true;
    return r;
}

namespace {
// How many ScopedFlushFailure and ScopedNamedTempFiles guards live.
std::atomic<int> failingFlushes{0};
std::atomic<int> namedTempFiles{0};

QString errnoText(int e)
{
    return QString::fromLocal8Bit(strerror(e));
}

// The name of the temporary files: short and the program's own, never the
// target's name with something added (that name may not fit, and a user's
// "Employee.dat.backup" would look like a leftover).
constexpr char TempPrefix[] = ".mtsave-";
constexpr char TempSuffix[] = ".tmp";
constexpr int TempRandomLength = 12;

QByteArray newTempName()
{
    static constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name(TempPrefix);
    for (int i = 0; i < TempRandomLength; ++i)
        name += Alphabet[QRandomGenerator::system()->bounded(int(sizeof Alphabet - 1))];
    return name + TempSuffix;
}

// True for a name newTempName() gives.
bool isTempFileName(const QString& fileName)
{
    const qsizetype prefix = qsizetype(sizeof TempPrefix - 1);
    const qsizetype suffix = qsizetype(sizeof TempSuffix - 1);
    if (fileName.size() != prefix + TempRandomLength + suffix
        || !fileName.startsWith(QLatin1String(TempPrefix)) || !fileName.endsWith(QLatin1String(TempSuffix)))
        return false;
    for (qsizetype i = prefix; i < prefix + TempRandomLength; ++i) {
        const char16_t c = fileName[i].unicode();
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')))
            return false;
    }
    return true;
}

// The file a chain of symbolic links ends at (whether or not it exists), as
// QSaveFile finds it; the path itself when the chain does not end.
QFileInfo resolvedTarget(const QString& path)
{
    QFileInfo info(path);
    int depth = 128;
    while (--depth > 0 && info.isSymLink())
        info.setFile(info.symLinkTarget());
    return depth > 0 ? info : QFileInfo(path);
}
} // namespace

ScopedFlushFailure::ScopedFlushFailure() { ++failingFlushes; }
ScopedFlushFailure::~ScopedFlushFailure() { --failingFlushes; }
ScopedNamedTempFiles::ScopedNamedTempFiles() { ++namedTempFiles; }
ScopedNamedTempFiles::~ScopedNamedTempFiles() { --namedTempFiles; }

void removeLeftoverTempFiles(const QString& folder, qint64 minAgeSeconds)
{
    const QDir dir(folder);
    const QDateTime latest = QDateTime::currentDateTimeUtc().addSecs(-minAgeSeconds);
    const QFileInfoList found =
        dir.entryInfoList({QLatin1String(TempPrefix) + u'*' + QLatin1String(TempSuffix)},
                          QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::System);
    for (const QFileInfo& info : found) {
        if (isTempFileName(info.fileName()) && info.lastModified().toUTC() <= latest)
            QFile::remove(info.absoluteFilePath());
    }
}

#ifdef Q_OS_UNIX

struct AtomicFile::State {
    QString path;            // as the caller named it
    Target target;
    QString folder;          // the folder of the resolved target
    QByteArray targetName;   // its name in that folder
    int dirFd = -1;
    int fd = -1;
    QByteArray tempName;     // the temporary file's name, once it has one
    bool prepared = false;
    QByteArray buffer;       // written bytes not yet handed to the system

    ~State() { closeFds(); }
    void closeFds()
    {
        if (fd >= 0) ::close(fd);
        if (dirFd >= 0) ::close(dirFd);
        fd = dirFd = -1;
    }
    bool isOpen() const { return fd >= 0; }
    bool writeAll(const char* data, qsizetype size)
    {
        while (size > 0) {
            const ssize_t n = ::write(fd, data, size_t(size));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                if (n == 0) errno = ENOSPC;
                return false;
            }
            data += n;
            size -= n;
        }
        return true;
    }
    bool flushBuffer()
    {
        const bool done = writeAll(buffer.constData(), buffer.size());
        buffer.clear();
        return done;
    }
    // Names the unnamed temporary file, under a name no other file has.
    bool linkUnnamed()
    {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
        for (int tries = 0; tries < 100; ++tries) {
            const QByteArray name = newTempName();
            if (::linkat(AT_FDCWD, self.constData(), dirFd, name.constData(), AT_SYMLINK_FOLLOW) == 0) {
                tempName = name;
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }
    // The temporary file under the target's name, unless the target exists.
    bool placeNew()
    {
        if (tempName.isEmpty())
            return ::linkat(AT_FDCWD, ("/proc/self/fd/" + QByteArray::number(fd)).constData(), dirFd,
                            targetName.constData(), AT_SYMLINK_FOLLOW) == 0;
        if (::renameat2(dirFd, tempName.constData(), dirFd, targetName.constData(), RENAME_NOREPLACE) == 0) {
            tempName.clear();
            return true;
        }
        if (errno != EINVAL && errno != ENOSYS)
            return false;
        // A file system that cannot refuse in the rename itself.
        struct stat st;
        if (::fstatat(dirFd, targetName.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
            errno = EEXIST;
            return false;
        }
        return replace();
    }
    bool replace()
    {
        if (tempName.isEmpty() && !linkUnnamed())
            return false;
        if (::renameat(dirFd, tempName.constData(), dirFd, targetName.constData()) != 0)
            return false;
        tempName.clear();
        return true;
    }
    void abandon()
    {
        if (dirFd >= 0 && !tempName.isEmpty())
            ::unlinkat(dirFd, tempName.constData(), 0);
        tempName.clear();
        buffer.clear();
        prepared = false;
        closeFds();
    }
};

AtomicFile::AtomicFile(const QString& path, Target target) : d_(std::make_unique<State>())
{
    d_->path = path;
    d_->target = target;
}

AtomicFile::~AtomicFile()
{
    cancel();
}

void AtomicFile::cancel()
{
    d_->abandon();
}

QString AtomicFile::fail(int savedErrno)
{
    cancel();
    return errnoText(savedErrno);
}

QString AtomicFile::open()
{
    d_->abandon();
    const QFileInfo given(d_->path);
    if (given.exists() && !given.isWritable())
        return QCoreApplication::translate("QSaveFile", "Existing file %1 is not writable").arg(d_->path);
    if (given.isDir())
        return QCoreApplication::translate("QSaveFile", "Filename refers to a directory");
    // A symbolic link stays a link: its target is what gets replaced, in the
    // target's own folder.
    const QFileInfo target = resolvedTarget(d_->path);
    d_->folder = target.absolutePath();
    d_->targetName = QFile::encodeName(target.fileName());
    d_->dirFd = ::open(QFile::encodeName(d_->folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d_->dirFd < 0)
        return fail(errno);

    // Unnamed where the system allows it and it can be named later (through
    // /proc); named from the start elsewhere.
    const bool unnamed = namedTempFiles == 0 && ::access("/proc/self/fd", X_OK) == 0;
    int why = EOPNOTSUPP;
    if (unnamed) {
        d_->fd = ::openat(d_->dirFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        why = errno;
    }
    if (d_->fd < 0 && (why == EOPNOTSUPP || why == EISDIR || why == EINVAL || why == ENOENT)) {
        for (int tries = 0; tries < 100 && d_->fd < 0; ++tries) {
            const QByteArray name = newTempName();
            d_->fd = ::openat(d_->dirFd, name.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
            why = errno;
            if (d_->fd >= 0)
                d_->tempName = name;
            else if (why != EEXIST)
                break;
        }
    }
    if (d_->fd < 0) {
        cancel();
        if (why == EACCES || why == EPERM || why == EROFS)
            return FolderNotWritableText(QDir::toNativeSeparators(d_->folder), errnoText(why));
        return errnoText(why);
    }
    // The replaced file keeps its mode; a new one takes 0666 less the umask,
    // as the open above gave it.
    struct stat st;
    if (::fstatat(d_->dirFd, d_->targetName.constData(), &st, 0) == 0 && S_ISREG(st.st_mode)
        && ::fchmod(d_->fd, st.st_mode & 0777) != 0)
        return fail(errno);
    return {};
}

QString AtomicFile::write(QByteArrayView bytes)
{
    if (!d_->isOpen() || d_->prepared)
        return errnoText(EBADF);
    // Small writes gather in the buffer; a large one goes straight on.
    constexpr qsizetype BufferSize = 64 * 1024;
    if (d_->buffer.size() + bytes.size() <= BufferSize) {
        d_->buffer.append(bytes.data(), bytes.size());
        return {};
    }
    if (!d_->flushBuffer() || !d_->writeAll(bytes.data(), bytes.size()))
        return fail(errno);
    return {};
}

QString AtomicFile::prepare()
{
    if (!d_->isOpen())
        return errnoText(EBADF);
    if (d_->prepared)
        return {};
    if (failingFlushes > 0)
        return fail(ENOSPC);
    if (!d_->flushBuffer())
        return fail(errno);
    // The bytes are on the disk before any name points at them. A file
    // system that cannot sync says so, and loses nothing by it.
    if (::fsync(d_->fd) != 0 && errno != EINVAL && errno != EROFS)
        return fail(errno);
    d_->prepared = true;
    return {};
}

QString AtomicFile::commit()
{
    if (const QString why = prepare(); !why.isEmpty())
        return why;
    const bool placed = d_->target == Target::NewOnly ? d_->placeNew() : d_->replace();
    if (!placed)
        return fail(errno);
    d_->closeFds();
    d_->prepared = false;
    return {};
}

#else

// Elsewhere QSaveFile writes the temporary file and renames it.
struct AtomicFile::State {
    explicit State(const QString& p) : file(p) { file.setDirectWriteFallback(false); }
    QSaveFile file;
    QString path;
    Target target;
    bool prepared = false;
};

AtomicFile::AtomicFile(const QString& path, Target target) : d_(std::make_unique<State>(path))
{
    d_->path = path;
    d_->target = target;
}

AtomicFile::~AtomicFile()
{
    cancel();
}

void AtomicFile::cancel()
{
    if (!d_->file.isOpen())
        return;
    d_->file.cancelWriting();
    d_->file.commit();
    d_->prepared = false;
}

QString AtomicFile::fail(int savedErrno)
{
    QString reason = d_->file.errorString();
    if (reason.isEmpty() || reason == QLatin1String("Unknown error"))
        reason = errnoText(savedErrno);
    cancel();
    return reason;
}

QString AtomicFile::open()
{
    errno = 0;
    if (!d_->file.open(QIODevice::WriteOnly))
        return d_->file.errorString();
    return {};
}

QString AtomicFile::write(QByteArrayView bytes)
{
    if (!d_->file.isOpen())
        return errnoText(EBADF);
    qsizetype done = 0;
    while (done < bytes.size()) {
        errno = 0;
        const qint64 n = d_->file.write(bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return fail(errno);
        done += qsizetype(n);
    }
    return {};
}

QString AtomicFile::prepare()
{
    if (!d_->file.isOpen())
        return errnoText(EBADF);
    if (d_->prepared)
        return {};
    if (failingFlushes > 0)
        return fail(ENOSPC);
    errno = 0;
    if (!d_->file.flush())
        return fail(errno);
    d_->prepared = true;
    return {};
}

QString AtomicFile::commit()
{
    if (const QString why = prepare(); !why.isEmpty())
        return why;
    if (d_->target == Target::NewOnly && QFileInfo::exists(d_->path))
        return fail(EEXIST);
    errno = 0;
    d_->prepared = false;
    if (!d_->file.commit())
        return d_->file.errorString();
    return {};
}

#endif

QString writeBytesAtomic(const QString& path, const QByteArray& bytes, AtomicFile::Target target)
{
    AtomicFile file(path, target);
    QString error = file.open();
    if (error.isEmpty())
        error = file.write(bytes);
    if (error.isEmpty())
        error = file.commit();
    return error;
}

bool appendLine(QByteArray& out, QStringView line)
{
    // At most two bytes per UTF-16 unit and the line end: write in place, then trim.
    const qsizetype at = out.size();
    out.resize(at + line.size() * 2 + 2);
    char* p = out.data() + at;
    const std::vector<quint16>& pairs = codecTables().pairOf;
    bool good = true;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char16_t u = line[i].unicode();
        if (u < 0x80) {
            if (u < 0x20 || u == 0x7F) good = false;
            *p++ = char(u);
        } else if (QChar::isSurrogate(u)) {
            const QByteArray b = encodeUnit(line.mid(i, unitLength(line, i)));
            if (b.isEmpty() || b.size() > 4) { good = false; break; }
            memcpy(p, b.constData(), size_t(b.size()));
            p += b.size();
            i += unitLength(line, i) - 1;
        } else if (const quint16 slot = pairs[u]; slot != NoForm) {
            *p++ = char(slot >> 8);
            *p++ = char(slot & 0xFF);
        } else {
            good = false;
            break;
        }
    }
    *p++ = '\r';
    *p++ = '\n';
    out.truncate(p - out.constData());
    return good;
}

char* encodeTo(char* p, QStringView text, qsizetype* firstBad)
{
    // Held in locals: the bytes written could otherwise be the table's own
    // pointer and size, reloaded after every store.
    const quint16* const pairs = codecTables().pairOf.data();
    const char16_t* const units = text.utf16();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t u = units[i];
        if (u < 0x80) {
            *p++ = char(u);
            continue;
        }
        if (!QChar::isSurrogate(u)) {
            if (const quint16 slot = pairs[u]; slot != NoForm) {
                *p++ = char(slot >> 8);
                *p++ = char(slot & 0xFF);
                continue;
            }
        } else if (const qsizetype n = unitLength(text, i); n == 2) {
            const QByteArray b = encodeUnit(text.mid(i, 2));
            ++i;
            if (!b.isEmpty() && b.size() <= 4) {
                memcpy(p, b.constData(), size_t(b.size()));
                p += b.size();
                continue;
            }
            if (firstBad && *firstBad < 0) *firstBad = i - 1;
            *p++ = '?';   // as byteLength counts a pair
            continue;
        }
        if (firstBad && *firstBad < 0) *firstBad = i;
        *p++ = '?';
        *p++ = '?';
    }
    return p;
}

QString lineFault(QStringView line, int lineNo)
{
    if (const qsizetype at = controlCharAt(line); at >= 0)
        return QStringLiteral("第%1行含有%2").arg(lineNo).arg(controlCharName(line[at]));
    QString bad;
    if (canEncode(line.toString(), &bad))
        return QString();
    return QStringLiteral("第%1行含有無法以Big5儲存的字元「%2」").arg(lineNo).arg(shownChar(bad));
}

QString writeLines(const QString& path, const QStringList& lines)
{
    QByteArray bytes;
    qsizetype estimate = 0;
    for (const QString& l : lines) estimate += l.size() * 2 + 2;
    bytes.reserve(estimate);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!appendLine(bytes, lines[i]))
            return lineFault(lines[i], int(i + 1));
    }
    return writeBytesAtomic(path, bytes);
}

} // namespace Big5
