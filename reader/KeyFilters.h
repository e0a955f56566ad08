// The character sets the key filters of both programs admit.
#pragma once

#include <QChar>

namespace keyfilter {

// The character a box receives for a typed one; the null character drops it.
QChar decimalKey(QChar key);  // Backspace, 0-9
QChar hexKey(QChar key);      // Backspace, 0-9, A-F; a-f become upper case

}  // namespace keyfilter
