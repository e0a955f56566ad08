// Bit fields of the reader basic functions group.
#pragma once

#include <cstdint>

namespace readerbasic {

// The byte at 151: match and mismatch functions and what a mismatch does.
struct IdMatchControl {
    bool match = false;           // bit 0
    bool mismatch = false;        // bit 1
    bool continuousAlarm = true;  // bit 2; one alarm (bit 3) otherwise
    bool relay1 = false;          // bit 4
    bool relay2 = false;          // bit 5
};

// The alarm and relay bits go out only with the mismatch function, and then exactly one of
// bits 2 and 3; the mismatch function wins over the match function.
std::uint8_t idMatchByte(const IdMatchControl &control);
// Every field from its bit, bit 3 not read.
IdMatchControl idMatchOf(std::uint8_t byte);

// Bit 0 for relay 1, bit 1 for relay 2 (157, 158).
std::uint8_t relayBits(bool relay1, bool relay2);

}  // namespace readerbasic
