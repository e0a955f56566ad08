// Default and cancel buttons of a window, as the window library has them.
#pragma once

class QPushButton;

namespace ui {

// Enter presses the push button that has the focus; in a memo it stays with the memo; elsewhere
// it presses the first of the window's default buttons that is shown and enabled. A default button
// on a page that is not shown is not shown itself, so only the visible page's button counts.
void setDefaultButton(QPushButton *button);

// Esc stays with a memo; elsewhere it presses the first of the window's cancel buttons that is
// shown and enabled.
void setCancelButton(QPushButton *button);

}  // namespace ui
