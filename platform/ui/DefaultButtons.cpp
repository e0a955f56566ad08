#include "DefaultButtons.h"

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
    explicit DialogKeys(QWidget *window) : QObject(window), window_(window) { window->installEventFilter(this); }

    static DialogKeys *of(QWidget *window)
    {
        if (auto *keys = window->findChild<DialogKeys *>(QString(), Qt::FindDirectChildrenOnly))
            return keys;
        return new DialogKeys(window);
    }

    QList<QPointer<QPushButton>> defaults;
    QList<QPointer<QPushButton>> cancels;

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
};

}  // namespace

void useWindowKeys(QWidget *window)
{
    DialogKeys::of(window);
}

void setDefaultButton(QPushButton *button)
{
    button->setDefault(true);  // drawn as the default button; pressed by Enter while it has the focus
    DialogKeys::of(button->window())->defaults.append(button);
}

void setCancelButton(QPushButton *button)
{
    DialogKeys::of(button->window())->cancels.append(button);
}

}  // namespace ui

#include "DefaultButtons.moc"
