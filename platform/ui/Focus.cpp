#include "Focus.h"

#include "Entry.h"
#include "Helpers.h"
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

// A window's focus across its activations.
class WindowFocusState : public QObject {
public:
    using QObject::QObject;
    QPointer<QWidget> left;     // the focused control when the window was last deactivated
    QPointer<QWidget> control;  // the control that may have the focus when it is activated again
    bool wasActive = false;     // the window has been active before
};

// Qt hands the focus of a control that is disabled or hidden on to the next control, and a page
// shown again back to its last focused control, shown or not. Here the window takes it instead.
class WindowFocus : public QObject {
public:
    using QObject::QObject;

    bool handingOn() const { return clearing_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::FocusIn && type != QEvent::FocusOut && type != QEvent::WindowActivate &&
             type != QEvent::WindowDeactivate) ||
            !watched->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(watched);
        QWidget *const window = w->window();
        const bool focus = type == QEvent::FocusIn || type == QEvent::FocusOut;
        if (focus == (w == window))  // focus events of controls, (de)activation of the window
            return false;
        WindowFocusState *const state = helperOf<WindowFocusState>(window);
        if (!state)
            return false;
        if (type == QEvent::WindowDeactivate) {
            state->wasActive = true;
            state->left = window->focusWidget();
            return false;
        }
        if (type == QEvent::WindowActivate) {
            // Qt activates the window before it gives the focus back. The control the window holds
            // then has it: the one it was left with, or one that code gave the focus meanwhile;
            // not one that Qt handed it on to from a control disabled meanwhile.
            QWidget *const held = window->focusWidget();
            const bool handedOn = held != state->left && state->left && !canHoldFocus(state->left);
            state->control = handedOn ? nullptr : held;
            return false;
        }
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
        if (!canHoldFocus(w) || (activated && state->wasActive && w != state->control)) {
            giveToWindow(w);
            return true;
        }
        return false;
    }

private:
    void giveToWindow(QWidget *focused)
    {
        clearing_ = true;
        focused->clearFocus();
        clearing_ = false;
    }

    bool clearing_ = false;
};

}  // namespace

bool canHoldFocus(const QWidget *w)
{
    if (!w->isEnabled() || !w->isVisible())
        return false;
    for (const QWidget *a = w; !a->isWindow() && a->parentWidget(); a = a->parentWidget())
        if (auto *pages = qobject_cast<QTabWidget *>(a->parentWidget()->parentWidget());
            pages && qobject_cast<QStackedWidget *>(a->parentWidget()) &&
            !pages->isTabVisible(pages->indexOf(const_cast<QWidget *>(a))))
            return false;
    return true;
}

bool focusHandedOnToWindow()
{
    return applicationFilter<WindowFocus>()->handingOn();
}

void keepFocusOnShownControls(QWidget *window)
{
    if (helperOf<WindowFocusState>(window))
        return;
    applicationFilter<WindowFocus>();
    new WindowFocusState(window);
}

void setupWindowRules(QWidget *window)
{
    const TabOrder order(window);
    const QList<QWidget *> &stops = order.stops();
    // A page control takes the focus by its tab bar only. Qt's page control hands the focus on
    // to its tab bar, and Tab would stop on it wherever it stands in the chain.
    for (QTabWidget *pages : order.pageControls()) {
        pages->setFocusProxy(nullptr);
        pages->setFocusPolicy(Qt::NoFocus);
        setupPageControl(pages);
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
