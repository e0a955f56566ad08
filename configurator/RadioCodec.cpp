/*
 * Packs and unpacks the radio page's bytes and builds its list texts. Rate and power share one
 * byte, tag types are stored one above their list index, and the RSSI byte is read as signed. Each
 * range of numberTexts includes both ends.
 */
#include "RadioCodec.h"

namespace radio {

std::uint8_t rateLevelByte(int rateIndex, int powerIndex)
{
    return std::uint8_t(rateIndex * 16 + powerIndex);
}

std::uint8_t tagTypeByte(int index)
{
    return std::uint8_t(index + 1);
}

QString rssiText(std::uint8_t byte)
{
    return QString::number(std::int8_t(byte));
}

QStringList numberTexts(int first, int last, const QString &unit)
{
    QStringList items;
    for (int n = first; n <= last; ++n)
        items.append(QString::number(n) + unit);
    return items;
}

QStringList rssiItems()
{
    return numberTexts(-110, -10, {});
}

QStringList attenuationItems()
{
    return numberTexts(0, 31, QStringLiteral(" dB"));
}

QStringList frequencyItems(int rfBandMode)
{
    switch (rfBandMode) {
    case 0:
        return numberTexts(387, 464, QStringLiteral(" MHz"));
    case 1:
        return numberTexts(2400, 2524, QStringLiteral(" MHz"));
    default:
        return {};
    }
}

}  // namespace radio
