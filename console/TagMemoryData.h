// Tag memory page without widgets: the write-data text, the read-data line, tag status texts.
#pragma once

#include "Reader.h"

#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace tagmemory {

// Default passwords in the page's boxes at start.
inline constexpr QLatin1StringView DefaultMemoryPassword{"0"};        // Edit8
inline constexpr QLatin1StringView DefaultOldPassword{"0000000000"};  // Edit5
inline constexpr QLatin1StringView DefaultNewPassword{"0"};           // Edit7

// The memory operation's data buffer, and the most bytes one call reads or writes.
constexpr int DataBufferSize = 129;
constexpr int MaxLength = 96;

// The log text of a non-zero TagStatus; empty for codes without a text.
QString tagStatusMessage(TagStatus code);

// The hexadecimal digits of a data text, upper-case, blanks dropped; nullopt when it holds
// anything else (only a paste brings such characters in).
std::optional<QString> hexDigits(const QString &text);

// Decodes upper-case hexadecimal digits into `buffer` in two passes: each digit's value at its
// own position, then pair k (high digit first) into byte k.
// A last unpaired digit forms no byte. Writes at most `capacity` positions; returns the
// number of bytes formed.
int decodeHexDigits(QStringView digits, std::uint8_t *buffer, int capacity);

// Each byte as two upper-case hexadecimal digits and a blank, the last included.
QString dataLine(const std::uint8_t *bytes, int count);

}  // namespace tagmemory
