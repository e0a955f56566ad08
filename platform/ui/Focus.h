// The window platform's keyboard focus rules for a whole window.
#pragma once

class QWidget;

namespace ui {

// Call once per window, after all its controls exist.
//
// Tab walks the window's controls container by container. The window's own controls, and the
// containers outside page controls, go top to bottom, then left to right; a page keeps the tab
// order its design declares. A page control takes the focus by its tab bar: Tab enters it there,
// goes on to the shown page's controls, and after the last of them leaves the page control.
//
// Every page control gets its keys, clicks and wheel (setupPageControl); every list of the window
// turns with the wheel only while it has the focus (wheelOnlyWithFocus) and drops down eight rows
// (dropDownEightRows); the arrow keys walk every group of radio buttons round
// (walkRoundWithArrows) and Tab stops on its checked button (keepTabStopOnChecked); an edit box
// entered other than by the mouse has its text selected (selectTextOnEntry); the focus stays on
// shown controls (keepFocusOnShownControls); Tab leaves a list view rather than walk its cells.
// The application gets the window style (useWindowStyle).
void setupWindowRules(QWidget *window);

// A control that is disabled or hidden while it has the focus, itself or through a parent or its
// page, gives the focus to the window: no control has it then, keys reach only the window's own
// handling (its key preview, its default and cancel buttons), and the next Tab starts at the first
// control of the tab order. The focus never goes to a control that is not shown: a page shown
// again that hands it to such a control gives it to the window too. A window that is activated
// again gets the focus back as it left it, on the same control or on none, or on the control that
// code gave it to meanwhile.
void keepFocusOnShownControls(QWidget *window);

// Whether a control can hold the focus: enabled and shown, on no page whose tab is hidden.
bool canHoldFocus(const QWidget *w);

// True while the focus that Qt handed on to a control on its way to the window is taken from it
// again: the control never had it, and the change is none of the window's.
bool focusHandedOnToWindow();

}  // namespace ui
