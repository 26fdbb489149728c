#pragma once
// Small helpers for code that reads and writes texts in place: views into
// texts that outlive their use rather than copies of them, and numbers
// written into a caller's buffer rather than into a text of their own. The
// row checks, the line builders and the grid fillers of the remittance
// editors call them once a row or more.

#include "common/FixedWidthLayout.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <cstddef>

// A view as a text for the functions that take one, with no copy: valid
// while the viewed text lives unchanged.
inline QString ViewedText(QStringView text)
{
    return QString::fromRawData(text.data(), text.size());
}

// True when the text holds nothing but the blanks FixedWidth::TrimmedView
// trims, single-byte and ideographic spaces (the empty text included).
inline bool IsBlank(QStringView text)
{
    return FixedWidth::TrimmedView(text).isEmpty();
}

// The decimal digits of `n`, at least `minDigits` of them with leading
// zeros (7 with 5 gives "00007"), written at the end of `buffer`: a view of
// them, valid while `buffer` is left alone.
template <std::size_t N>
QStringView DigitsInto(quint64 n, char16_t (&buffer)[N], int minDigits = 1)
{
    static_assert(N >= 20, "room for every 64-bit number");
    Q_ASSERT(minDigits >= 0 && std::size_t(minDigits) <= N);
    // Two digits a step: each waits on the division before it, so half as
    // many steps is about half the time of a number (a save writes one or
    // two for every record).
    static constexpr struct Pairs {
        char16_t of[200] = {};
        constexpr Pairs()
        {
            for (int i = 0; i < 100; ++i) {
                of[2 * i] = char16_t(u'0' + i / 10);
                of[2 * i + 1] = char16_t(u'0' + i % 10);
            }
        }
    } pairs;
    char16_t* const end = buffer + N;
    char16_t* p = end;
    while (n >= 100) {
        const unsigned r = unsigned(n % 100);
        n /= 100;
        *--p = pairs.of[2 * r + 1];
        *--p = pairs.of[2 * r];
    }
    if (n >= 10) {
        *--p = pairs.of[2 * n + 1];
        *--p = pairs.of[2 * n];
    } else {
        *--p = char16_t(u'0' + n);
    }
    while (end - p < minDigits) *--p = u'0';
    return QStringView(p, end);
}
