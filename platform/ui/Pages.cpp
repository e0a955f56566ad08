#include "Pages.h"

#include "Helpers.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QTabBar>
#include <QTabWidget>

namespace ui {

namespace {

// Qt's page control and tab bar step onto hidden tabs, and the tab bar turns with the wheel.
// Their own key and wheel handlers are replaced here by ones that skip hidden tabs.
class ShownPages : public QObject {
public:
    explicit ShownPages(QTabWidget *pages) : QObject(pages), pages_(pages), tabs_(pages->tabBar())
    {
        tabs_->installEventFilter(this);
    }

    // Ctrl+Tab or Ctrl+Shift+Tab from the tabs or a control inside the page control.
    bool stepRound(const QKeyEvent *key)
    {
        if (pages_->count() < 2)
            return false;
        const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
        step(back ? -1 : 1, true);
        if (!QApplication::focusWidget())
            tabs_->setFocus();
        return true;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != tabs_)
            return false;
        if (event->type() == QEvent::Wheel) {
            event->ignore();
            return true;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<const QKeyEvent *>(event);
        const bool rightToLeft = tabs_->isRightToLeft();
        int offset = 0;
        switch (key->key()) {
        case Qt::Key_Up:
            offset = -1;
            break;
        case Qt::Key_Down:
            offset = 1;
            break;
        case Qt::Key_Left:
            offset = rightToLeft ? 1 : -1;
            break;
        case Qt::Key_Right:
            offset = rightToLeft ? -1 : 1;
            break;
        default:
            return false;
        }
        step(offset, false);
        event->accept();
        return true;
    }

private:
    // To the next shown, enabled page in the direction `offset`, round the ends when `round`.
    void step(int offset, bool round)
    {
        const int count = pages_->count();
        int index = pages_->currentIndex();
        for (int i = 1; i < count; ++i) {
            index += offset;
            if (round)
                index = (index + count) % count;
            else if (index < 0 || index >= count)
                return;
            if (pages_->isTabVisible(index) && pages_->isTabEnabled(index)) {
                pages_->setCurrentIndex(index);
                return;
            }
        }
    }

    QTabWidget *pages_;
    QTabBar *tabs_;  // kept: its last events come while the page control is being destroyed
};

// Ctrl+Tab reaches the outermost page control before any control inside it: a list takes it for
// a typed character, and an inner page control would keep it.
class PageKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) || !(key->modifiers() & Qt::ControlModifier))
            return false;
        ShownPages *outermost = nullptr;
        for (auto *w = static_cast<QWidget *>(watched); w && !w->isWindow(); w = w->parentWidget())
            if (auto *pages = qobject_cast<QTabWidget *>(w))
                if (ShownPages *shown = helperOf<ShownPages>(pages))
                    outermost = shown;
        if (!outermost || !outermost->stepRound(key))
            return false;
        key->accept();
        return true;
    }
};

}  // namespace

void setupPageControl(QTabWidget *pages)
{
    if (helperOf<ShownPages>(pages))
        return;
    applicationFilter<PageKeys>();
    pages->tabBar()->setFocusPolicy(Qt::StrongFocus);
    new ShownPages(pages);
}

}  // namespace ui
