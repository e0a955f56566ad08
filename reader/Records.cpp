/*
 * Converts between the reader library's fixed byte records and Qt values: tag ids and passwords as
 * four bytes with the most significant first, long ids, version bytes and the reader's date and
 * time record. hexBytes is the one hex formatter that both id kinds go through. tagIdFromValue
 * feeds passwordFromValue, so ids and passwords share one byte order. Decoding a reader date
 * checks every field before building the QDateTime, and throws when one is out of range.
 */
#include "Records.h"

#include "Vcl.h"

namespace records {

std::int32_t tagIdValue(const TagId &id)
{
    // The shifts put bytes[0] in the top byte. Bytes FF FF FF FE give 0xFFFFFFFE, which the signed
    // cast below turns into -2.
    const std::uint32_t v = (std::uint32_t(id.bytes[0]) << 24) | (std::uint32_t(id.bytes[1]) << 16) |
                            (std::uint32_t(id.bytes[2]) << 8) | std::uint32_t(id.bytes[3]);
    return static_cast<std::int32_t>(v);
}

QString tagIdDecimal(const TagId &id)
{
    return QString::number(tagIdValue(id));
}

int hexDigitValue(QChar c)
{
    const int code = c.unicode();
    return code - 48 < 10 ? code - 48 : code - 55;
}

QString hexBytes(const std::uint8_t *bytes, int count)
{
    static const char digits[] = "0123456789ABCDEF";
    // Sized to two characters per byte, and the loop fills every slot, so none stays
    // uninitialized; the byte 0x3C becomes '3' then 'C'.
    QString text(count * 2, Qt::Uninitialized);
    for (int i = 0; i < count; ++i) {
        text[2 * i] = QLatin1Char(digits[bytes[i] >> 4]);
        text[2 * i + 1] = QLatin1Char(digits[bytes[i] & 15]);
    }
    return text;
}

QString tagIdHex(const TagId &id)
{
    return hexBytes(id.bytes, 4);
}

TagId tagIdFromValue(std::uint32_t value)
{
    TagId id;
    for (int i = 0; i < 4; ++i)
        id.bytes[i] = std::uint8_t(value >> (24 - 8 * i));
    return id;
}

TagId tagIdOf(const LongTagId &longId)
{
    TagId id;
    for (int i = 0; i < 4; ++i)
        id.bytes[i] = longId.bytes[4 + i];
    return id;
}

TagPassword passwordFromValue(std::uint32_t value)
{
    const TagId id = tagIdFromValue(value);
    TagPassword password;
    for (int i = 0; i < 4; ++i)
        password.bytes[i] = id.bytes[i];
    return password;
}

QString longTagIdHex(const LongTagId &longId)
{
    return hexBytes(longId.bytes, 8);
}

QString versionText(const ReaderVersion &version)
{
    return QStringLiteral("V%1.%2.%3.%4").arg(version.b[0]).arg(version.b[1]).arg(version.b[2]).arg(version.b[3]);
}

ReaderDateTime readerDateTimeFrom(const QDateTime &time)
{
    ReaderDateTime r{};
    const std::uint32_t year = std::uint32_t(time.date().year());
    // A year of 0x012C is stored as 2C, 01, 00, 00.
    for (int i = 0; i < 4; ++i)
        r.year[i] = std::uint8_t(year >> (8 * i));
    r.month = std::uint8_t(time.date().month());
    r.day = std::uint8_t(time.date().day());
    r.hour = std::uint8_t(time.time().hour());
    r.minute = std::uint8_t(time.time().minute());
    r.second = std::uint8_t(time.time().second());
    return r;
}

QDateTime dateTimeFromReader(const ReaderDateTime &time)
{
    // Only the low two of the four year bytes are read, so values up to 65535 are possible, and
    // the 1 to 9999 bound is what refuses the large ones.
    const int year = time.year[0] | (time.year[1] << 8);
    if (year < 1 || year > 9999 || !QDate::isValid(year, time.month, time.day))
        throw ui::ConvertError(QStringLiteral("Invalid argument to date encode"));
    if (time.hour > 23 || time.minute > 59 || time.second > 59)
        throw ui::ConvertError(QStringLiteral("Invalid argument to time encode"));
    return QDateTime(QDate(year, time.month, time.day), QTime(time.hour, time.minute, time.second));
}

}  // namespace records
