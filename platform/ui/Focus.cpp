#include "Focus.h"

#include "Entry.h"
#include "Lists.h"
#include "Pages.h"
#include "RadioGroup.h"
#include "WindowStyle.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

namespace ui {

namespace {

class TabOrder {
public:
    explicit TabOrder(QWidget *window)
    {
        // Where the chain has each widget first, itself or a widget inside it: the design's order.
        int place = 0;
        QWidget *w = window;
        do {
            for (QWidget *a = w; a && !first_.contains(a); a = a->parentWidget())
                first_.insert(a, place);
            ++place;
            w = w->nextInFocusChain();
        } while (w != window);
        addChildren(window, false);
    }

    const QList<QWidget *> &stops() const { return stops_; }
    const QList<QTabWidget *> &pageControls() const { return pageControls_; }

private:
    void add(QWidget *w, bool declared)
    {
        if (auto *pages = qobject_cast<QTabWidget *>(w)) {
            pageControls_.append(pages);
            stops_.append(pages->tabBar());
            for (int i = 0; i < pages->count(); ++i)
                addChildren(pages->widget(i), true);
        } else if (w->focusPolicy() != Qt::NoFocus && !w->focusProxy()) {
            stops_.append(w);  // a control: what is inside it is its own
        } else {
            addChildren(w, declared);
        }
    }

    void addChildren(QWidget *container, bool declared)
    {
        QList<QWidget *> children;
        for (QObject *child : container->children())
            if (auto *w = qobject_cast<QWidget *>(child); w && !w->isWindow())
                children.append(w);
        if (declared)
            std::stable_sort(children.begin(), children.end(),
                             [this](QWidget *a, QWidget *b) { return first_.value(a) < first_.value(b); });
        else
            std::stable_sort(children.begin(), children.end(), [](QWidget *a, QWidget *b) {
                return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
            });
        for (QWidget *w : children)
            add(w, declared);
    }

    QHash<const QWidget *, int> first_;
    QList<QWidget *> stops_;
    QList<QTabWidget *> pageControls_;
};

// Whether a control can hold the focus: enabled and shown, on no page whose tab is hidden.
bool canHoldFocus(QWidget *w)
{
    if (!w->isEnabled() || !w->isVisible())
        return false;
    for (QWidget *a = w; !a->isWindow() && a->parentWidget(); a = a->parentWidget())
        if (auto *pages = qobject_cast<QTabWidget *>(a->parentWidget()->parentWidget());
            pages && qobject_cast<QStackedWidget *>(a->parentWidget()) && !pages->isTabVisible(pages->indexOf(a)))
            return false;
    return true;
}

// A window's focus as it was left when the window was last deactivated.
class LeftFocus : public QObject {
public:
    using QObject::QObject;
    QPointer<QWidget> control;  // the focused control, none when the window had the focus
    bool deactivated = false;

    static LeftFocus *of(const QWidget *window)
    {
        for (QObject *child : window->children())
            if (auto *left = dynamic_cast<LeftFocus *>(child))
                return left;
        return nullptr;
    }
};

// Qt hands the focus of a control that is disabled or hidden on to the next control, and a page
// shown again back to its last focused control, shown or not. Here the window takes it instead.
// One filter serves every window: installed while another application filter runs (a window
// made by a key handler), a filter would make Qt pass that event to the running one again.
class WindowFocus : public QObject {
public:
    static void watch(QWidget *window)
    {
        static QPointer<WindowFocus> filter;
        if (!filter) {
            filter = new WindowFocus(qApp);
            qApp->installEventFilter(filter);
        }
        new LeftFocus(window);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::FocusIn && type != QEvent::FocusOut && type != QEvent::WindowDeactivate) ||
            !watched->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(watched);
        QWidget *const window = w->window();
        LeftFocus *const left = LeftFocus::of(window);
        if (!left)
            return false;
        if (type == QEvent::WindowDeactivate) {
            if (w == window) {
                left->control = window->focusWidget();
                left->deactivated = true;
            }
            return false;
        }
        if (w == window)
            return false;
        if (type == QEvent::FocusOut) {
            if (clearing_)
                return true;  // the control never had the focus
            // The focus has gone on already: to the next control, or to a page's last focused one.
            if (QWidget *now = QApplication::focusWidget(); now && now != w && now->window() == window &&
                                                             !canHoldFocus(w))
                giveToWindow(now);
            return false;
        }
        const bool activated = static_cast<QFocusEvent *>(event)->reason() == Qt::ActiveWindowFocusReason;
        // Back in the window, Qt picks a control where the window had none, or where the one it
        // had was disabled or hidden meanwhile.
        if (!canHoldFocus(w) || (activated && left->deactivated && w != left->control)) {
            giveToWindow(w);
            return true;
        }
        return false;
    }

private:
    using QObject::QObject;

    void giveToWindow(QWidget *focused)
    {
        clearing_ = true;
        focused->clearFocus();
        clearing_ = false;
    }

    bool clearing_ = false;
};

}  // namespace

void keepFocusOnShownControls(QWidget *window)
{
    if (LeftFocus::of(window))
        return;
    WindowFocus::watch(window);
}

void setupFocusAndStyle(QWidget *window)
{
    const TabOrder order(window);
    const QList<QWidget *> &stops = order.stops();
    // A page control takes the focus by its tab bar only. Qt's page control hands the focus on
    // to its tab bar, and Tab would stop on it wherever it stands in the chain.
    for (QTabWidget *pages : order.pageControls()) {
        pages->setFocusProxy(nullptr);
        pages->setFocusPolicy(Qt::NoFocus);
        keepToShownPages(pages);
    }
    for (qsizetype i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
    for (QComboBox *list : window->findChildren<QComboBox *>()) {
        wheelOnlyWithFocus(list);
        dropDownEightRows(list);
    }
    for (QRadioButton *radio : window->findChildren<QRadioButton *>()) {
        walkRoundWithArrows(radio);
        keepTabStopOnChecked(radio);
    }
    for (QLineEdit *edit : window->findChildren<QLineEdit *>())
        if (!qobject_cast<QComboBox *>(edit->parentWidget()))
            selectTextOnEntry(edit);
    // Tab leaves a list view for the next control; Qt's table view walks its cells with it.
    for (QAbstractItemView *view : window->findChildren<QAbstractItemView *>())
        if (view->window() == window)
            view->setTabKeyNavigation(false);
    keepFocusOnShownControls(window);
    useWindowStyle();
}

}  // namespace ui
