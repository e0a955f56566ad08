// Limits on the number of characters a box takes from typing, pasting, dropping and input methods:
// typing stops at the limit, a longer text is cut to what fits. A text set by code is never cut,
// and lowering a limit never shortens a longer text.
#pragma once

#include <QString>

class QKeyEvent;
class QLineEdit;
class QWidget;

namespace ui {

// Whether a box takes a key's text as typed text, as the toolkit's editors decide it; `tabs`: a tab
// too, as a memo does.
bool isTypedText(const QKeyEvent *event, bool tabs);

// The number of characters of `text`: a surrogate pair is one character.
qsizetype characterCount(QStringView text);

// The part of `text` that may take the place of `replaced` of a text's `length` characters under
// `limit` (0: none): the text grows up to the limit, and a replacement never has to shorten it.
// Lengths count characters: a character outside the basic plane is kept whole or not at all.
QString fitted(const QString &text, qsizetype length, qsizetype replaced, int limit);

// An edit box whose typed, pasted, dropped or committed text is cut to `limit` characters (0:
// none), never inside a surrogate pair; the box's own maximum length no longer counts. Set it
// before the box's key filter (onKeyPress), so that the filter's characters meet the limit.
void setTextLimit(QLineEdit *edit, int limit);
int textLimit(const QLineEdit *edit);  // 0: none
// Turns the maximum length of every edit box in `window` (from its design) into its text limit;
// called once per window, before its key filters are installed.
void setupTextLimits(QWidget *window);

}  // namespace ui
