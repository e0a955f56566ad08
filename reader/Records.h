// Encoding and decoding of the reader library's records and small values.
#pragma once

#include "Reader.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace records {

// TagId: most significant byte first; shown signed in decimal or as 8 hex digits.
std::int32_t tagIdValue(const TagId &id);
QString tagIdDecimal(const TagId &id);
QString tagIdHex(const TagId &id);
TagId tagIdFromValue(std::uint32_t value);
TagId tagIdOf(const LongTagId &longId);  // its last four bytes

TagPassword passwordFromValue(std::uint32_t value);

QString longTagIdHex(const LongTagId &longId);  // always 16 upper-case hex digits

// The value of a hexadecimal digit: "0"-"9" give 0-9 and "A"-"F" 10-15. Any other character c
// gives c - 48 when that is below 10, else c - 55, so a pair of them still makes a byte (modulo 256).
int hexDigitValue(QChar c);

// Two upper-case hex digits per byte, high nibble first.
QString hexBytes(const std::uint8_t *bytes, int count);

inline bool vibration(std::uint8_t flags) { return flags & TagFlagVibration; }
inline bool tamper(std::uint8_t flags) { return flags & TagFlagTamper; }
inline bool rssiValid(std::uint8_t flags) { return flags & TagFlagRssiValid; }
inline bool batteryOk(std::uint8_t flags) { return flags & TagFlagBatteryOk; }
inline int rssiValue(std::uint8_t rssiByte) { return static_cast<std::int8_t>(rssiByte); }

// "V" b0.b1.b2.b3
QString versionText(const ReaderVersion &version);

// From the PC clock: milliseconds dropped, year 32-bit least significant byte first, bytes 9-11 zero.
ReaderDateTime readerDateTimeFrom(const QDateTime &time);
// Back: year from the low 16 bits, milliseconds 0. An impossible date or time throws
// ui::ConvertError, as the platform's date and time encoding does.
QDateTime dateTimeFromReader(const ReaderDateTime &time);

}  // namespace records
