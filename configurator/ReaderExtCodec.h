// Encodings of the reader extended functions group.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace readerext {

// The EncryptionMode byte at 64: the mode's item index (-1 for none, kept to its low 8 bits),
// plus 128 for static storage.
std::uint8_t modeByte(int modeIndex, bool staticStorage);
int modeIndexOf(std::uint8_t byte);  // bits 0 to 6
bool staticStorageOf(std::uint8_t byte);  // bit 7

// How many key digits the key box takes in a mode: 16 in mode 2, 32 in mode 3; 0 where the mode
// has no key box (0, 1) or no mode is selected.
int keyDigitLimit(int modeIndex);

// The key's bytes: the box's lines joined, one byte per pair of digits, at most 16.
std::vector<std::uint8_t> keyBytes(const QString &keyText);

// TagValueRange at 120: minimum and maximum, 32-bit two's complement each, high byte first.
std::array<std::uint8_t, 8> tagRangeBytes(int minimum, int maximum);

}  // namespace readerext
