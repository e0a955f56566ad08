// Page controls as the window library has them, where Qt differs.
#pragma once

class QTabWidget;

namespace ui {

// A click on a tab gives the page control the focus (its tab bar), and it keeps it while the page
// changes; the arrow keys on the tabs then step to the next page, Left and Up back, Right and Down
// on, stopping at the ends. Ctrl+Tab and Ctrl+Shift+Tab go round the pages of the outermost page
// control that holds the focus, from its tabs or any control inside it, inner page controls
// included. A page whose tab is hidden (setTabVisible false) is never shown: these keys go only
// to shown, enabled pages, and the wheel over the tabs turns no page (it passes on to the page
// control's parents).
void setupPageControl(QTabWidget *pages);

}  // namespace ui
