#include "WindowStyle.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPainter>
#include <QStyleOption>

namespace ui {

void WindowStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                const QWidget *widget) const
{
    switch (element) {
    case PE_PanelButtonCommand:
        // Qt draws a focused button with the frame of the default one.
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
            QStyleOptionButton copy(*button);
            copy.state &= ~State_HasFocus;
            QProxyStyle::drawPrimitive(element, &copy, painter, widget);
            return;
        }
        break;
    case PE_FrameFocusRect: {
        // A dotted line of every other pixel, in the inverse of the colour beneath it.
        const auto *focus = qstyleoption_cast<const QStyleOptionFocusRect *>(option);
        QColor beneath = option->palette.color(QPalette::Button);
        if (focus && focus->backgroundColor.isValid())
            beneath = focus->backgroundColor;
        const QColor line(beneath.red() ^ 0xff, beneath.green() ^ 0xff, beneath.blue() ^ 0xff);
        const QRect r = option->rect;
        painter->save();
        painter->setPen(Qt::NoPen);
        painter->setBrush(QBrush(line, Qt::Dense4Pattern));
        painter->setBrushOrigin(r.topLeft());
        painter->drawRect(r.left(), r.top(), r.width(), 1);
        painter->drawRect(r.left(), r.bottom(), r.width(), 1);
        painter->drawRect(r.left(), r.top(), 1, r.height());
        painter->drawRect(r.right(), r.top(), 1, r.height());
        painter->restore();
        return;
    }
    case PE_Frame:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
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

void WindowStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                              const QWidget *widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    // Fusion shows a button's focus by the default button's frame only.
    if (element == CE_PushButton && (option->state & State_HasFocus)) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(*option);
        focus.rect = option->rect.adjusted(4, 4, -4, -4);
        drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
    }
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
    if (!qobject_cast<WindowStyle *>(QApplication::style()))
        QApplication::setStyle(new WindowStyle);
}

}  // namespace ui
