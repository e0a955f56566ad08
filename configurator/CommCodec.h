// The port page's encodings: the 29-byte TCP/IP block and the MAC box text.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

// The reader's TCP/IP settings at ParaTcpIp. Numbers are the boxes' numbers when written (each
// address part keeps its low 8 bits, each port its low 16) and the bytes' values when read.
struct TcpIpBlock {
    static constexpr int Size = 29;
    using Bytes = std::array<std::uint8_t, Size>;
    using Address = std::array<int, 4>;

    bool clientMode = false;   // byte 0: written 3 or 1, read from bit 1
    bool autoAddress = false;  // byte 1: bit 0
    std::array<std::uint8_t, 6> mac{};
    Address ip{};
    Address mask{};
    Address gateway{};
    int port = 0;
    Address target{};
    int targetPort = 0;

    Bytes bytes() const;
    static TcpIpBlock fromBytes(const std::uint8_t *bytes);
};

// A MAC box's byte from its first two characters (digit value: code - 48 below 10, else
// code - 55), modulo 256. Further characters are ignored.
std::uint8_t HexPairToByte(const QString &text);
