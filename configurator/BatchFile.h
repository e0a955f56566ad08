// The parameter memory as 16 blocks of 16 bytes, one text line per block:
// the block digit, ":" and the block's bytes as 32 upper-case hexadecimal digits.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace batch {

constexpr int BlockCount = 16;
constexpr int BlockSize = 16;

using Block = std::array<std::uint8_t, BlockSize>;

constexpr std::uint16_t blockAddress(int block)
{
    return std::uint16_t(block * BlockSize);
}

QString blockLine(int block, const Block &bytes);

struct BlockLine {
    int block = 0;
    Block bytes{};
};
// An empty line, or one of blanks only: it carries nothing.
bool isBlankLine(const QString &line);

// A line of exactly that form; nothing for any other text.
std::optional<BlockLine> parseBlockLine(const QString &line);

// One SetParameter call of an import.
struct Write {
    std::uint16_t address = 0;
    std::vector<std::uint8_t> bytes;
};
// The writes that bring a block into a reader. Blocks 0 and 2 are never written; block 6 leaves
// out its bytes 7 to 9 (the board codes).
std::vector<Write> importWrites(const BlockLine &line);

// The text of a block-2 line's data bytes (at most 16), in code page 936, ending at a NUL byte
// and without characters that cannot stand in a bare file name.
QString serialText(const QString &line);

}  // namespace batch
