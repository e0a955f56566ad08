// Page controls as the window library has them, where Qt differs.
#pragma once

class QTabWidget;

namespace ui {

// A page whose tab is hidden (setTabVisible false) is never shown: Ctrl+Tab and Ctrl+Shift+Tab,
// from the tabs or any control inside the page control, go round the shown, enabled pages (an
// inner page control's controls turn the inner one), the arrow keys on the tabs step to the next
// of them, and the wheel over the tabs turns no page (it passes on to the page control's parents).
void keepToShownPages(QTabWidget *pages);

}  // namespace ui
