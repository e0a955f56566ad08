#include "Focus.h"

#include "Entry.h"
#include "Lists.h"
#include "Pages.h"
#include "RadioGroup.h"
#include "WindowStyle.h"

#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QRadioButton>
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

}  // namespace

void setupFocus(QWidget *window)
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
    useWindowStyle();
}

}  // namespace ui
