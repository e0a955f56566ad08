// Page 4's values passed to the reader, without widgets.
#pragma once

#include <cstdint>

namespace io {

constexpr std::uint32_t RelayMask = 3;  // both relays
constexpr std::uint8_t Relay1 = 0x01;
constexpr std::uint8_t Relay2 = 0x02;

// RelayBits: a set bit closes its relay.
constexpr std::uint8_t relayBits(bool relay1Closed, bool relay2Closed)
{
    return std::uint8_t((relay1Closed ? Relay1 : 0) | (relay2Closed ? Relay2 : 0));
}
constexpr bool relayClosed(std::uint8_t bits, std::uint8_t relay)
{
    return (bits & relay) != 0;
}

constexpr std::uint32_t PtzStop = 0;
constexpr std::uint32_t PtzStart = 1;

// PtzDirection from the index of the chosen item (up, down, left, right).
constexpr std::uint8_t ptzDirection(int itemIndex)
{
    return std::uint8_t(itemIndex + 1);
}

}  // namespace io
