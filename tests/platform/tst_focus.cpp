#include "Focus.h"
#include "Events.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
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
        ui::setupFocus(&window);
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

}  // namespace

class TestFocus : public QObject {
    Q_OBJECT
private slots:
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
        QTest::newRow("mouse click") << "click" << "";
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
        } else if (how == "click") {
            QTest::mouseClick(w.second, Qt::LeftButton);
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
};

QTEST_MAIN(TestFocus)
#include "tst_focus.moc"
