/*
 * Maps a typed character to the one a numeric box should receive, or to the null character to drop
 * it.
 */
#include "KeyFilters.h"

namespace keyfilter {

namespace {

constexpr QChar Backspace(8);

bool isDigit(QChar key)
{
    return key >= u'0' && key <= u'9';
}

}  // namespace

QChar decimalKey(QChar key)
{
    return key == Backspace || isDigit(key) ? key : QChar();
}

QChar hexKey(QChar key)
{
    // Shifts by the distance between the cases: 'c' (0x63) gives 0x63 - 0x61 + 0x41 = 0x43, 'C'.
    if (key >= u'a' && key <= u'f')
        return QChar(char16_t(key.unicode() - u'a' + u'A'));
    return key == Backspace || isDigit(key) || (key >= u'A' && key <= u'F') ? key : QChar();
}

}  // namespace keyfilter
