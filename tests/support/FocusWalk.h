// Tab walks through a window's controls, and the wheel, as a user has them.
#pragma once

#include "Lists.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <functional>

// A control's name in a walk; a page control's tab bar goes by the page control's name.
inline QString controlName(const QWidget *w)
{
    if (!w)
        return QStringLiteral("(none)");
    if (qobject_cast<const QTabBar *>(w) && qobject_cast<const QTabWidget *>(w->parentWidget()))
        return w->parentWidget()->objectName();
    if (w->objectName().isEmpty()) {
        if (const auto *button = qobject_cast<const QAbstractButton *>(w))
            return w->parentWidget()->objectName() + u'/' + button->text();
    }
    return w->objectName();
}

inline QStringList controlNames(const QList<QWidget *> &controls)
{
    QStringList names;
    for (const QWidget *w : controls)
        names.append(controlName(w));
    return names;
}

// The controls Tab (Shift+Tab when not `forward`) reaches from the focused one, that one first,
// until the focus is back on it. A walk that sticks or circles elsewhere ends with a null entry.
inline QList<QWidget *> tabWalk(bool forward = true)
{
    QWidget *const start = QApplication::focusWidget();
    QList<QWidget *> walk{start};
    for (int i = 0; i < 500 && start; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
        QWidget *now = QApplication::focusWidget();
        if (now == start)
            return walk;
        if (walk.contains(now))
            break;
        walk.append(now);
    }
    walk.append(nullptr);
    return walk;
}

// Where a control stands in a walk: Tab reaches one button of a group of radio buttons.
inline const QObject *tabPlace(const QWidget *w)
{
    if (const auto *radio = qobject_cast<const QRadioButton *>(w)) {
        if (radio->group())
            return radio->group();
        if (radio->autoExclusive())
            return radio->parentWidget();
    }
    return w;
}

// The places of every enabled, shown control of the window that takes the focus by Tab.
inline QSet<const QObject *> tabPlaces(const QWidget *window)
{
    QSet<const QObject *> places;
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        const bool takesTab = (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus || qobject_cast<const QRadioButton *>(w);
        if (takesTab && !w->focusProxy() && w->isEnabled() && w->isVisibleTo(window) && w->window() == window)
            places.insert(tabPlace(w));
    }
    return places;
}

// Shows the page, and the pages that hold its page control. False when a tab on the way is hidden.
inline bool showPage(QTabWidget *pages, int index)
{
    if (!pages->isTabVisible(index))
        return false;
    for (QWidget *w = pages; w->parentWidget(); w = w->parentWidget()) {
        auto *outer = qobject_cast<QTabWidget *>(w->parentWidget()->parentWidget());
        if (!qobject_cast<QStackedWidget *>(w->parentWidget()) || !outer)
            continue;
        if (!outer->isTabVisible(outer->indexOf(w)))
            return false;
        outer->setCurrentWidget(w);
    }
    pages->setCurrentIndex(index);
    return true;
}

// Calls `visit` with each page of each page control of the window shown in turn.
inline void forEachPage(QWidget *window, const std::function<void(QTabWidget *, int)> &visit)
{
    for (QTabWidget *pages : window->findChildren<QTabWidget *>())
        for (int i = 0; i < pages->count(); ++i)
            if (showPage(pages, i))
                visit(pages, i);
}

// One notch of the wheel down over the middle of `w`.
inline void turnWheel(QWidget *w)
{
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent wheel(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &wheel);
}

// Gives `w` the focus and waits until it has it.
inline bool focusOn(QWidget *w)
{
    w->setFocus(Qt::OtherFocusReason);
    return QTest::qWaitFor([w] { return QApplication::focusWidget() == w; }, 1000);
}

inline QString placeName(const QObject *place)
{
    if (const auto *w = qobject_cast<const QWidget *>(place))
        return controlName(w);
    return place->parent()->objectName();
}

// On every page of every page control: forward Tab from the page control reaches every enabled,
// shown control once, the shown page's controls right after the page control, and comes back
// round; Shift+Tab walks the same round backwards.
inline void walkEveryPage(QWidget *window)
{
    forEachPage(window, [window](QTabWidget *pages, int index) {
        if (QTest::currentTestFailed())
            return;
        const QString page = pages->widget(index)->objectName();
        QVERIFY2(focusOn(pages->tabBar()), qPrintable(page));
        const QList<QWidget *> forward = tabWalk();
        const QString walked = page + QStringLiteral(": ") + controlNames(forward).join(u", ");
        QVERIFY2(!forward.contains(nullptr), qPrintable(walked));

        QStringList reached, expected;
        for (const QWidget *w : forward)
            reached.append(placeName(tabPlace(w)));
        for (const QObject *place : tabPlaces(window))
            expected.append(placeName(place));
        reached.sort();
        expected.sort();
        QVERIFY2(reached == expected, qPrintable(walked + QStringLiteral("\nexpected: ") + expected.join(u", ")));

        int last = 0;
        for (int i = 1; i < forward.size(); ++i)
            if (pages->currentWidget()->isAncestorOf(forward[i])) {
                QVERIFY2(i == last + 1, qPrintable(walked));
                last = i;
            }

        QList<QWidget *> back{forward.first()};
        for (qsizetype i = forward.size() - 1; i > 0; --i)
            back.append(forward[i]);
        QCOMPARE(controlNames(tabWalk(false)), controlNames(back));
    });
}

// Whether Tab can stop on `w` in `window`.
inline bool takesTab(const QWidget *window, const QWidget *w)
{
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() && w->isEnabled() &&
           w->isVisibleTo(window) && w->window() == window;
}

