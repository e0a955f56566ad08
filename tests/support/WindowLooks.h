// What a window system and a user see of a program's windows: the kind of a secondary window,
// and the look of the focus.
#pragma once

#include "FocusWalk.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

#include <functional>

// A window as the window system is told about it.
struct WindowKind {
    QString className;
    Qt::WindowType type = Qt::Widget;
    Qt::WindowFlags flags;
    QWidget *owner = nullptr;
    QWindow *transientParent = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
};

inline WindowKind kindOf(QWidget &window)
{
    return WindowKind{QString::fromLatin1(window.metaObject()->className()), window.windowType(),
                      window.windowHandle() ? window.windowHandle()->flags() : Qt::WindowFlags(),
                      window.parentWidget(), window.windowHandle() ? window.windowHandle()->transientParent() : nullptr,
                      window.windowModality()};
}

// The kind of the modal window that `open` shows, closed again at once.
inline WindowKind kindOfModal(const std::function<void()> &open)
{
    WindowKind kind;
    onNextModal<QDialog>([&kind](QDialog &dialog) {
        kind = kindOf(dialog);
        dialog.reject();
    });
    open();
    return kind;
}

// A dialog of `owner`: a title bar with the system menu and the close box but no minimise or
// maximise box, kept with the owner's window by the window system.
inline void verifyDialogOf(const WindowKind &kind, QWidget *owner)
{
    QCOMPARE(kind.type, Qt::Dialog);
    QCOMPARE(kind.flags & Qt::WindowType_Mask, Qt::Dialog);
    QCOMPARE(kind.owner, owner);
    QVERIFY(kind.transientParent);
    QCOMPARE(kind.transientParent, owner->windowHandle());
    QCOMPARE(kind.flags & ~Qt::WindowType_Mask,
             Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QCOMPARE(kind.modality, Qt::ApplicationModal);
}

// How `control` looks now; a list's typing box is left out (its caret blinks).
inline QImage lookOf(QWidget *control)
{
    QImage image = control->grab().toImage();
    if (auto *list = qobject_cast<QComboBox *>(control); list && list->lineEdit()) {
        QPainter painter(&image);
        painter.fillRect(list->lineEdit()->geometry(), Qt::black);
    }
    return image;
}

// Shows the pages on the way to `control` in every page control that holds it; false when one of
// them has its tab hidden.
inline bool showPagesTo(QWidget *control)
{
    for (QWidget *w = control; w && !w->isWindow(); w = w->parentWidget())
        if (auto *pages = qobject_cast<QTabWidget *>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
            pages && pages->indexOf(w) >= 0) {
            if (!pages->isTabVisible(pages->indexOf(w)))
                return false;
            pages->setCurrentWidget(w);
        }
    return true;
}

// The names of the window's lists and tab bars, shown and enabled, on whichever page they lie,
// that look the same with the focus as with the focus on `away`. `checked` counts those tried.
inline QStringList focusNotShown(QWidget *window, QWidget *away, int &checked)
{
    QList<QWidget *> controls;
    for (QComboBox *list : window->findChildren<QComboBox *>())
        controls.append(list);
    for (QTabBar *bar : window->findChildren<QTabBar *>())
        controls.append(bar);
    QStringList same;
    checked = 0;
    for (QWidget *control : std::as_const(controls)) {
        if (!showPagesTo(control) || !control->isVisible() || !control->isEnabled())
            continue;
        ++checked;
        if (!focusOn(away)) {
            same.append(controlName(control) + " (no focus away)");
            continue;
        }
        const QImage unfocused = lookOf(control);
        control->setFocus(Qt::OtherFocusReason);
        if (!QTest::qWaitFor([control] { return control->hasFocus(); }, 1000)) {
            same.append(controlName(control) + " (takes no focus)");
            continue;
        }
        if (lookOf(control) == unfocused)
            same.append(controlName(control));
    }
    return same;
}

// Whether the file dialog that `open` shows is the toolkit's own widget dialog, as on a desktop
// whose platform theme offers a native one; it is cancelled at once.
inline bool opensTheToolkitsFileDialog(const std::function<void()> &open)
{
    ui::setFileDialogHook({});
    bool own = false;
    onNextModal<QFileDialog>([&own](QFileDialog &dialog) {
        own = dialog.testOption(QFileDialog::DontUseNativeDialog) && dialog.isVisible() &&
              dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        dialog.reject();
    });
    open();
    return own;
}
