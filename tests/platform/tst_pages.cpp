/*
 * Checks the page turning that ui::setupPageControl gives a QTabWidget, using real key and wheel
 * events sent through QTest. PageWindow builds a shown, active window of six pages, each with a
 * line edit and a combo box, so a key press can start from the tab bar or from a control on the
 * page. turnWheel sends one wheel notch to a widget and reports whether the notch was accepted.
 * Each test hides or disables tabs after the helper is applied, sets a start page, records the
 * current index after every press or notch, and compares that list with the row's expected one.
 */
#include "Pages.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

namespace {

// A window with one page control of six pages, each with a box and a list, the helper applied.
struct PageWindow {
    PageWindow()
    {
        pages = new QTabWidget(&window);
        pages->resize(400, 300);
        for (int i = 0; i < 6; ++i) {
            auto *page = new QWidget;
            new QLineEdit(page);
            auto *list = new QComboBox(page);
            list->addItems({"a", "b"});
            // The combo box sits below the line edit so the two children do not overlap at the
            // page's origin.
            list->move(0, 40);
            pages->addTab(page, QString::number(i));
        }
        // The helper is applied once all six tabs exist. Tests hide or disable tabs only after
        // this call.
        ui::setupPageControl(pages);
        // The window is shown and activated so that focus and key events reach its widgets. Tests
        // still wait for qWaitForWindowActive before pressing anything.
        window.show();
        window.activateWindow();
    }
    QWidget window;
    // This is a child of window, which owns and deletes it. The struct holds only a pointer into
    // that tree.
    QTabWidget *pages;
};

// One notch of the wheel over `w`; true when `w` took it (the window system then gives it to no
// parent).
bool turnWheel(QWidget *w, int delta)
{
    // The notch lands at the centre of `w` in its own coordinates, and the same point mapped to
    // the screen is the global position.
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    // The pixel delta is empty and only the vertical angle delta is set. The tests use 120 and
    // -120, one standard notch up or down in Qt's eighths of a degree.
    QWheelEvent wheel(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &wheel);
    return wheel.isAccepted();
}

}  // namespace

using Indices = QList<int>;