// The window's groups of radio buttons, each in tab order: the buttons of a QButtonGroup, or the
// auto-exclusive radio buttons of one parent.
inline QList<QList<QRadioButton *>> radioGroups(QWidget *window)
{
    QList<const QObject *> keys;
    QList<QList<QRadioButton *>> groups;
    for (QWidget *w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        auto *radio = qobject_cast<QRadioButton *>(w);
        if (!radio || radio->window() != window || (!radio->group() && !radio->autoExclusive()))
            continue;
        const QObject *key = tabPlace(radio);
        if (!keys.contains(key)) {
            keys.append(key);
            groups.append(QList<QRadioButton *>());
        }
        groups[keys.indexOf(key)].append(radio);
    }
    return groups;
}

// Shows the page that holds `w`, and the pages around it. False when a tab on the way is hidden.
inline bool showPageOf(QWidget *w)
{
    for (QWidget *a = w; a->parentWidget() && a->parentWidget()->parentWidget(); a = a->parentWidget())
        if (auto *pages = qobject_cast<QTabWidget *>(a->parentWidget()->parentWidget());
            pages && qobject_cast<QStackedWidget *>(a->parentWidget()))
            return showPage(pages, pages->indexOf(a));
    return true;
}

// The next control from `w` (backwards when not `forward`) that Tab stops on, outside `skip`.
inline QWidget *nextTabStop(QWidget *window, QWidget *w, bool forward, const QList<QRadioButton *> &skip = {})
{
    for (QWidget *n = forward ? w->nextInFocusChain() : w->previousInFocusChain(); n != w;
         n = forward ? n->nextInFocusChain() : n->previousInFocusChain())
        if (takesTab(window, n) && !skip.contains(n))
            return n;
    return nullptr;
}

// For every group of radio buttons whose page can be shown: Tab from the control before the group
// and Shift+Tab from the control after it stop on the checked button, or on the first one while
// none is checked: as the design has them, with none checked, and with the last one checked.
inline void tabStopsOnTheCheckedRadioButton(QWidget *window)
{
    for (const QList<QRadioButton *> &group : radioGroups(window)) {
        if (!showPageOf(group.first()))
            continue;
        const QString name = controlName(group.first()) + u'-' + controlName(group.last());
        for (QRadioButton *radio : group)
            radio->setEnabled(true);
        for (const QString &state : {QStringLiteral("design"), QStringLiteral("none"), QStringLiteral("last")}) {
            if (state == QStringLiteral("none")) {
                for (QRadioButton *radio : group)
                    ui::setRadioChecked(radio, false);
            } else if (state == QStringLiteral("last")) {
                group.last()->setChecked(true);
            }
            QRadioButton *stop = group.first();
            for (QRadioButton *radio : group)
                if (radio->isChecked())
                    stop = radio;
            const QString what = name + u' ' + state;
            // A checked button may enable the controls around it.
            QWidget *const before = nextTabStop(window, group.first(), false, group);
            QWidget *const after = nextTabStop(window, group.last(), true, group);
            QVERIFY2(before && after, qPrintable(what));
            for (const bool forward : {true, false}) {
                QVERIFY2(focusOn(forward ? before : after), qPrintable(what));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
                const QString reached = controlName(QApplication::focusWidget());
                QVERIFY2(QApplication::focusWidget() == stop,
                         qPrintable(what + (forward ? QStringLiteral(", Tab: ") : QStringLiteral(", Shift+Tab: ")) +
                                    reached));
            }
        }
    }
}

// On every page, Tab and Shift+Tab round the window: every edit box they reach has its whole text
// selected, also where a part of it was selected before.
inline void tabSelectsEveryBox(QWidget *window)
{
    forEachPage(window, [window](QTabWidget *pages, int index) {
        if (QTest::currentTestFailed())
            return;
        const QString page = pages->widget(index)->objectName();
        for (const bool forward : {true, false}) {
            for (QLineEdit *edit : window->findChildren<QLineEdit *>())
                edit->setSelection(0, 1);
            QVERIFY2(focusOn(pages->tabBar()), qPrintable(page));
            QWidget *const start = QApplication::focusWidget();
            for (int i = 0; i < 500; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
                QWidget *now = QApplication::focusWidget();
                if (now == start)
                    break;
                if (auto *edit = qobject_cast<QLineEdit *>(now); edit && !edit->text().isEmpty())
                    QVERIFY2(edit->selectedText() == edit->text(),
                             qPrintable(page + QStringLiteral(": ") + controlName(edit) + QStringLiteral(" selects '") +
                                        edit->selectedText() + QStringLiteral("' of '") + edit->text() + u'\''));
            }
        }
    });
}

// Every drop-down list of the window opens at most eight rows high, with a scroll bar when it
// holds more items.
inline void listsDropDownEightRows(QWidget *window)
{
    for (QComboBox *list : window->findChildren<QComboBox *>()) {
        if (list->count() == 0 || !showPageOf(list) || !list->isVisibleTo(window))
            continue;
        list->setEnabled(true);
        list->showPopup();
        QAbstractItemView *view = list->view();
        QVERIFY2(QTest::qWaitForWindowExposed(view->window()), qPrintable(list->objectName()));
        const int row = view->visualRect(view->model()->index(0, 0)).height();
        const int rows = std::min(list->count(), 8);
        const QString what = list->objectName() + QStringLiteral(": %1 items, %2 rows shown")
                                                      .arg(list->count())
                                                      .arg(double(view->viewport()->height()) / row);
        QVERIFY2(row > 0 && view->viewport()->height() / row == rows, qPrintable(what));
        QVERIFY2(view->verticalScrollBar()->isVisible() == (list->count() > 8), qPrintable(what));
        list->hidePopup();
    }
}
