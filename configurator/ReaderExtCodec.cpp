/*
 * Turns the extended page's mode, key and tag range into parameter bytes, and splits a mode byte
 * back into its item index and static storage flag.
 */
#include "ReaderExtCodec.h"

#include "ParamCodec.h"
#include "ParaTable.h"

#include <algorithm>

namespace readerext {

std::uint8_t modeByte(int modeIndex, bool staticStorage)
{
    return param::byteOf(modeIndex + (staticStorage ? 128 : 0));
}

int modeIndexOf(std::uint8_t byte)
{
    return byte & 127;
}

bool staticStorageOf(std::uint8_t byte)
{
    return byte & 128;
}

int keyDigitLimit(int modeIndex)
{
    switch (modeIndex) {
    case 2:
        return 16;
    case 3:
        return 32;
    default:
        return 0;
    }
}

std::vector<std::uint8_t> keyBytes(const QString &keyText)
{
    QString digits = keyText;
    // Removing the line breaks lets a key typed over several memo lines read as one run of digits.
    digits.remove(u'\r').remove(u'\n');
    std::vector<std::uint8_t> bytes = param::hexTextBytes(digits);
    // Cuts the key to ParaKey's length; a shorter key keeps its own length.
    bytes.resize(std::min<std::size_t>(bytes.size(), param::ParaKey.length));
    return bytes;
}

std::array<std::uint8_t, 8> tagRangeBytes(int minimum, int maximum)
{
    const auto low = param::longBytes(minimum);
    const auto high = param::longBytes(maximum);
    std::array<std::uint8_t, 8> bytes{};
    std::copy(low.begin(), low.end(), bytes.begin());
    // The maximum fills bytes 4 to 7, after the minimum.
    std::copy(high.begin(), high.end(), bytes.begin() + 4);
    return bytes;
}

}  // namespace readerext
