/*
 * Packs the ID match control flags into their byte and the two relay flags into relay bits, and
 * unpacks the match byte back into flags.
 */
#include "ReaderBasicCodec.h"

namespace readerbasic {

std::uint8_t idMatchByte(const IdMatchControl &control)
{
    std::uint8_t byte = 0;
    if (control.match)
        byte = 1;
    if (control.mismatch) {
        byte = 2;
        if (control.relay1)
            byte += 16;
        if (control.relay2)
            byte += 32;
        // Example: mismatch with relay 1 and a single alarm gives 2 + 16 + 8 = 26.
        byte += control.continuousAlarm ? 4 : 8;
    }
    return byte;
}

IdMatchControl idMatchOf(std::uint8_t byte)
{
    return {bool(byte & 1), bool(byte & 2), bool(byte & 4), bool(byte & 16), bool(byte & 32)};
}

std::uint8_t relayBits(bool relay1, bool relay2)
{
    return std::uint8_t((relay1 ? 1 : 0) | (relay2 ? 2 : 0));
}

}  // namespace readerbasic
