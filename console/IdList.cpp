/*
 * Formats matched-ID list lines as type, star and hex ID, and parses such lines back into entries.
 */
#include "IdList.h"

#include "Records.h"

namespace idlist {

QString lineOf(std::uint8_t type, const LongTagId &longId)
{
    return QString::number(type) + u'*' + records::longTagIdHex(longId);
}

IdmEntry entryOf(QByteArrayView line)
{
    IdmEntry entry{};
    const qsizetype size = line.size();
    qsizetype star = 0;
    while (star < size && line[star] != '*')
        ++star;
    const bool hasStar = star < size;

    std::uint8_t type = 0;
    if (hasStar) {
        for (qsizetype k = 0; k < star; ++k)
            type = std::uint8_t(10 * type + digitValue(line[k]));
    }
    entry.type = type;

    const qsizetype first = hasStar ? star + 1 : 0;
    const auto digitAt = [&](qsizetype k) -> std::uint8_t { return k < size ? digitValue(line[k]) : 0; };
    for (int b = 0; b < 8; ++b) {
        const qsizetype k = first + 2 * b;
        // Example: the digits "A3" give 16 * 10 + 3 = 163.
        entry.longId.bytes[b] = std::uint8_t(16 * digitAt(k) + digitAt(k + 1));
    }
    return entry;
}

}  // namespace idlist
