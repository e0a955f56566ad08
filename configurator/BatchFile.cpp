/*
 * Converts the parameter blocks to and from text lines, and turns a parsed line into the writes of
 * an import. blockLine writes a line; parseBlockLine reads one back and accepts only that exact
 * form. importWrites maps a block to address ranges: it skips blocks 0 and 2 and splits block 6 in
 * two. serialText takes the data of a block-2 line and returns text that can stand in a file name.
 */
#include "BatchFile.h"

#include "ParamCodec.h"
#include "Records.h"
#include "Vcl.h"

#include <algorithm>

namespace batch {

using namespace param;

namespace {

constexpr int DigitsPerBlock = 2 * BlockSize;
constexpr int ProductBlock = 0;
constexpr int SerialBlock = 2;
constexpr int BoardBlock = 6;
// Block 6 starts at address 96. Its bytes 0 to 6 go to 96, and bytes 10 to 15 go to 106 (96 + 10),
// so bytes 7 to 9 are never written.
constexpr ParameterPiece BoardFirstPiece{96, 7};    // magic, user code, buzzer
constexpr ParameterPiece BoardSecondPiece{106, 6};  // product marker, tag filter

bool isUpperHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F');
}

bool isFileNameCharacter(QChar c)
{
    // Bytes that are no text (kept as lone surrogates) are left out too.
    return c.unicode() >= 0x20 && !c.isSurrogate() && !QStringView(u"/\\:*?\"<>|").contains(c);
}

Write piece(const Block &bytes, int offset, ParameterPiece target)
{
    const auto first = bytes.begin() + offset;
    return Write{target.address, std::vector<std::uint8_t>(first, first + target.length)};
}

}  // namespace

QString blockLine(int block, const Block &bytes)
{
    // block & 0xF always picks one of the sixteen digits. Block 10 gives the prefix "A:".
    return QString(QChar(u"0123456789ABCDEF"[block & 0xF])) + u':' + hexText(bytes);
}

bool isBlankLine(const QString &line)
{
    return line.trimmed().isEmpty();
}

std::optional<BlockLine> parseBlockLine(const QString &line)
{
    // A valid line is 34 characters long: one digit, a colon and 32 digits. Lower-case hexadecimal
    // is rejected.
    if (line.size() != 2 + DigitsPerBlock || !isUpperHexDigit(line[0]) || line[1] != u':')
        return std::nullopt;
    const QString digits = line.mid(2);
    if (!std::all_of(digits.begin(), digits.end(), isUpperHexDigit))
        return std::nullopt;
    BlockLine parsed;
    parsed.block = records::hexDigitValue(line[0]);
    const std::vector<std::uint8_t> bytes = hexTextBytes(digits);
    std::copy(bytes.begin(), bytes.end(), parsed.bytes.begin());
    return parsed;
}

std::vector<Write> importWrites(const BlockLine &line)
{
    switch (line.block) {
    case ProductBlock:
    case SerialBlock:
        return {};
    case BoardBlock:
        return {piece(line.bytes, 0, BoardFirstPiece), piece(line.bytes, 10, BoardSecondPiece)};
    default:
        return {piece(line.bytes, 0, ParameterPiece{blockAddress(line.block), BlockSize})};
    }
}

QString serialText(const QString &line)
{
    QByteArray bytes;
    // mid(2, 32) takes only the data digits. Everything after the first NUL byte is dropped.
    for (std::uint8_t b : hexTextBytes(line.mid(2, DigitsPerBlock))) {
        if (b == 0)
            break;
        bytes.append(char(b));
    }
    QString text = ui::fromCodePage936(bytes);
    // For example, "A/B:C" becomes "ABC".
    text.removeIf([](QChar c) { return !isFileNameCharacter(c); });
    return text;
}

}  // namespace batch
