// Pieces of the reader's parameter memory and the conversions between box texts and bytes.
// Numbers of more than one byte are stored most significant byte first.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace param {

// One parameter: where it starts in the parameter memory and how many bytes it has.
struct ParameterPiece {
    std::uint16_t address;
    std::uint8_t length;
};

// Box numbers to bytes.
std::uint8_t byteOf(int value);                    // the low 8 bits
std::array<std::uint8_t, 2> wordBytes(int value);  // value div 256, value mod 256 (truncated), low 8 bits each
std::array<std::uint8_t, 4> longBytes(int value);  // the 32 bits

// Bytes to box numbers, unsigned.
unsigned wordValue(const std::uint8_t *bytes);       // b0 * 256 + b1
std::uint32_t longValue(const std::uint8_t *bytes);  // b0 * 2^24 + b1 * 2^16 + b2 * 2^8 + b3
QString byteText(std::uint8_t byte);
QString wordText(const std::uint8_t *bytes);
QString longText(const std::uint8_t *bytes);

// One byte per pair of digits (records::hexDigitValue), first digit the high half; an odd last
// digit is ignored.
std::vector<std::uint8_t> hexTextBytes(const QString &text);
// Two upper-case hexadecimal digits per byte, high half first, no separators.
QString hexText(std::span<const std::uint8_t> bytes);

}  // namespace param