// Each _data slot adds columns and rows, and the slot of the same name runs once per row, reading
// the values with QFETCH.
class TestPages : public QObject {
    Q_OBJECT
private slots:
    // The pages shown after each press of the key, from the start page.
    void keysStepOnlyToShownPages_data()
    {
        QTest::addColumn<Indices>("hidden");
        QTest::addColumn<Indices>("disabled");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("from");  // the focus on the tabs, the page's box or its list
        QTest::addColumn<Indices>("shown");
        // Modifiers travel as an int column and become Qt::KeyboardModifiers again when the key is
        // pressed.
        const int ctrl = Qt::ControlModifier;
        const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        const Indices ends{0, 5};
        // With pages 0 and 5 hidden, Ctrl+Tab from 1 reaches 2, 3 and 4, then wraps past the
        // hidden 5 and 0 to 1, and goes on to 2 and 3.
        QTest::newRow("Ctrl+Tab, ends hidden") << ends << Indices{} << 1 << int(Qt::Key_Tab) << ctrl << "tabs"
                                               << Indices{2, 3, 4, 1, 2, 3};
        QTest::newRow("Ctrl+Shift+Tab, ends hidden")
            << ends << Indices{} << 4 << int(Qt::Key_Backtab) << ctrlShift << "tabs" << Indices{3, 2, 1, 4, 3, 2};
        // Shift held with plain Key_Tab still goes backwards: from 4 it reaches 3, 2 and 1, then
        // wraps to 4.
        QTest::newRow("Ctrl+Shift with Tab") << ends << Indices{} << 4 << int(Qt::Key_Tab) << ctrlShift << "tabs"
                                             << Indices{3, 2, 1, 4};
        QTest::newRow("Ctrl+Tab from a box on the page")
            << ends << Indices{} << 1 << int(Qt::Key_Tab) << ctrl << "box" << Indices{2, 3, 4, 1, 2};
        QTest::newRow("Ctrl+Tab from a list on the page")
            << ends << Indices{} << 1 << int(Qt::Key_Tab) << ctrl << "list" << Indices{2, 3, 4, 1, 2};
        QTest::newRow("Ctrl+Shift+Tab from a list on the page")
            << ends << Indices{} << 4 << int(Qt::Key_Backtab) << ctrlShift << "list" << Indices{3, 2, 1, 4};
        QTest::newRow("Ctrl+Tab, middle hidden")
            << Indices{2, 3} << Indices{} << 0 << int(Qt::Key_Tab) << ctrl << "tabs" << Indices{1, 4, 5, 0, 1};
        QTest::newRow("Ctrl+Shift+Tab, middle hidden")
            << Indices{2, 3} << Indices{} << 1 << int(Qt::Key_Backtab) << ctrlShift << "tabs" << Indices{0, 5, 4, 1};
        // Page 3 is also disabled, so from 2 the walk is 4, 1, 2, 4.
        QTest::newRow("Ctrl+Tab skips a disabled page")
            << ends << Indices{3} << 2 << int(Qt::Key_Tab) << ctrl << "tabs" << Indices{4, 1, 2, 4};
        // With only page 2 visible, every press leaves page 2 current.
        QTest::newRow("Ctrl+Tab, one page shown")
            << Indices{0, 1, 3, 4, 5} << Indices{} << 2 << int(Qt::Key_Tab) << ctrl << "tabs" << Indices{2, 2};
        // The arrows do not wrap: from 1, Right reaches 4 and then stays on 4 for the remaining
        // presses.
        QTest::newRow("Right, ends hidden") << ends << Indices{} << 1 << int(Qt::Key_Right) << 0 << "tabs"
                                            << Indices{2, 3, 4, 4, 4};
        QTest::newRow("Left, ends hidden") << ends << Indices{} << 4 << int(Qt::Key_Left) << 0 << "tabs"
                                           << Indices{3, 2, 1, 1, 1};
        QTest::newRow("Right, middle hidden") << Indices{2, 3} << Indices{} << 0 << int(Qt::Key_Right) << 0 << "tabs"
                                              << Indices{1, 4, 5, 5};
        QTest::newRow("Left, middle hidden") << Indices{2, 3} << Indices{} << 5 << int(Qt::Key_Left) << 0 << "tabs"
                                             << Indices{4, 1, 0, 0};
        // With 4 hidden and 3 disabled, 5 is the only shown page to the right of 2, and Right
        // stays there afterwards.
        QTest::newRow("Right skips a disabled page")
            << Indices{4} << Indices{3} << 2 << int(Qt::Key_Right) << 0 << "tabs" << Indices{5, 5};
        // Ctrl with Right still moves one page, from 3 to 4, then stops at the last shown page.
        QTest::newRow("Ctrl+Right") << ends << Indices{} << 3 << int(Qt::Key_Right) << ctrl << "tabs"
                                    << Indices{4, 4};
        // Down and Up are expected to step like Right and Left.
        QTest::newRow("Down, ends hidden") << ends << Indices{} << 1 << int(Qt::Key_Down) << 0 << "tabs"
                                           << Indices{2, 3, 4, 4};
        QTest::newRow("Up, middle hidden") << Indices{2, 3} << Indices{} << 5 << int(Qt::Key_Up) << 0 << "tabs"
                                           << Indices{4, 1, 0, 0};
        QTest::newRow("Down skips a disabled page")
            << Indices{4} << Indices{3} << 2 << int(Qt::Key_Down) << 0 << "tabs" << Indices{5, 5};
    }
    void keysStepOnlyToShownPages()
    {
        QFETCH(Indices, hidden);
        QFETCH(Indices, disabled);
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, from);
        QFETCH(Indices, shown);
        PageWindow w;
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        for (int i : hidden)
            w.pages->setTabVisible(i, false);
        for (int i : disabled)
            w.pages->setTabEnabled(i, false);
        w.pages->setCurrentIndex(start);
        // The tab bar has the focus by default. "box" and "list" move the focus to the line edit
        // or the combo box of the start page.
        QWidget *focus = w.pages->tabBar();
        if (from == "box")
            focus = w.pages->currentWidget()->findChild<QLineEdit *>();
        else if (from == "list")
            focus = w.pages->currentWidget()->findChild<QComboBox *>();
        focus->setFocus();
        // Focus may arrive late, so the test waits up to a second for it before any key is
        // pressed.
        QVERIFY(QTest::qWaitFor([focus] { return QApplication::focusWidget() == focus; }, 1000));
        Indices reached;
        for (qsizetype i = 0; i < shown.size(); ++i) {
            // Each press goes to whatever widget has the focus now, because turning a page can
            // move the focus away from the widget chosen above.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            reached.append(w.pages->currentIndex());
        }
        QCOMPARE(reached, shown);
        // Besides its index, the page that ends up current must really be shown.
        QVERIFY(w.pages->currentWidget()->isVisible());
    }

    // Ctrl+Tab turns the outermost page control that holds the focus, from its inner page
    // controls' tabs and controls too; the inner pages turn with the arrows on their own tabs.
    void ctrlTabTurnsTheOutermostPages_data()
    {
        QTest::addColumn<QString>("from");
        QTest::newRow("a box on an inner page") << "box";
        QTest::newRow("a list on an inner page") << "list";
        QTest::newRow("the inner tabs") << "tabs";
    }
    void ctrlTabTurnsTheOutermostPages()
    {
        QFETCH(QString, from);
        QWidget window;
        // The outer control holds the inner control as its page 0, followed by three pages
        // labelled 1 to 3 that each hold only a line edit.
        auto *outer = new QTabWidget(&window);
        outer->resize(400, 300);
        auto *inner = new QTabWidget;
        for (int i = 0; i < 3; ++i) {
            auto *page = new QWidget;
            new QLineEdit(page);
            auto *list = new QComboBox(page);
            list->addItems({"a", "b"});
            list->move(0, 40);
            inner->addTab(page, QString::number(i));
        }
        outer->addTab(inner, "inner");
        for (int i = 1; i < 4; ++i) {
            auto *page = new QWidget;
            new QLineEdit(page);
            outer->addTab(page, QString::number(i));
        }
        ui::setupPageControl(outer);
        ui::setupPageControl(inner);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Inner page 1 is chosen so that any turn of the inner pages would show up in the later
        // check.
        inner->setCurrentIndex(1);
        QWidget *focus = inner->tabBar();
        if (from == "box")
            focus = inner->currentWidget()->findChild<QLineEdit *>();
        else if (from == "list")
            focus = inner->currentWidget()->findChild<QComboBox *>();
        focus->setFocus();
        QVERIFY(QTest::qWaitFor([focus] { return QApplication::focusWidget() == focus; }, 1000));
        Indices reached;
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
            reached.append(outer->currentIndex());
        }
        // Four Ctrl+Tab presses step the outer pages to 1, 2 and 3, then wrap back to the inner
        // control at 0. The inner control stays on its page 1 throughout.
        QCOMPARE(reached, (Indices{1, 2, 3, 0}));
        QCOMPARE(inner->currentIndex(), 1);
        // Ctrl+Shift+Tab from outer page 0 wraps backwards to 3.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(outer->currentIndex(), 3);
    }

    // Over the tabs or a page the wheel turns no page and is left for the parents.
    void wheelTurnsNoPage_data()
    {
        QTest::addColumn<bool>("overTabs");
        QTest::addColumn<int>("delta");
        QTest::newRow("tabs, down") << true << -120;
        QTest::newRow("tabs, up") << true << 120;
        QTest::newRow("page, down") << false << -120;
        QTest::newRow("page, up") << false << 120;
    }
    void wheelTurnsNoPage()
    {
        QFETCH(bool, overTabs);
        QFETCH(int, delta);
        PageWindow w;
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        w.pages->setCurrentIndex(2);
        // The notch goes either to the tab bar or to the current page widget.
        QWidget *under = overTabs ? static_cast<QWidget *>(w.pages->tabBar()) : w.pages->currentWidget();
        for (int i = 0; i < 3; ++i) {
            // Every one of three notches in the same direction must be left unaccepted, and page 2
            // must stay current.
            QVERIFY(!turnWheel(under, delta));
            QCOMPARE(w.pages->currentIndex(), 2);
        }
    }
};

QTEST_MAIN(TestPages)
#include "tst_pages.moc"
