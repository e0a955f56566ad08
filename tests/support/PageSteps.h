// The keys and wheel notches a user might turn a page control's pages with, on every page
// control of a window.
#pragma once

#include "FocusWalk.h"

#include <QSet>

// A key with its modifiers, or a wheel notch's angle over the tabs (key 0).
struct PageStep {
    const char *name;
    int key;
    int modifiers = Qt::NoModifier;
    int wheel = 0;
};
Q_DECLARE_METATYPE(PageStep)

inline QList<PageStep> pageSteps()
{
    const int ctrl = Qt::ControlModifier;
    return {
        {"Ctrl+Tab", Qt::Key_Tab, ctrl},
        {"Ctrl+Shift+Tab", Qt::Key_Backtab, ctrl | Qt::ShiftModifier},
        {"Ctrl+PageDown", Qt::Key_PageDown, ctrl},
        {"Ctrl+PageUp", Qt::Key_PageUp, ctrl},
        {"Right", Qt::Key_Right},
        {"Left", Qt::Key_Left},
        {"Down", Qt::Key_Down},
        {"Up", Qt::Key_Up},
        {"Home", Qt::Key_Home},
        {"End", Qt::Key_End},
        {"wheel down", 0, Qt::NoModifier, -120},
        {"wheel up", 0, Qt::NoModifier, 120},
    };
}

// Ctrl+Tab and Ctrl+Shift+Tab go round every shown page.
inline bool goesRound(const PageStep &step)
{
    return (step.key == Qt::Key_Tab || step.key == Qt::Key_Backtab) && (step.modifiers & Qt::ControlModifier);
}

// One step: the key to the focused control, or the wheel over the tabs of `pages`.
inline void stepPages(QTabWidget *pages, const PageStep &step)
{
    if (step.wheel) {
        const QPointF at(pages->tabBar()->width() / 2.0, pages->tabBar()->height() / 2.0);
        QWheelEvent event(at, pages->tabBar()->mapToGlobal(at), QPoint(), QPoint(0, step.wheel), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(pages->tabBar(), &event);
    } else {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(step.key), Qt::KeyboardModifiers(step.modifiers));
    }
}

// The shown pages of a page control.
inline QSet<int> shownPages(const QTabWidget *pages)
{
    QSet<int> shown;
    for (int i = 0; i < pages->count(); ++i)
        if (pages->isTabVisible(i))
            shown.insert(i);
    return shown;
}

// The outermost page control that holds `w`, or is it; none when there is none.
inline QTabWidget *outermostPageControl(QWidget *w)
{
    QTabWidget *outermost = nullptr;
    for (QWidget *a = w; a && !a->isWindow(); a = a->parentWidget())
        if (auto *pages = qobject_cast<QTabWidget *>(a))
            outermost = pages;
    return outermost;
}

// The page control nearest around `w`.
inline const QTabWidget *pageControlOf(const QWidget *w)
{
    for (const QWidget *a = w->parentWidget(); a && !a->isWindow(); a = a->parentWidget())
        if (const auto *pages = qobject_cast<const QTabWidget *>(a))
            return pages;
    return nullptr;
}

// From every shown page of every page control of the window, with the focus on its tabs, the
// step as often as the page control turned has pages: each step leaves a shown page current and
// showing; the wheel turns no page, and Ctrl+Tab and Ctrl+Shift+Tab reach every shown page of the
// outermost page control. `afterStep` runs after each step with the page control turned.
inline void stepOnEveryPageControl(QWidget *window, const PageStep &step,
                                   const std::function<void(QTabWidget *)> &afterStep = {})
{
    forEachPage(window, [&](QTabWidget *pages, int start) {
        if (QTest::currentTestFailed())
            return;
        const QString where = pages->objectName() + QStringLiteral(" from ") + pages->widget(start)->objectName();
        QVERIFY2(focusOn(pages->tabBar()), qPrintable(where));
        QTabWidget *const turned = goesRound(step) ? outermostPageControl(pages) : pages;
        QSet<int> reached;
        for (int i = 0; i < turned->count(); ++i) {
            stepPages(pages, step);
            const int now = turned->currentIndex();
            const QString after =
                where + QStringLiteral(", step %1: %2 %3").arg(i + 1).arg(turned->objectName()).arg(now);
            QVERIFY2(turned->isTabVisible(now), qPrintable(after));
            QVERIFY2(turned->currentWidget()->isVisible(), qPrintable(after));
            QVERIFY2(turned->tabBar()->currentIndex() == now, qPrintable(after));
            if (step.wheel)
                QVERIFY2(now == start, qPrintable(after));
            reached.insert(now);
            if (afterStep)
                afterStep(turned);
            if (QTest::currentTestFailed())
                return;
        }
        if (goesRound(step))
            QVERIFY2(reached == shownPages(turned), qPrintable(where));
    });
}

// The page that Ctrl+Tab (Ctrl+Shift+Tab when `back`) turns to from `index`: the next shown,
// enabled one, round the ends.
inline int nextShownPage(const QTabWidget *pages, int index, bool back)
{
    for (int i = 1; i <= pages->count(); ++i) {
        const int next = (index + (back ? -i : i) + pages->count() * 2) % pages->count();
        if (pages->isTabVisible(next) && pages->isTabEnabled(next))
            return next;
    }
    return index;
}

// From every control that can take the focus on every shown page, lists included, the step (Ctrl+Tab
// or Ctrl+Shift+Tab) turns the outermost page control around the control to its next shown page;
// the focus is then on no control that is not shown. Gives the names of the controls stepped from.
inline QStringList stepRoundFromEveryControl(QWidget *window, const PageStep &step)
{
    QStringList from;
    forEachPage(window, [&](QTabWidget *pages, int start) {
        for (QWidget *w : pages->widget(start)->findChildren<QWidget *>()) {
            if (QTest::currentTestFailed())
                return;
            QVERIFY(showPage(pages, start));
            if (pageControlOf(w) != pages || w->focusPolicy() == Qt::NoFocus || w->focusProxy() || !w->isEnabled() ||
                !w->isVisible())
                continue;
            const QString where = controlName(w) + QStringLiteral(" on ") + pages->widget(start)->objectName();
            QVERIFY2(focusOn(w), qPrintable(where));
            QTabWidget *const turned = outermostPageControl(w);
            const int expected = nextShownPage(turned, turned->currentIndex(), step.modifiers & Qt::ShiftModifier);
            stepPages(pages, step);
            QVERIFY2(turned->currentIndex() == expected,
                     qPrintable(where + QStringLiteral(": %1 page %2, not %3")
                                            .arg(turned->objectName())
                                            .arg(turned->currentIndex())
                                            .arg(expected)));
            const QWidget *focus = QApplication::focusWidget();
            QVERIFY2(!focus || focus->isVisible(), qPrintable(where + QStringLiteral(": focus on ") + controlName(focus)));
            from.append(controlName(w));
        }
    });
    return from;
}

// The colours along the outer two pixels of each edge of the shown page, as it is drawn: one
// colour when nothing on the page draws a line inside the page control's frame.
inline QSet<QRgb> pageEdgeColours(QTabWidget *pages)
{
    const QImage image = pages->currentWidget()->grab().toImage();
    QSet<QRgb> colours;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (x < 2 || y < 2 || x >= image.width() - 2 || y >= image.height() - 2)
                colours.insert(image.pixel(x, y));
    return colours;
}
