// The radio page's byte arithmetic and list texts.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace radio {

// Rate index in the high nibble, power index in the low one: rate * 16 + power, low 8 bits.
std::uint8_t rateLevelByte(int rateIndex, int powerIndex);
inline int powerIndexOf(std::uint8_t byte) { return byte & 0x0F; }
inline int rateIndexOf(std::uint8_t byte) { return byte >> 4; }
// Tag types 1 to 20 are the list items 0 to 19.
std::uint8_t tagTypeByte(int index);
inline int tagTypeIndexOf(std::uint8_t byte) { return int(byte) - 1; }

// The RSSI threshold is a signed byte; the list shows it in plain decimal.
QString rssiText(std::uint8_t byte);

// `first` to `last` in decimal, each followed by `unit`.
QStringList numberTexts(int first, int last, const QString &unit = {});

QStringList rssiItems();         // "-110" to "-10"
QStringList attenuationItems();  // "0 dB" to "31 dB"
// The frequency lists of the band: 0 387 to 464 MHz, 1 2400 to 2524 MHz, any other none.
QStringList frequencyItems(int rfBandMode);

// Start selections of the frequency lists of one channel's four modules (both channels alike).
constexpr std::array<int, 4> Band433Frequencies{46, 46, 46, 46};     // 433 MHz
constexpr std::array<int, 4> Band2400Frequencies{50, 60, 70, 80};  // 2450 to 2480 MHz
constexpr int Band433TagType = 9;                                    // "Type 10"

}  // namespace radio
