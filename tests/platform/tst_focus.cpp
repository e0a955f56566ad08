#include "DefaultButtons.h"
#include "Events.h"
#include "Focus.h"
#include "TestSupport.h"
#include "Vcl.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Three boxes and a button, with the window's focus rules.
struct Window {
    Window()
    {
        auto *layout = new QVBoxLayout(&window);
        for (QWidget *w : {(QWidget *)first, (QWidget *)second, (QWidget *)button, (QWidget *)third})
            layout->addWidget(w);
        first->setText("4001");
        second->setText("abcdef");
        third->setText("xyz");
        ui::setupWindowRules(&window);
    }

    void open()
    {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            qFatal("the window did not become active");
    }

    QWidget window;
    QLineEdit *first = new QLineEdit;
    QLineEdit *second = new QLineEdit;
    QPushButton *button = new QPushButton("b");
    QLineEdit *third = new QLineEdit;
};

// A box first; a group with a button; a page control of two pages, the first with a box and an
// inner page control of two pages with a box each; a default button last. Key preview counts keys.
struct RuleWindow {
    RuleWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        first->setObjectName("first");
        layout->addWidget(first);
        auto *group = new QGroupBox("group");
        group->setObjectName("group");
        button->setObjectName("button");
        (new QVBoxLayout(group))->addWidget(button);
        layout->addWidget(group);
        auto *page0 = new QWidget;
        page0->setObjectName("page0");
        auto *page0Layout = new QVBoxLayout(page0);
        onPage->setObjectName("onPage");
        page0Layout->addWidget(onPage);
        inner->setObjectName("inner");
        for (QLineEdit *edit : {innerBox0, innerBox1}) {
            auto *page = new QWidget;
            (new QVBoxLayout(page))->addWidget(edit);
            inner->addTab(page, "inner");
        }
        innerBox0->setObjectName("innerBox0");
        innerBox1->setObjectName("innerBox1");
        page0Layout->addWidget(inner);
        auto *page1 = new QWidget;
        onPage1->setObjectName("onPage1");
        (new QVBoxLayout(page1))->addWidget(onPage1);
        pages->addTab(page0, "0");
        pages->addTab(page1, "1");
        layout->addWidget(pages);
        layout->addWidget(defaultButton);
        ui::setupWindowRules(&window);
        ui::setDefaultButton(defaultButton);
        ui::onKeyDown(&window, [this](Qt::Key key, Qt::KeyboardModifiers) { previewed.append(key); });
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            qFatal("the window did not become active");
    }

    QWidget *control(const QString &name) const { return window.findChild<QWidget *>(name); }

    QWidget window;
    QLineEdit *first = new QLineEdit("x");
    QPushButton *button = new QPushButton("b");
    QTabWidget *pages = new QTabWidget;
    QLineEdit *onPage = new QLineEdit;
    QTabWidget *inner = new QTabWidget;
    QLineEdit *innerBox0 = new QLineEdit;
    QLineEdit *innerBox1 = new QLineEdit;
    QLineEdit *onPage1 = new QLineEdit;
    QPushButton *defaultButton = new QPushButton("d");
    QList<Qt::Key> previewed;
};

// Gives `w` the focus and waits until it has it.
bool focusOn(QWidget *w)
{
    w->setFocus(Qt::OtherFocusReason);
    return QTest::qWaitFor([w] { return QApplication::focusWidget() == w; }, 1000);
}

}  // namespace

