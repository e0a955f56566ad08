/*
 * Binds control signals to handlers, each run through guarded, with the control as the
 * connection's context so the binding ends with it. Exit detection watches the application's focus
 * changes and ignores moves inside the container, moves to other windows and the clearing done
 * while the focus is handed on to the window. focusNextControl walks the focus chain as Tab does.
 */
#include "Events.h"

#include "Focus.h"
#include "Lists.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace ui {

namespace {

// Runs a handler for a sender through the error-box wrapper.
auto fire(QObject *sender, const EventHandler &handler)
{
    // Sender and handler are captured by value, so the returned lambda outlives the caller's
    // handler.
    return [sender, handler] { guarded([&] { handler(sender); }); };
}

bool within(const QWidget *container, const QWidget *widget)
{
    return widget == container || container->isAncestorOf(widget);
}

}  // namespace

void onClick(QCheckBox *box, EventHandler handler)
{
    QObject::connect(box, &QCheckBox::toggled, box, fire(box, handler));
}

void onClick(QRadioButton *radio, EventHandler handler)
{
    // toggled fires on uncheck too; only the newly checked button runs its handler.
    QObject::connect(radio, &QRadioButton::toggled, radio, [radio, handler](bool checked) {
        if (checked)
            fire(radio, handler)();
    });
}

void onChange(QLineEdit *edit, EventHandler handler)
{
    QObject::connect(edit, &QLineEdit::textChanged, edit, fire(edit, handler));
}

void onChange(QComboBox *list, EventHandler handler)
{
    QObject::connect(list, &QComboBox::activated, list, fire(list, handler));
    if (list->isEditable()) {
        useTypedListText(list);
        // textEdited adds typed text only; activated covers picks from the list.
        QObject::connect(list->lineEdit(), &QLineEdit::textEdited, list, fire(list, handler));
    }
}

void onExit(QWidget *container, EventHandler handler)
{
    QObject::connect(qApp, &QApplication::focusChanged, container,
                     [container, handler](QWidget *old, QWidget *now) {
                         // A null old means no control had the focus, so no leave happened.
                         if (!old || !within(container, old) || (now && within(container, now)) ||
                             focusHandedOnToWindow())
                             return;
                         // To another control of the window, or to the window itself while it
                         // stays active; not to another window.
                         QWidget *const window = container->window();
                         // A null now means the window itself took the focus, as when a focused
                         // control was disabled; it counts only while the window stays shown and
                         // active.
                         if (now ? now->window() == window : window->isVisible() && window->isActiveWindow())
                             fire(container, handler)();
                     });
}

void focusNextControl(QWidget *window)
{
    QWidget *const from = window->focusWidget() ? window->focusWidget() : window;
    // The walk ends after one full circle back to from, leaving the focus unchanged when no
    // control qualifies.
    for (QWidget *w = from->nextInFocusChain(); w != from; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || w->focusProxy() || !window->isAncestorOf(w) ||
            !canHoldFocus(w))
            continue;
        w->setFocus(Qt::TabFocusReason);
        return;
    }
}

}  // namespace ui
