#include "Pages.h"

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
        pages->installEventFilter(this);
        tabs_->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == tabs_ && event->type() == QEvent::Wheel) {
            event->ignore();
            return true;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<const QKeyEvent *>(event);
        if (watched == tabs_ && (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right)) {
            step(key->key() == (tabs_->isRightToLeft() ? Qt::Key_Right : Qt::Key_Left) ? -1 : 1, false);
        } else if (watched == pages_ && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
                   (key->modifiers() & Qt::ControlModifier) && pages_->count() > 1) {
            const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
            step(back ? -1 : 1, true);
            if (!QApplication::focusWidget())
                tabs_->setFocus();
        } else {
            return false;
        }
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

}  // namespace

void keepToShownPages(QTabWidget *pages)
{
    if (pages->property("keepToShownPages").toBool())
        return;
    pages->setProperty("keepToShownPages", true);
    new ShownPages(pages);
}

}  // namespace ui
