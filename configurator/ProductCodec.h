// The product page's tables and the serial and MAC address arithmetic.
#pragma once

#include <QDate>
#include <QString>

#include <array>
#include <cstdint>
#include <string_view>

namespace product {

// Serial prefixes by index of the model list.
inline constexpr std::array<std::string_view, 6> ModelPrefixTable{
    "QZX7315E", "QZX7325E", "QZX7335X", "QZX7315R", "QZX7325R", "QZX7335R",
};

// Board list index to the board id and the second board code.
struct PcbCode {
    std::uint8_t boardId;
    std::uint8_t secondCode;
};
inline constexpr std::array<PcbCode, 6> PcbCodeTable{{{18, 20}, {20, 20}, {31, 20}, {32, 21}, {34, 22}, {35, 23}}};
// The board list index of a board id; -1 when the table has none.
int pcbIndexOf(std::uint8_t boardId);

// The same four bytes in every product write.
inline constexpr std::array<std::uint8_t, 4> ProductMarker{0x5A, 0xA5, 0x3C, 0xC3};

// The prefix of model `index` (empty outside the table), then year - 2000 and month, two digits each.
QString serialHead(int modelIndex, QDate date);
// The sequence number of a box text: its decimal value; 1 for a text that is no number or negative.
int sequenceNumber(const QString &text);
// n with leading zeros to four digits; from 1000 on without.
QString sequenceText(int n);
// Each of the serial's first nine bytes is "1" to "9" or "A" to "Z".
bool serialIsValid(const std::uint8_t *serial);
// The list text of a serial's model: positions 1 to 3, "-", positions 4 to 8.
QString modelText(const QString &serial);
// A random number r (0 <= r < 2^31 - 1) and the sequence number, most significant byte first.
std::array<std::uint8_t, 6> macBytes(std::uint32_t random, int sequence);

}  // namespace product
