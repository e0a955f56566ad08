/*
 * Packs and unpacks the port page's 29-byte TCP/IP block and reads a MAC box's text as one byte.
 * bytes() and fromBytes() use the same offsets: mode, auto-address flag, a zero byte, the six MAC
 * bytes, then IP, mask and gateway, the local port, the target address and the target port.
 */
#include "CommCodec.h"

#include "ParamCodec.h"
#include "Records.h"

using namespace param;

namespace {

void putAddress(std::uint8_t *out, const TcpIpBlock::Address &address)
{
    for (int i = 0; i < 4; ++i)
        out[i] = byteOf(address[i]);
}

TcpIpBlock::Address addressOf(const std::uint8_t *bytes)
{
    return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

void putWord(std::uint8_t *out, int value)
{
    const auto word = wordBytes(value);
    out[0] = word[0];
    out[1] = word[1];
}

}  // namespace

TcpIpBlock::Bytes TcpIpBlock::bytes() const
{
    Bytes out{};
    out[0] = clientMode ? 3 : 1;
    out[1] = autoAddress ? 1 : 0;
    // Byte 2 is written as zero, and fromBytes never reads it back.
    out[2] = 0;
    std::copy(mac.begin(), mac.end(), out.begin() + 3);
    putAddress(&out[9], ip);
    putAddress(&out[13], mask);
    putAddress(&out[17], gateway);
    // The local port takes bytes 21 and 22. The target address takes bytes 23 to 26, so the target
    // port's word ends at byte 28, the block's last byte.
    putWord(&out[21], port);
    putAddress(&out[23], target);
    putWord(&out[27], targetPort);
    return out;
}

TcpIpBlock TcpIpBlock::fromBytes(const std::uint8_t *bytes)
{
    TcpIpBlock block;
    block.clientMode = bytes[0] & 0x02;
    block.autoAddress = bytes[1] & 0x01;
    std::copy(bytes + 3, bytes + 9, block.mac.begin());
    block.ip = addressOf(bytes + 9);
    block.mask = addressOf(bytes + 13);
    block.gateway = addressOf(bytes + 17);
    block.port = int(wordValue(bytes + 21));
    block.target = addressOf(bytes + 23);
    block.targetPort = int(wordValue(bytes + 27));
    return block;
}

std::uint8_t HexPairToByte(const QString &text)
{
    // A character past the end of the text counts as digit 0, so the text "A" gives 10 × 16 = 160.
    const auto digit = [&](int i) { return i < text.size() ? records::hexDigitValue(text[i]) : 0; };
    return std::uint8_t((digit(0) * 16 + digit(1)) & 0xFF);
}
