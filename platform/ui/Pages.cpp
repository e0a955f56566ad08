#include "Pages.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>

namespace ui {

namespace {

// The nearest page control that holds the watched widget, or is it.
QTabWidget *pagesOf(QObject *watched)
{
    if (!watched->isWidgetType())
        return nullptr;
    for (auto *w = static_cast<QWidget *>(watched); w; w = w->parentWidget()) {
        if (auto *pages = qobject_cast<QTabWidget *>(w))
            return pages;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

// Qt's page control and tab bar step onto hidden tabs, and the tab bar turns with the wheel.
// Their own key and wheel handlers are replaced here by ones that skip hidden tabs.
class ShownPages : public QObject {
public:
    explicit ShownPages(QTabWidget *pages) : QObject(pages), pages_(pages), tabs_(pages->tabBar())
    {
        tabs_->installEventFilter(this);
    }

    static ShownPages *of(const QTabWidget *pages)
    {
        for (QObject *child : pages->children())
            if (auto *shown = dynamic_cast<ShownPages *>(child))
                return shown;
        return nullptr;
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
        if (key->key() != Qt::Key_Left && key->key() != Qt::Key_Right)
            return false;
        step(key->key() == (tabs_->isRightToLeft() ? Qt::Key_Right : Qt::Key_Left) ? -1 : 1, false);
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

// Ctrl+Tab reaches the page control before any control inside it: a list takes it for a typed
// character. One filter serves every page control: installed while another application filter
// runs (a window made by a key handler), a filter would make Qt pass that event to the running
// one again.
class PageKeys : public QObject {
public:
    static void install()
    {
        static QPointer<PageKeys> filter;
        if (!filter) {
            filter = new PageKeys(qApp);
            qApp->installEventFilter(filter);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) || !(key->modifiers() & Qt::ControlModifier))
            return false;
        QTabWidget *const pages = pagesOf(watched);
        ShownPages *const shown = pages ? ShownPages::of(pages) : nullptr;
        if (!shown || !shown->stepRound(key))
            return false;
        key->accept();
        return true;
    }

private:
    using QObject::QObject;
};

}  // namespace

void keepToShownPages(QTabWidget *pages)
{
    if (pages->property("keepToShownPages").toBool())
        return;
    pages->setProperty("keepToShownPages", true);
    PageKeys::install();
    new ShownPages(pages);
}

}  // namespace ui
