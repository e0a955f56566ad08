// Window set-up shared by the programs' windows.
#pragma once

#include <QSize>

#include <functional>

class QWidget;

namespace ui {

enum class BorderIcons {
    SystemMenuAndMinimize,  // a main window
    SystemMenu,             // a dialog of its owner, the window's parent widget
};

// A single fixed border with the given icons and a fixed client size, centred on `owner`
// (or on the screen when there is none); Enter and Esc as useWindowKeys gives them.
// A dialog has no minimise box of its own; the window system keeps it with its owner's window
// (its transient parent), above it and minimised with it.
void setupFixedWindow(QWidget *window, QSize client, BorderIcons icons, const QWidget *owner = nullptr);

// Runs `handler` (through the error-box wrapper) when the window is shown for the first time by
// the program; later shows, and shows by the window system (restoring from minimised), do not.
void onFirstShow(QWidget *window, std::function<void()> handler);

}  // namespace ui
