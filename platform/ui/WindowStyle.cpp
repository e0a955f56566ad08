/*
 * Changes a few drawing points of the application's style so that focus and default-button marks
 * look as the window platform draws them. Where a control shows focus its own way, the draw
 * functions clear State_HasFocus on a copy of the option before calling the base style, and then
 * draw a dotted rectangle through drawFocusRect. drawFocusRect calls back into this style's
 * PE_FrameFocusRect. styleHint changes how a drop-down list opens. useWindowStyle installs the
 * style on the application.
 */
#include "WindowStyle.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPainter>
#include <QStyleOption>
#include <QTabBar>

namespace ui {

void WindowStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                const QWidget *widget) const
{
    switch (element) {
    case PE_PanelButtonCommand:
        // Qt draws a focused button with the frame of the default one.
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
            // On the copy without the focus flag the base style frames only a default button,
            // which its features still mark.
            QStyleOptionButton copy(*button);
            copy.state &= ~State_HasFocus;
            QProxyStyle::drawPrimitive(element, &copy, painter, widget);
            return;
        }
        break;
    case PE_FrameFocusRect: {
        // A dotted line of every other pixel, in the inverse of the colour beneath it.
        const auto *focus = qstyleoption_cast<const QStyleOptionFocusRect *>(option);
        // The colour beneath is the palette's button colour, unless the focus option carries a
        // valid background colour of its own.
        QColor beneath = option->palette.color(QPalette::Button);
        if (focus && focus->backgroundColor.isValid())
            beneath = focus->backgroundColor;
        // XOR with 0xff inverts each channel: white gives black, and a grey of (240,240,240) gives
        // (15,15,15).
        const QColor line(beneath.red() ^ 0xff, beneath.green() ^ 0xff, beneath.blue() ^ 0xff);
        const QRect r = option->rect;
        painter->save();
        painter->setPen(Qt::NoPen);
        // Dense4Pattern covers every other pixel. Setting the brush origin at the rectangle's
        // corner aligns the dots to the rectangle and not to the widget.
        painter->setBrush(QBrush(line, Qt::Dense4Pattern));
        painter->setBrushOrigin(r.topLeft());
        // Four one-pixel bands drawn with no pen form the border. bottom() and right() are the
        // last pixels inside the rect, so the bands lie on its edge.
        painter->drawRect(r.left(), r.top(), r.width(), 1);
        painter->drawRect(r.left(), r.bottom(), r.width(), 1);
        painter->drawRect(r.left(), r.top(), 1, r.height());
        painter->drawRect(r.right(), r.top(), 1, r.height());
        painter->restore();
        return;
    }
    case PE_Frame:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        // Tables and memos are scroll areas. When one has the focus, it gets a one-pixel outline
        // in the highlight colour over the base frame. The rect is shrunk by one because drawRect
        // with a one-pixel pen covers width + 1 pixels.
        if ((option->state & State_HasFocus) && qobject_cast<const QAbstractScrollArea *>(widget)) {
            painter->save();
            painter->setPen(option->palette.color(QPalette::Highlight));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
            painter->restore();
        }
        return;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

namespace {

// Copies only the QStyleOption part (state, palette, direction, font metrics), then sets the rect
// and the colour the dots are inverted from.
void drawFocusRect(const QStyle *style, const QStyleOption *option, const QRect &rect, const QColor &beneath,
                   QPainter *painter, const QWidget *widget)
{
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(*option);
    focus.rect = rect;
    focus.backgroundColor = beneath;
    style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
}

// North and South tabs lie in a horizontal bar; West and East tabs lie in a vertical one.
bool isHorizontal(QTabBar::Shape shape)
{
    return shape == QTabBar::RoundedNorth || shape == QTabBar::RoundedSouth || shape == QTabBar::TriangularNorth ||
           shape == QTabBar::TriangularSouth;
}

}  // namespace

void WindowStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                              const QWidget *widget) const
{
    switch (element) {
    case CE_ComboBoxLabel:
        // The text of a focused list in the selection colour, framed by the focus.
        if (const auto *box = qstyleoption_cast<const QStyleOptionComboBox *>(option);
            box && !box->editable && (box->state & State_HasFocus)) {
            // The edit field, shrunk by 2 pixels at the top and bottom and 1 pixel at the right,
            // is both the highlight area and the focus rectangle.
            const QRect field = subControlRect(CC_ComboBox, box, SC_ComboBoxEditField, widget).adjusted(0, 2, -1, -2);
            const QColor highlight = box->palette.color(QPalette::Highlight);
            QStyleOptionComboBox copy(*box);
            // Both text roles are replaced, so the label comes out in the highlighted text colour
            // whichever role the base style uses.
            copy.palette.setColor(QPalette::ButtonText, box->palette.color(QPalette::HighlightedText));
            copy.palette.setColor(QPalette::Text, box->palette.color(QPalette::HighlightedText));
            painter->save();
            painter->fillRect(field, highlight);
            painter->setPen(box->palette.color(QPalette::HighlightedText));
            QProxyStyle::drawControl(element, &copy, painter, widget);
            painter->restore();
            // Passing the highlight as the colour beneath makes the dots its inverse, so they stay
            // visible on the filled field.
            drawFocusRect(this, box, field, highlight, painter, widget);
            return;
        }
        break;
    case CE_TabBarTabLabel:
        // The current tab's caption in a dotted rectangle while the tab bar has the focus.
        if (const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
            tab && (tab->state & State_HasFocus)) {
            QStyleOptionTab copy(*tab);
            copy.state &= ~State_HasFocus;
            QProxyStyle::drawControl(element, &copy, painter, widget);
            // The default focus rectangle is the tab inset by 3 pixels. Only a horizontal tab with
            // a caption shrinks it to the caption's bounds plus 2 pixels at the sides and 1 pixel
            // above and below, clipped to that inset.
            const QRect inside = tab->rect.adjusted(3, 3, -3, -3);
            QRect around = inside;
            if (isHorizontal(tab->shape) && !tab->text.isEmpty()) {
                const QRect text = subElementRect(SE_TabBarTabText, tab, widget);
                around = tab->fontMetrics.boundingRect(text, Qt::AlignCenter | Qt::TextShowMnemonic, tab->text)
                             .adjusted(-2, -1, 2, 1)
                             .intersected(inside);
            }
            drawFocusRect(this, tab, around, tab->palette.color(QPalette::Window), painter, widget);
            return;
        }
        break;
    default:
        break;
    }
    // Other focused push buttons get the dotted rectangle 4 pixels inside their edge. The
    // background colour is left invalid, so the dots invert the button colour.
    QProxyStyle::drawControl(element, option, painter, widget);
    // Fusion shows a button's focus by the default button's frame only.
    if (element == CE_PushButton && (option->state & State_HasFocus)) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(*option);
        focus.rect = option->rect.adjusted(4, 4, -4, -4);
        drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
    }
}

void WindowStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                     const QWidget *widget) const
{
    // A list that takes no typing shows its focus on its text alone (drawn with the label).
    if (const auto *box = qstyleoption_cast<const QStyleOptionComboBox *>(option);
        control == CC_ComboBox && box && !box->editable && (box->state & State_HasFocus)) {
        // The frame and arrow are drawn without focus; the CE_ComboBoxLabel case above then adds
        // the highlight and the dots to the text.
        QStyleOptionComboBox copy(*box);
        copy.state &= ~State_HasFocus;
        QProxyStyle::drawComplexControl(control, &copy, painter, widget);
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

int WindowStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                           QStyleHintReturn *returnData) const
{
    // A list opened over its box shows every item, however many rows maxVisibleItems allows.
    if (hint == SH_ComboBox_Popup)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void useWindowStyle()
{
    // A second call finds the style already in place and leaves it. QApplication takes ownership
    // of the new style, which wraps the default style.
    if (!qobject_cast<WindowStyle *>(QApplication::style()))
        QApplication::setStyle(new WindowStyle);
}

}  // namespace ui
