// Matched-ID list lines ("type*16 hex digits"), their way back into an IdmEntry, and the
// collection's merge order.
#pragma once

#include "Reader.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <iterator>
#include <vector>

namespace idlist {

constexpr std::uint32_t ReportCapacity = 200;  // reports asked for per collection poll
constexpr std::uint32_t ReadCapacity = 190;    // entries asked for when reading the reader's list
constexpr int ReportRoom = 501;                // TagReport buffer of the poll
constexpr int EntryRoom = 2001;                // IdmEntry arrays

// The type in decimal, "*", the LongTagId as 16 upper-case hexadecimal digits.
QString lineOf(std::uint8_t type, const LongTagId &longId);

// A character's digit value: its code less 48, and 7 less again when that is 10 or more,
// all modulo 256. "0".."9" give 0..9, "A".."F" 10..15. It works on the line's 8-bit bytes,
// unsigned, so it differs from records::hexDigitValue for codes below 48 and above 127.
constexpr std::uint8_t digitValue(char c)
{
    const std::uint8_t v = std::uint8_t(std::uint8_t(c) - 48);
    return v >= 10 ? std::uint8_t(v - 7) : v;
}

// A line (its 8-bit text) back into an entry: the type from the characters before the first
// "*" (0 without one), the LongTagId from the 16 characters after it (the first 16 without
// one). Characters missing from the 16 count as "0"; every other byte of the entry is 0.
// Reads nothing past line.size().
IdmEntry entryOf(QByteArrayView line);

// The merge's comparison of a new line with an existing one, byte by byte (unsigned) over
// the existing line's length; the end of the new line counts as a byte 0, and the comparison
// stops there. Less than 0: the new line sorts before; 0: it counts as present; greater: after.
inline int compareWith(QByteArrayView existing, QByteArrayView newLine)
{
    const qsizetype n = existing.size();
    const qsizetype m = newLine.size();
    for (qsizetype k = 0; k < n; ++k) {
        const std::uint8_t a = k < m ? std::uint8_t(newLine[k]) : 0;
        const std::uint8_t b = std::uint8_t(existing[k]);
        if (a != b)
            return a < b ? -1 : 1;
        if (a == 0)
            return 0;
    }
    return 0;
}

// Where the merge puts a new line: walking from the first line, the first one the new line is
// not greater than. `present` when it compares equal there; otherwise it goes before `index`
// (index == size: at the end).
struct Place {
    qsizetype index;
    bool present;
};

template <typename Lines>
Place placeOf(const Lines &lines, QByteArrayView newLine)
{
    const qsizetype n = qsizetype(std::size(lines));
    for (qsizetype i = 0; i < n; ++i) {
        const int c = compareWith(QByteArrayView(lines[i]), newLine);
        if (c <= 0)
            return {i, c == 0};
    }
    return {n, false};
}

// A line's first 16 bytes as two numbers, most significant byte first, zero-padded: when both
// lines have 16 bytes or more and no 0 among them, the numbers order them as compareWith does
// over those bytes, without looking at the text.
struct LineKey {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    bool quick = false;  // 16 bytes or more, none of them 0
};

inline LineKey keyOf(QByteArrayView line)
{
    LineKey key;
    key.quick = line.size() >= 16;
    for (qsizetype k = 0; k < 16; ++k) {
        const std::uint8_t b = k < line.size() ? std::uint8_t(line[k]) : 0;
        key.quick = key.quick && b != 0;
        std::uint64_t &half = k < 8 ? key.high : key.low;
        half = (half << 8) | b;
    }
    return key;
}

// placeOf over lines given as their keys and texts (texts[i] belongs to keys[i]): the same place.
template <typename Texts>
Place placeOf(const std::vector<LineKey> &keys, const Texts &texts, QByteArrayView newLine)
{
    const LineKey key = keyOf(newLine);
    const qsizetype n = qsizetype(keys.size());
    for (qsizetype i = 0; i < n; ++i) {
        const LineKey &existing = keys[std::size_t(i)];
        int c;
        if (key.quick && existing.quick) {
            if (key.high != existing.high)
                c = key.high < existing.high ? -1 : 1;
            else if (key.low != existing.low)
                c = key.low < existing.low ? -1 : 1;
            else
                c = compareWith(QByteArrayView(texts[std::size_t(i)]).sliced(16), newLine.sliced(16));
        } else {
            c = compareWith(QByteArrayView(texts[std::size_t(i)]), newLine);
        }
        if (c <= 0)
            return {i, c == 0};
    }
    return {n, false};
}

}  // namespace idlist
