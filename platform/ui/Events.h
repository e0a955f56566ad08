// The window library's events, bound to handlers through the error-box wrapper.
//
//   check box click   every change of its checked state, by the user or by code
//   radio click       when it becomes checked, by the user or by code; never on uncheck
//   edit change       every change of its text: typed, pasted or set by code
//   list change       the user's pick only; for an editable list also typed text
//   container exit    the focus leaves the container and its controls, for another control of the
//                     same window or for the window itself (a control disabled or hidden, a page
//                     turned), once per leave; not for another window
//
// A handler is a member function taking nothing or the sender (the control it is bound to).
#pragma once

#include "Vcl.h"

#include <functional>
#include <type_traits>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace ui {

using EventHandler = std::function<void(QObject *sender)>;

void onClick(QCheckBox *box, EventHandler handler);
void onClick(QRadioButton *radio, EventHandler handler);
void onChange(QLineEdit *edit, EventHandler handler);
// An editable list gets the window library's list semantics (useTypedListText) too.
void onChange(QComboBox *list, EventHandler handler);
void onExit(QWidget *container, EventHandler handler);

template <typename Receiver>
EventHandler handlerOf(Receiver *receiver, void (Receiver::*handler)())
{
    return [receiver, handler](QObject *) { (receiver->*handler)(); };
}

template <typename Receiver, typename Sender>
    requires std::is_base_of_v<QObject, Sender>
EventHandler handlerOf(Receiver *receiver, void (Receiver::*handler)(Sender *))
{
    return [receiver, handler](QObject *sender) { (receiver->*handler)(static_cast<Sender *>(sender)); };
}

template <typename Control, typename Receiver, typename Handler>
void onClick(Control *control, Receiver *receiver, Handler handler)
{
    onClick(control, handlerOf(receiver, handler));
}

template <typename Control, typename Receiver, typename Handler>
void onChange(Control *control, Receiver *receiver, Handler handler)
{
    onChange(control, handlerOf(receiver, handler));
}

template <typename Receiver, typename Handler>
void onExit(QWidget *container, Receiver *receiver, Handler handler)
{
    onExit(container, handlerOf(receiver, handler));
}

// Moves the focus from the window's focused control to the next control of its tab order that can
// take the focus, with Tab's focus reason.
void focusNextControl(QWidget *window);

}  // namespace ui
