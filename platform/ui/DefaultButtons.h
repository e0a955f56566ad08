// Default and cancel buttons of a window, as the window library has them.
#pragma once

class QPushButton;
class QWidget;

namespace ui {

// Enter presses the push button that has the focus; in a memo it stays with the memo; elsewhere
// it presses the first of the window's default buttons that is shown and enabled. A default button
// on a page that is not shown is not shown itself, so only the visible page's button counts.
void setDefaultButton(QPushButton *button);

// Esc stays with a memo; elsewhere it presses the first of the window's cancel buttons that is
// shown and enabled.
void setCancelButton(QPushButton *button);

// Gives a window these rules for Enter and Esc. A dialog without a cancel button that can be
// pressed is not closed by Esc.
//
// The button Enter presses has the default look: a focused push button, and while the focus is on
// another kind of control the window's default buttons. A window without default buttons, a dialog
// too, has none then.
void useWindowKeys(QWidget *window);

}  // namespace ui
