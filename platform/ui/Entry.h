// How an edit box takes the focus.
#pragma once

class QLineEdit;

namespace ui {

// The box has its whole text selected when it is entered from the keyboard (Tab, Shift+Tab, a
// focus step), by code, or as the first control of a window that opens; a mouse click enters it
// without selecting. Coming back from a pop-up menu or from another window is no entry.
void selectTextOnEntry(QLineEdit *edit);

}  // namespace ui
