/*
 * Gives a window a fixed size, border and position, and runs a handler once on its first show by
 * the program. setupFixedWindow sets the window flags and then the size, centres the window on its
 * owner or the primary screen, and hands its keys to useWindowKeys. onFirstShow attaches a
 * FirstShow filter to the window. The filter catches the first non-spontaneous show event,
 * detaches itself, runs the handler through guarded() and then deletes itself.
 */
#include "Window.h"

#include "DefaultButtons.h"
#include "Vcl.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace ui {

void setupFixedWindow(QWidget *window, QSize client, BorderIcons icons, const QWidget *owner)
{
    // CustomizeWindowHint makes the window system show only the listed buttons, so no maximise box
    // appears on either kind of window.
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint;
    if (icons == BorderIcons::SystemMenuAndMinimize)
        flags |= Qt::Window | Qt::WindowMinimizeButtonHint;
    else
        flags |= Qt::Dialog;
    window->setWindowFlags(flags);
    window->setFixedSize(client);
    QRect area;
    // An owner's frame centres the window over it. With no owner and no screen the area stays
    // invalid, and the window keeps its position.
    if (owner)
        area = owner->frameGeometry();
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    // With a 1920x1080 area at 0,0 the centre is (959,539); a 400x300 window's rect centre is
    // (199,149), so it moves to (760,390).
    if (area.isValid())
        window->move(area.center() - window->rect().center());
    useWindowKeys(window);
}

namespace {

// The window is the parent of this object, so it is destroyed with the window if the window is
// never shown.
class FirstShow : public QObject {
public:
    FirstShow(QWidget *window, std::function<void()> handler) : QObject(window), handler_(std::move(handler))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Spontaneous shows come from the window system, for example a restore from minimised, so
        // they do not count.
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            // The filter is removed before the handler runs, so a show inside the handler cannot
            // run it again.
            watched->removeEventFilter(this);
            guarded(handler_);
            // deleteLater rather than delete, because the object is still inside its own
            // eventFilter call.
            deleteLater();
        }
        // Returning false lets the window go on to handle the show event itself.
        return false;
    }

private:
    std::function<void()> handler_;
};

}  // namespace

void onFirstShow(QWidget *window, std::function<void()> handler)
{
    new FirstShow(window, std::move(handler));
}

}  // namespace ui
