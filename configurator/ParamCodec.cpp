/*
 * Converts between box numbers and texts and the parameter memory's bytes, most significant byte
 * first. Integers are cut into one, two or four bytes, and two or four bytes are read back as
 * unsigned numbers or decimal text. Hexadecimal text becomes bytes and back.
 */
#include "ParamCodec.h"

#include "Records.h"

namespace param {

std::uint8_t byteOf(int value)
{
    return std::uint8_t(value);
}

std::array<std::uint8_t, 2> wordBytes(int value)
{
    // For example, 1000 gives 3 and 232. At 65536 or more the high part is lost in byteOf: 65536
    // gives 0 and 0.
    return {byteOf(value / 256), byteOf(value % 256)};
}

std::array<std::uint8_t, 4> longBytes(int value)
{
    const auto v = std::uint32_t(value);
    return {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
}

unsigned wordValue(const std::uint8_t *bytes)
{
    return unsigned(bytes[0]) * 256 + bytes[1];
}

std::uint32_t longValue(const std::uint8_t *bytes)
{
    return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) | (std::uint32_t(bytes[2]) << 8) |
           std::uint32_t(bytes[3]);
}

QString byteText(std::uint8_t byte)
{
    return QString::number(byte);
}

QString wordText(const std::uint8_t *bytes)
{
    return QString::number(wordValue(bytes));
}

QString longText(const std::uint8_t *bytes)
{
    return QString::number(longValue(bytes));
}

std::vector<std::uint8_t> hexTextBytes(const QString &text)
{
    // An odd last digit gets no byte, because the size is rounded down: five digits give two
    // bytes.
    std::vector<std::uint8_t> bytes(std::size_t(text.size() / 2));
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = std::uint8_t(16 * records::hexDigitValue(text[2 * i]) + records::hexDigitValue(text[2 * i + 1]));
    return bytes;
}

QString hexText(std::span<const std::uint8_t> bytes)
{
    return records::hexBytes(bytes.data(), int(bytes.size()));
}

}  // namespace param
