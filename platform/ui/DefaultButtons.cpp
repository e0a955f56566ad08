#include "DefaultButtons.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QList>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

namespace ui {

namespace {

// Sees the Enter and Esc keys that no control of the window took for itself.
class DialogKeys : public QObject {
    Q_OBJECT
public:
    explicit DialogKeys(QWidget *window) : QObject(window), window_(window)
    {
        window->installEventFilter(this);
        // The window's buttons once: a window that deletes its children moves the focus meanwhile.
        for (QPushButton *button : window->findChildren<QPushButton *>())
            if (button->window() == window)
                addButton(button);
        // Focus that leaves for another window, or for nowhere as the window is left, leaves the
        // window's focused control; the active window itself may take the focus.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            if (now ? now->window() == window_ : window_->isActiveWindow())
                showDefault();
        });
        showDefault();
    }

    static DialogKeys *of(QWidget *window)
    {
        if (auto *keys = window->findChild<DialogKeys *>(QString(), Qt::FindDirectChildrenOnly))
            return keys;
        return new DialogKeys(window);
    }

    QList<QPointer<QPushButton>> defaults;
    QList<QPointer<QPushButton>> cancels;

    void addButton(QPushButton *button)
    {
        if (buttons_.contains(button))
            return;
        button->setAutoDefault(false);  // no default look or Enter of Qt's own choosing
        buttons_.append(button);
    }

    // The focused push button has the default look; while the focus is elsewhere, the window's
    // default buttons have it. A dialog gets no default button of Qt's choosing.
    void showDefault()
    {
        auto *focused = qobject_cast<QPushButton *>(window_->focusWidget());
        for (const QPointer<QPushButton> &button : std::as_const(buttons_)) {
            if (!button)
                continue;
            const bool isDefault = focused ? button == focused : defaults.contains(button);
            if (!isDefault)
                button->setDefault(false);
        }
        // Last: in a dialog, making a button the default takes it from every other one.
        if (focused)
            focused->setDefault(true);
        else
            for (const QPointer<QPushButton> &button : defaults)
                if (button)
                    button->setDefault(true);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != window_ || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        QWidget *focus = window_->focusWidget();
        const bool inMemo = qobject_cast<QPlainTextEdit *>(focus) || qobject_cast<QTextEdit *>(focus);
        QPushButton *target = nullptr;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (inMemo)
                return false;
            target = qobject_cast<QPushButton *>(focus);
            if (!target)
                target = firstAvailable(defaults);
            break;
        case Qt::Key_Escape:
            if (!inMemo)
                target = firstAvailable(cancels);
            // A dialog closes on Esc only through a cancel button.
            if (!target)
                return qobject_cast<QDialog *>(window_) != nullptr;
            break;
        default:
            return false;
        }
        if (!target)
            return false;
        target->click();
        return true;
    }

private:
    static QPushButton *firstAvailable(const QList<QPointer<QPushButton>> &buttons)
    {
        for (const QPointer<QPushButton> &button : buttons)
            if (button && button->isVisible() && button->isEnabled())
                return button;
        return nullptr;
    }

    QWidget *window_;
    QList<QPointer<QPushButton>> buttons_;
};

}  // namespace

void useWindowKeys(QWidget *window)
{
    DialogKeys::of(window);
}

void setDefaultButton(QPushButton *button)
{
    DialogKeys *keys = DialogKeys::of(button->window());
    keys->defaults.append(button);
    keys->addButton(button);
    keys->showDefault();
}

void setCancelButton(QPushButton *button)
{
    DialogKeys::of(button->window())->cancels.append(button);
}

}  // namespace ui

#include "DefaultButtons.moc"
