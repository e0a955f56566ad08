// What Tagtune's edit boxes admit: key filters and range fixes.
#pragma once

#include "KeyFilters.h"

#include <QChar>
#include <QString>
#include <QStringView>

#include <optional>

namespace validation {

// Key filters: the character the box receives for a typed one; the null character drops it.
using keyfilter::decimalKey;
using keyfilter::hexKey;
QChar serialKey(QChar key);  // Backspace, 0-9, S, s

// The text as a signed 32-bit integer, converted as the platform does; nothing when it is no number.
std::optional<int> integerOf(const QString &text);

// A box's range: the largest number that stands, the text put in for a larger one and the text put
// in for one that does not convert.
struct Range {
    int limit;
    QStringView over;
    QStringView notANumber;
};

// The text that replaces `text`, or nothing when it stands.
std::optional<QString> fixedText(const QString &text, const Range &range);

}  // namespace validation
