// The data format page's encodings: the bit masks, the tag byte window and the code fields.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// One bit per box, bit 0 first.
std::uint8_t bitMask(const std::array<bool, 8> &bits);
std::array<bool, 8> maskBits(std::uint8_t mask);

// Start index × 16 + (count index + 1), low 8 bits; the indices as the lists report them (-1: none).
std::uint8_t tagWindowByte(int startIndex, int countIndex);
struct TagWindowIndices {
    int start;  // byte shifted right by 4
    int count;  // (byte and 15) - 1
};
TagWindowIndices tagWindowIndices(std::uint8_t byte);

// The preamble and end code fields: 4 bytes.
constexpr int CodeFieldSize = 4;
// The bytes a code text gives: one per pair of digits, at most the field's.
std::vector<std::uint8_t> codeBytes(const QString &text);
// The field's bytes as text up to the first byte 255.
QString codeText(const std::uint8_t *bytes);
