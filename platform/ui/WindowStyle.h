// The look of the programs' windows, where Qt's own style differs from the window platform.
#pragma once

#include <QProxyStyle>

namespace ui {

// Over the application's style:
// - a push button's highlighted frame marks the default button only (the one Enter presses), and
//   the focus shows as a dotted rectangle, as on every other control;
// - the focus shows whether it came by the keyboard or the mouse; a table or memo that has it
//   shows it on its frame, also when it holds nothing;
// - a focused drop-down list that takes no typing shows its text in the selection colour inside a
//   dotted rectangle; the current tab of a focused tab bar has its caption in a dotted rectangle;
// - a drop-down list opens below its box, as many rows high as the list's maxVisibleItems.
class WindowStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
};

// Gives the application the window style, once.
void useWindowStyle();

}  // namespace ui
