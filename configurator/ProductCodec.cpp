/*
 * Computes the product page's values: a board id's row in PcbCodeTable, the serial head from a
 * model prefix and the date, and the parsed and padded sequence number. It also checks a stored
 * serial, gives its model text, and builds the six MAC bytes from a random number and the
 * sequence.
 */
#include "ProductCodec.h"

#include "ParamCodec.h"

#include <algorithm>

namespace product {

int pcbIndexOf(std::uint8_t boardId)
{
    const auto row = std::find_if(PcbCodeTable.begin(), PcbCodeTable.end(),
                                  [boardId](const PcbCode &code) { return code.boardId == boardId; });
    // Board id 31 gives 2; 19, which the table lacks, gives -1.
    return row == PcbCodeTable.end() ? -1 : int(row - PcbCodeTable.begin());
}

namespace {

QString twoDigits(int n)
{
    return n < 10 ? QStringLiteral("0") + QString::number(n) : QString::number(n);
}

}  // namespace

QString serialHead(int modelIndex, QDate date)
{
    QString head;
    if (modelIndex >= 0 && modelIndex < int(ModelPrefixTable.size()))
        head = QString::fromLatin1(ModelPrefixTable[modelIndex].data(), ModelPrefixTable[modelIndex].size());
    return head + twoDigits(date.year() - 2000) + twoDigits(date.month());
}

int sequenceNumber(const QString &text)
{
    bool ok = false;
    const int n = text.toInt(&ok, 10);
    // "abc" and "-5" give 1; "0" gives 0.
    return ok && n >= 0 ? n : 1;
}

QString sequenceText(int n)
{
    // 7 gives "0007"; 12345 stays "12345".
    return QString::number(n).rightJustified(4, u'0');
}

bool serialIsValid(const std::uint8_t *serial)
{
    return std::all_of(serial, serial + 9, [](std::uint8_t c) {
        return (c >= '1' && c <= '9') || (c >= 'A' && c <= 'Z');
    });
}

QString modelText(const QString &serial)
{
    return serial.left(3) + u'-' + serial.mid(3, 5);
}

std::array<std::uint8_t, 6> macBytes(std::uint32_t random, int sequence)
{
    const auto high = param::longBytes(int(random));
    // wordBytes keeps sequences below 65536 whole; 70000 gives 17 and 112.
    const auto low = param::wordBytes(sequence);
    return {high[0], high[1], high[2], high[3], low[0], low[1]};
}

}  // namespace product
