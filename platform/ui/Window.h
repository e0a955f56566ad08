// Window set-up shared by the programs' windows.
#pragma once

#include <QSize>

#include <functional>

class QWidget;

namespace ui {

enum class BorderIcons {
    SystemMenuAndMinimize,  // a main window
    SystemMenu,             // a tool window shown from a main window
};

// A single fixed border with the given icons and a fixed client size, centred on `owner`
// (or on the screen when there is none); Enter and Esc as useWindowKeys gives them.
void setupFixedWindow(QWidget *window, QSize client, BorderIcons icons, const QWidget *owner = nullptr);

// Runs `handler` (through the error-box wrapper) when the window is shown for the first time by
// the program; later shows, and shows by the window system (restoring from minimised), do not.
void onFirstShow(QWidget *window, std::function<void()> handler);

}  // namespace ui
