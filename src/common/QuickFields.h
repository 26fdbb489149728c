#pragma once
// The pieces of a quick line writer: a layout written for every record of a
// save puts each value straight over the fill its byte plan lays
// (ByteLine::laid()), where the value is plainly what its field takes. Each
// piece says false for anything else, having written only where its field
// may reach, and the writer then builds the line with BuildLine, which refuses what it
// must and names it, or writes it the long way. A field's width is a
// constant, so that the compiler checks and narrows its characters many at
// a time. They are each writer's own (internal linkage): the compiler then
// inlines and specialises them as it would pieces written in the writer's
// file, which a shared definition of them made measurably slower.

#include "common/FixedWidthLayout.h"
#include "platform/Big5Text.h"

#include <QChar>
#include <QStringView>
#include <QtGlobal>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace FixedWidth {
namespace {

// Single-byte text (U+0020 to U+007E), at most W of it, at the left of its
// blanks; upper-cased where the field says.
template <qsizetype W>
bool putAscii(char* p, QStringView v, bool upper)
{
    const qsizetype n = v.size();
    if (n > W) return false;
    const char16_t* const u = v.utf16();
    const char16_t lower = upper ? 26 : 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = u[i];
        if (char16_t(c - u' ') > u'~' - u' ') return false;
        p[i] = char(char16_t(c - u'a') < lower ? c - (u'a' - u'A') : c);
    }
    return true;
}

// Digits, at most W of them, at the right of their zeros.
template <qsizetype W>
bool putZeroFilled(char* p, QStringView v)
{
    const qsizetype n = v.size();
    if (n > W) return false;
    const char16_t* __restrict const u = v.utf16();
    char* __restrict const to = p + W - n;
    char16_t bad = 0;
    for (qsizetype i = 0; i < n; ++i) {
        bad |= char16_t(char16_t(u[i] - u'0') > 9);
        to[i] = char(u[i]);
    }
    return !bad;
}

// Exactly W digits (a field of digits filled with blanks takes no fewer).
template <qsizetype W>
bool putDigits(char* __restrict p, QStringView v)
{
    if (v.size() != W) return false;
#if defined(__SSE2__)
    if constexpr (W >= 4 && W <= 16) {
        const char16_t* __restrict const u = v.utf16();
        // Eight (or four) characters at a time, the last eight (four)
        // ending the field over some already looked at, each checked to be
        // a digit and narrowed.
        constexpr bool eight = W >= 8;
        constexpr qsizetype step = eight ? 8 : 4;
        const auto load = [u](qsizetype at) {
            return eight ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(u + at))
                         : _mm_loadl_epi64(reinterpret_cast<const __m128i*>(u + at));
        };
        const __m128i first = load(0), last = load(W - step);
        const auto digits = [](__m128i c) {
            const __m128i d = _mm_sub_epi16(c, _mm_set1_epi16(u'0'));
            return _mm_cmpeq_epi16(_mm_subs_epu16(d, _mm_set1_epi16(9)), _mm_setzero_si128());
        };
        const int all = eight ? 0xFFFF : 0xFF;
        if ((_mm_movemask_epi8(_mm_and_si128(digits(first), digits(last))) & all) != all) return false;
        // Digits all: each narrows to its low byte.
        const __m128i a = _mm_packus_epi16(first, first), b = _mm_packus_epi16(last, last);
        if constexpr (eight) {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(p), a);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(p + W - 8), b);
        } else {
            const quint32 x = quint32(_mm_cvtsi128_si32(a)), y = quint32(_mm_cvtsi128_si32(b));
            std::memcpy(p, &x, 4);
            std::memcpy(p + W - 4, &y, 4);
        }
        return true;
    }
#endif
    return putZeroFilled<W>(p, v);   // all W of them: no zeros before
}

// A number of at most W digits, at the right of its zeros; two digits a
// step.
template <qsizetype W>
bool putNumber(char* p, qint64 number)
{
    static constexpr char pairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                    "8081828384858687888990919293949596979899";
    if (number < 0) return false;
    quint64 n = quint64(number);
    char* q = p + W;
    while (n >= 100) {
        if (q - p < 2) return false;
        const quint64 two = n % 100;
        n /= 100;
        q -= 2;
        q[0] = pairs[2 * two];
        q[1] = pairs[2 * two + 1];
    }
    if (n >= 10) {
        if (q - p < 2) return false;
        q -= 2;
        q[0] = pairs[2 * n];
        q[1] = pairs[2 * n + 1];
    } else if (n > 0) {
        if (q == p) return false;
        *--q = char('0' + n);
    }
    return true;
}

// Text at the left of a text field W wide, counted in `U`, each character
// as its Big5 form: what the byte line writes for such a text, and false
// wherever it would take the long way (a control character, a character
// without a Big5 form, a surrogate, more than the field holds; counted in
// bytes, single-byte text beside a double-byte fill). The fill:
// - Big5Bytes: the field's bytes end where laid, and its fill (blanks, or
//   "　" where `wideFill`) is there already; *taken: the characters the
//   field then holds, its fill's included.
// - Characters: a double-byte character takes a byte more than laid, so
//   the field's fill is written after the text: blanks only (a wide fill
//   is left to the long way), room for 2 * W bytes from p on; *taken: the
//   field's bytes, its fill's included.
template <Unit U, qsizetype W>
bool putText(char* p, QStringView v, bool wideFill, const quint16* pairs, qsizetype* taken)
{
    constexpr bool chars = U == Unit::Characters;
    const qsizetype n = v.size();
    // Counted in characters, each takes one position (and at most two
    // bytes: the room is never passed).
    if (chars && (n > W || wideFill)) return false;
    char* const start = p;
    char* const end = p + W;
    const char16_t* const u = v.utf16();
    [[maybe_unused]] bool ascii = false;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = u[i];
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7F || (!chars && p == end)) return false;
            *p++ = char(c);
            ascii = true;
            continue;
        }
        if (QChar::isSurrogate(c) || (!chars && end - p < 2)) return false;
        const quint16 pair = pairs[c];
        if (pair == Big5::NoPair) return false;
        *p++ = char(pair >> 8);
        *p++ = char(pair & 0xFF);
    }
    if constexpr (chars) {
        const qsizetype pad = W - n;
        std::memset(p, ' ', size_t(pad));
        *taken = p + pad - start;
    } else {
        if (ascii && wideFill) return false;
        const qsizetype rest = end - p;
        *taken = n + (wideFill ? rest >> 1 : rest);
    }
    return true;
}

} // namespace
} // namespace FixedWidth
