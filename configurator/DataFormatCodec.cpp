/*
 * Turns the data format page's check box states, tag byte window and code texts into parameter
 * bytes, and parameter bytes back into them.
 */
#include "DataFormatCodec.h"

#include "ParamCodec.h"

#include <algorithm>

using namespace param;

std::uint8_t bitMask(const std::array<bool, 8> &bits)
{
    std::uint8_t mask = 0;
    for (int i = 0; i < 8; ++i)
        if (bits[i])
            mask |= std::uint8_t(1u << i);
    return mask;
}

std::array<bool, 8> maskBits(std::uint8_t mask)
{
    std::array<bool, 8> bits{};
    for (int i = 0; i < 8; ++i)
        bits[i] = mask & (1u << i);
    return bits;
}

std::uint8_t tagWindowByte(int startIndex, int countIndex)
{
    // Start index 2 and count index 3 give 2 × 16 + 4 = 36.
    return byteOf(startIndex * 16 + (countIndex + 1));
}

TagWindowIndices tagWindowIndices(std::uint8_t byte)
{
    return {byte >> 4, (byte & 15) - 1};
}

std::vector<std::uint8_t> codeBytes(const QString &text)
{
    std::vector<std::uint8_t> bytes = hexTextBytes(text);
    // Any pairs past the 4-byte field are dropped.
    if (bytes.size() > CodeFieldSize)
        bytes.resize(CodeFieldSize);
    return bytes;
}

QString codeText(const std::uint8_t *bytes)
{
    // The search is limited to CodeFieldSize bytes, so a field with no 255 byte shows all four.
    const std::uint8_t *end = std::find(bytes, bytes + CodeFieldSize, 0xFF);
    return hexText(std::span(bytes, end));
}