class TestFocus : public QObject {
    Q_OBJECT
private slots:
    // Tab leaves a list of rows and columns for the next control, whichever cell is current;
    // it does not walk the cells.
    void tabLeavesATable()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *before = new QLineEdit;
        auto *table = new QTableView;
        auto *after = new QPushButton("b");
        QStandardItemModel model(3, 3);
        table->setModel(&model);
        for (QWidget *w : {(QWidget *)before, (QWidget *)table, (QWidget *)after})
            layout->addWidget(w);
        ui::setupWindowRules(&window);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        table->setFocus(Qt::MouseFocusReason);
        table->setCurrentIndex(model.index(1, 0));
        QTest::keyClick(table, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), after);
        QTest::keyClick(after, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), table);
        QTest::keyClick(table, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), before);
    }

    // The first box of a window that opens: the typed number replaces the design's.
    void firstBoxOfAnOpeningWindow()
    {
        Window w;
        w.open();
        QCOMPARE(QApplication::focusWidget(), w.first);
        QCOMPARE(w.first->selectedText(), QString("4001"));
        QTest::keyClicks(w.first, "5000");
        QCOMPARE(w.first->text(), QString("5000"));
    }

    // How the second box is entered; a part of its text is selected before.
    void entry_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("selected");
        QTest::newRow("Tab") << "Tab" << "abcdef";
        QTest::newRow("Shift+Tab") << "Backtab" << "abcdef";
        QTest::newRow("focus step") << "step" << "abcdef";
        QTest::newRow("by code") << "code" << "abcdef";
        // The focus a click gives, without the click's own cursor placement that clears any selection.
        QTest::newRow("mouse focus") << "mouse" << "cd";
        QTest::newRow("back from another window") << "window" << "cd";
        QTest::newRow("back from a pop-up menu") << "menu" << "cd";
    }
    void entry()
    {
        QFETCH(QString, how);
        QFETCH(QString, selected);
        Window w;
        w.open();
        w.second->setSelection(2, 2);
        if (how == "Tab") {
            QTest::keyClick(w.first, Qt::Key_Tab);
        } else if (how == "Backtab") {
            w.button->setFocus();
            QTest::keyClick(w.button, Qt::Key_Tab, Qt::ShiftModifier);
        } else if (how == "step") {
            ui::focusNextControl(&w.window);
        } else if (how == "code") {
            w.second->setFocus();
        } else if (how == "mouse") {
            w.second->setFocus(Qt::MouseFocusReason);
        } else {
            w.second->setFocus();
            w.second->setSelection(2, 2);
            if (how == "window") {
                QWidget other;
                other.show();
                other.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&other));
                w.window.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&w.window));
            } else {
                QMenu menu;
                menu.addAction("x");
                QTimer::singleShot(50, &menu, &QMenu::close);
                menu.exec(w.second->mapToGlobal(QPoint(2, 2)));
            }
        }
        QCOMPARE(QApplication::focusWidget(), w.second);
        QCOMPARE(w.second->selectedText(), selected);
    }

    // The focused control loses the focus to the window, not to the next control: Enter then
    // reaches the key preview and presses the default button, and Tab starts at the first control.
    void lostFocusGoesToTheWindow_data()
    {
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("change");
        QTest::newRow("button disabled") << "button" << "disable";
        QTest::newRow("button hidden") << "button" << "hide";
        QTest::newRow("group disabled") << "button" << "disable group";
        QTest::newRow("group hidden") << "button" << "hide group";
        QTest::newRow("page disabled") << "onPage" << "disable page";
        QTest::newRow("page control hidden") << "onPage" << "hide pages";
        QTest::newRow("inner page control disabled") << "innerBox0" << "disable inner";
        QTest::newRow("box on an inner page disabled") << "innerBox0" << "disable";
    }
    void lostFocusGoesToTheWindow()
    {
        QFETCH(QString, focused);
        QFETCH(QString, change);
        RuleWindow w;
        QWidget *control = w.control(focused);
        QVERIFY(focusOn(control));
        QSignalSpy pressed(w.defaultButton, &QPushButton::clicked);
        if (change == "disable")
            control->setEnabled(false);
        else if (change == "hide")
            control->hide();
        else if (change == "disable group")
            w.control("group")->setEnabled(false);
        else if (change == "hide group")
            w.control("group")->hide();
        else if (change == "disable page")
            w.pages->widget(0)->setEnabled(false);
        else if (change == "hide pages")
            w.pages->hide();
        else if (change == "disable inner")
            w.inner->setEnabled(false);
        QCOMPARE(QApplication::focusWidget(), nullptr);
        QCOMPARE(w.window.focusWidget(), nullptr);
        QVERIFY(w.window.isActiveWindow());
        QVERIFY(w.defaultButton->isDefault());
        QTest::keyClick(w.window.windowHandle(), Qt::Key_Return);
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(w.previewed, QList<Qt::Key>{Qt::Key_Return});
        QTest::keyClick(w.window.windowHandle(), Qt::Key_Space);
        QCOMPARE(pressed.count(), 1);
        QTest::keyClick(w.window.windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.first);
    }

    // A page shown again hands the focus to its last focused control; where that control's own
    // inner page is no longer shown, the window takes the focus, and Down reaches no control.
    void pageShownAgainGivesNoFocusToAHiddenControl()
    {
        RuleWindow w;
        QVERIFY(focusOn(w.innerBox0));
        QVERIFY(focusOn(w.defaultButton));
        w.inner->setCurrentIndex(1);
        w.pages->setCurrentIndex(1);
        QVERIFY(focusOn(w.onPage1));
        w.pages->setCurrentIndex(0);
        QCOMPARE(QApplication::focusWidget(), nullptr);
        QCOMPARE(w.window.focusWidget(), nullptr);
        QSignalSpy edited(w.innerBox0, &QLineEdit::textEdited);
        QTest::keyClick(w.window.windowHandle(), Qt::Key_7);
        QCOMPARE(edited.count(), 0);
        // Shown, the control takes the focus back.
        QVERIFY(focusOn(w.onPage));
        QVERIFY(focusOn(w.defaultButton));
        w.pages->setCurrentIndex(1);
        QVERIFY(focusOn(w.onPage1));
        w.pages->setCurrentIndex(0);
        QCOMPARE(QApplication::focusWidget(), w.onPage);
    }

    // The exit handler of a container runs once whenever the focus leaves it and its controls: for
    // another control, a tab clicked, or the window (a control disabled or hidden, a page turned).
    void exitOnEveryWayOut_data()
    {
        QTest::addColumn<QString>("container");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("exits");
        QTest::newRow("another control") << "group" << "button" << "focus first" << 1;
        QTest::newRow("a control inside") << "page0" << "onPage" << "focus innerBox0" << 0;
        QTest::newRow("control disabled") << "group" << "button" << "disable button" << 1;
        QTest::newRow("container hidden") << "group" << "button" << "hide group" << 1;
        QTest::newRow("page turned") << "page0" << "onPage" << "turn" << 1;
        QTest::newRow("page disabled") << "page0" << "onPage" << "disable page" << 1;
        QTest::newRow("tab clicked") << "page0" << "onPage" << "click tab" << 1;
        QTest::newRow("Ctrl+Tab from an inner page") << "page0" << "innerBox0" << "Ctrl+Tab" << 1;
        QTest::newRow("inner tab clicked") << "page0" << "innerBox0" << "click inner tab" << 0;
    }
    void exitOnEveryWayOut()
    {
        QFETCH(QString, container);
        QFETCH(QString, focused);
        QFETCH(QString, route);
        QFETCH(int, exits);
        RuleWindow w;
        QVERIFY(focusOn(w.control(focused)));
        QStringList calls;
        ui::onExit(w.control(container), [&](QObject *sender) { calls.append(sender->objectName()); });
        if (route == "focus first")
            w.first->setFocus();
        else if (route == "focus innerBox0")
            w.innerBox0->setFocus();
        else if (route == "disable button")
            w.button->setEnabled(false);
        else if (route == "hide group")
            w.control("group")->hide();
        else if (route == "turn")
            w.pages->setCurrentIndex(1);
        else if (route == "disable page")
            w.pages->widget(0)->setEnabled(false);
        else if (route == "click tab")
            QVERIFY(pickTab(w.pages, 1));
        else if (route == "Ctrl+Tab")
            QTest::keyClick(w.innerBox0, Qt::Key_Tab, Qt::ControlModifier);
        else if (route == "click inner tab")
            QVERIFY(pickTab(w.inner, 1));
        QCOMPARE(calls, QStringList(exits, container));
        // Moves outside run it once more only where the focus was still inside.
        w.defaultButton->setFocus();
        w.first->setFocus();
        QCOMPARE(calls.size(), 1);
    }

    // A click on a tab gives its page control the focus, and it keeps it while the page changes.
    void clickOnATabFocusesTheTabs_data()
    {
        QTest::addColumn<QString>("focused");
        QTest::newRow("outside") << "first";
        QTest::newRow("on the page") << "onPage";
        QTest::newRow("on an inner page") << "innerBox0";
    }
    void clickOnATabFocusesTheTabs()
    {
        QFETCH(QString, focused);
        RuleWindow w;
        QVERIFY(focusOn(w.control(focused)));
        QVERIFY(pickTab(w.pages, 1));
        QCOMPARE(QApplication::focusWidget(), w.pages->tabBar());
        QVERIFY(pickTab(w.pages, 0));
        QCOMPARE(QApplication::focusWidget(), w.pages->tabBar());
        QVERIFY(pickTab(w.inner, 1));
        QCOMPARE(QApplication::focusWidget(), w.inner->tabBar());
    }

    // Activated again, the window gives the focus to the control it left with, or to none: also
    // where that control was disabled while another window was active; a control that code gave
    // the focus meanwhile has it.
    void activatedAgain_data()
    {
        QTest::addColumn<QString>("focused");
        QTest::addColumn<bool>("disableMeanwhile");
        QTest::addColumn<QString>("after");
        QTest::newRow("a control") << "button" << false << "button";
        QTest::newRow("none") << "" << false << "";
        QTest::newRow("disabled meanwhile") << "button" << true << "";
        QTest::newRow("set by code meanwhile") << "button" << false << "first";
        QTest::newRow("set by code, none left") << "" << false << "first";
    }
    void activatedAgain()
    {
        QFETCH(QString, focused);
        QFETCH(bool, disableMeanwhile);
        QFETCH(QString, after);
        RuleWindow w;
        if (focused.isEmpty()) {
            QVERIFY(focusOn(w.button));
            w.button->setEnabled(false);
            QCOMPARE(QApplication::focusWidget(), nullptr);
            w.button->setEnabled(true);
        } else {
            QVERIFY(focusOn(w.control(focused)));
        }
        {
            QWidget other;
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            if (disableMeanwhile)
                w.control(focused)->setEnabled(false);
            if (after == "first")
                w.first->setFocus();
            w.window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w.window));
        }
        QCOMPARE(QApplication::focusWidget(), after.isEmpty() ? nullptr : w.control(after));
    }
};

QTEST_MAIN(TestFocus)
#include "tst_focus.moc"
