// The window platform's keyboard focus rules for a whole window.
#pragma once

class QWidget;

namespace ui {

// Call once per window, after all its controls exist.
//
// Tab walks the window's controls container by container: the window's own controls and the
// containers outside page controls top to bottom, then left to right; a page control is entered
// at its tab bar, then the shown page's controls follow, and after its last one the control after
// the page control. A page keeps the tab order its design declares.
//
// Every list of the window turns with the wheel only while it has the focus (wheelOnlyWithFocus),
// and the arrow keys walk every group of radio buttons round (walkRoundWithArrows).
void setupFocus(QWidget *window);

}  // namespace ui
