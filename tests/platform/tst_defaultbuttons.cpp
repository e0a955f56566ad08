/*
 * Checks how the window-key helpers (ui::setDefaultButton, ui::setCancelButton, ui::useWindowKeys)
 * route Return, Enter and Esc, and which buttons carry the default look. Each test builds a fresh
 * Window fixture, or its own dialog, and moves the focus to a widget named by a data row. It then
 * sends keys through the window handle and counts clicked signals with QSignalSpy, or reads
 * isDefault on each button. The fixture's constructor waits until the window is active, so keys
 * reach the focused widget before any test sends them.
 */
#include "DefaultButtons.h"
#include "Memo.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A window with two pages: page 0 holds an edit box, two memos, a default, a cancel and a plain
// button; page 1 an edit box and its own default button.
struct Window {
    // The widgets already exist from the member initializers, made without a parent. The layouts
    // and addTab reparent them, so the window owns and deletes them all.
    Window()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(pages);
        auto *page0 = new QWidget;
        auto *layout0 = new QVBoxLayout(page0);
        for (QWidget *w : {(QWidget *)edit, (QWidget *)memo, (QWidget *)readOnlyMemo, (QWidget *)ok,
                           (QWidget *)cancel, (QWidget *)other})
            layout0->addWidget(w);
        readOnlyMemo->setReadOnly(true);
        auto *page1 = new QWidget;
        auto *layout1 = new QVBoxLayout(page1);
        layout1->addWidget(edit1);
        layout1->addWidget(ok1);
        pages->addTab(page0, "0");
        pages->addTab(page1, "1");
        // Both pages get a default button, but only page 0 gets a cancel button. The row "no
        // cancel button on the shown page" relies on this.
        ui::setDefaultButton(ok);
        ui::setDefaultButton(ok1);
        ui::setCancelButton(cancel);
        window.show();
        window.activateWindow();
        // Key clicks on an inactive window would not reach the focused widget, so every test would
        // fail in a misleading way. Stopping here gives a clearer failure.
        if (!QTest::qWaitForWindowActive(&window))
            qFatal("the window did not become active");
    }

    template <typename W = QWidget>
    W *child(const QString &name) const
    {
        // Qt's findChild treats an empty name as matching any child. Mapping "" to nullptr lets
        // rows with no disabled button skip the disabling step.
        return name.isEmpty() ? nullptr : window.findChild<W *>(name);
    }

    QWidget window;
    QTabWidget *pages = new QTabWidget;
    QLineEdit *edit = named(new QLineEdit, "edit");
    ui::Memo *memo = named(new ui::Memo, "memo");
    ui::Memo *readOnlyMemo = named(new ui::Memo, "readOnlyMemo");
    QPushButton *ok = named(new QPushButton("OK"), "ok");
    QPushButton *cancel = named(new QPushButton("Cancel"), "cancel");
    QPushButton *other = named(new QPushButton("Other"), "other");
    QLineEdit *edit1 = named(new QLineEdit, "edit1");
    QPushButton *ok1 = named(new QPushButton("OK 1"), "ok1");

private:
    // Sets the object names that the data rows use, and that keys() compares against pressed.
    template <typename W>
    static W *named(W *widget, const char *name)
    {
        widget->setObjectName(name);
        return widget;
    }
};

}  // namespace

class TestDefaultButtons : public QObject {
    Q_OBJECT
private slots:
    void keys_data()
    {
        QTest::addColumn<QString>("focus");  // edit, memo, readOnlyMemo, other, edit1 (page 1)
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("disabled");  // a button disabled before the key
        QTest::addColumn<QString>("pressed");   // the one button pressed, or none
        QTest::newRow("Return in an edit box") << "edit" << int(Qt::Key_Return) << 0 << "" << "ok";
        QTest::newRow("keypad Enter in an edit box") << "edit" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << ""
                                                    << "ok";
        QTest::newRow("Esc in an edit box") << "edit" << int(Qt::Key_Escape) << 0 << "" << "cancel";
        QTest::newRow("Return on a focused button") << "other" << int(Qt::Key_Return) << 0 << "" << "other";
        QTest::newRow("Return on the focused cancel button") << "cancel" << int(Qt::Key_Return) << 0 << ""
                                                             << "cancel";
        QTest::newRow("Esc on a focused button") << "other" << int(Qt::Key_Escape) << 0 << "" << "cancel";
        QTest::newRow("Return in a memo") << "memo" << int(Qt::Key_Return) << 0 << "" << "";
        QTest::newRow("Shift+Return in a memo") << "memo" << int(Qt::Key_Return) << int(Qt::ShiftModifier) << "" << "";
        QTest::newRow("Ctrl+Return in a memo") << "memo" << int(Qt::Key_Return) << int(Qt::ControlModifier) << "" << "";
        QTest::newRow("Return in a read-only memo") << "readOnlyMemo" << int(Qt::Key_Return) << 0 << "" << "";
        QTest::newRow("Esc in a memo") << "memo" << int(Qt::Key_Escape) << 0 << "" << "";
        QTest::newRow("Esc in a read-only memo") << "readOnlyMemo" << int(Qt::Key_Escape) << 0 << "" << "";
        QTest::newRow("disabled default button") << "edit" << int(Qt::Key_Return) << 0 << "ok" << "";
        QTest::newRow("disabled cancel button") << "edit" << int(Qt::Key_Escape) << 0 << "cancel" << "";
        QTest::newRow("default button of the shown page") << "edit1" << int(Qt::Key_Return) << 0 << "" << "ok1";
        QTest::newRow("no cancel button on the shown page") << "edit1" << int(Qt::Key_Escape) << 0 << "" << "";
        QTest::newRow("Ctrl+Return") << "edit" << int(Qt::Key_Return) << int(Qt::ControlModifier) << "" << "";
        QTest::newRow("Shift+Esc") << "edit" << int(Qt::Key_Escape) << int(Qt::ShiftModifier) << "" << "";
    }
    void keys()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, disabled);
        QFETCH(QString, pressed);
        Window w;
        if (QPushButton *off = w.child<QPushButton>(disabled))
            off->setEnabled(false);
        QWidget *target = w.child(focus);
        QVERIFY(target);
        // A widget on the hidden page cannot take the focus, so page 1 is shown first. Without
        // this, the check that follows would fail.
        if (target == w.edit1)
            w.pages->setCurrentIndex(1);
        target->setFocus();
        QCOMPARE(QApplication::focusWidget(), target);

        // A spy watches every button, so the test catches extra presses as well as missing ones.
        QList<QPushButton *> buttons{w.ok, w.cancel, w.other, w.ok1};
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (QPushButton *b : buttons)
            spies.push_back(std::make_unique<QSignalSpy>(b, &QPushButton::clicked));
        // The key goes to the window handle rather than to the target, so it passes through the
        // application's normal routing to the focus widget.
        QTest::keyClick(w.window.windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Only the button whose name equals pressed may count 1. When pressed is "", no name
        // matches, so all four must stay at 0. For "Esc on a focused button": cancel 1, other 0.
        for (int i = 0; i < buttons.size(); ++i)
            QCOMPARE(spies[std::size_t(i)]->count(), buttons[i]->objectName() == pressed ? 1 : 0);
    }

    // The buttons with the default look, by the focused control.
    void defaultLook_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QStringList>("defaults");
        QTest::newRow("edit box") << "edit" << QStringList{"ok", "ok1"};
        QTest::newRow("memo") << "memo" << QStringList{"ok", "ok1"};
        QTest::newRow("another button") << "other" << QStringList{"other"};
        QTest::newRow("the cancel button") << "cancel" << QStringList{"cancel"};
        QTest::newRow("the default button") << "ok" << QStringList{"ok"};
    }
    void defaultLook()
    {
        QFETCH(QString, focus);
        QFETCH(QStringList, defaults);
        Window w;
        // Starting from a focused button makes each row test the look changing as the focus leaves
        // a button. For "edit box", the focus moves from other to edit, and ok and ok1 must both
        // be default again.
        w.other->setFocus();  // from a button
        w.child(focus)->setFocus();
        QStringList shown;
        // The loop order ok, cancel, other, ok1 fixes the order of shown, so each defaults list
        // must follow it.
        for (QPushButton *b : {w.ok, w.cancel, w.other, w.ok1})
            if (b->isDefault())
                shown.append(b->objectName());
        QCOMPARE(shown, defaults);
    }

    // A dialog without a default button has none, whatever Qt would choose; a focused button
    // still has the look and takes Enter.
    void dialogWithoutDefault()
    {
        QDialog dialog;
        auto *layout = new QVBoxLayout(&dialog);
        auto *memo = new ui::Memo;
        auto *first = new QPushButton("first");
        auto *second = new QPushButton("second");
        for (QWidget *w : {(QWidget *)memo, (QWidget *)first, (QWidget *)second})
            layout->addWidget(w);
        // No default button is set, so any default look can only come from the focused button.
        ui::useWindowKeys(&dialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        memo->setFocus();
        QVERIFY(!first->isDefault() && !second->isDefault());
        // Tab is expected to leave the memo rather than being typed into it, and to land on first.
        QTest::keyClick(memo, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), first);
        QVERIFY(first->isDefault() && !second->isDefault());
        QSignalSpy pressed(first, &QPushButton::clicked);
        QTest::keyClick(first, Qt::Key_Return);
        QCOMPARE(pressed.count(), 1);
        memo->setFocus();
        QVERIFY(!first->isDefault() && !second->isDefault());
    }

    void memoKeepsItsReturn()
    {
        Window w;
        w.memo->setFocus();
        QTest::keyClicks(w.memo, "ab");
        // The Return goes to the window but must still reach the memo, giving "ab\nc". A default
        // button must not take it.
        QTest::keyClick(w.window.windowHandle(), Qt::Key_Return);
        QTest::keyClicks(w.memo, "c");
        QCOMPARE(w.memo->toPlainText(), QString("ab\nc"));
    }

    // A handler that hides its own button and shows another: one key presses one button.
    void onePressPerKey()
    {
        Window w;
        // Pressing ok shows page 1, so ok1 becomes visible while the same Return is still being
        // handled.
        QObject::connect(w.ok, &QPushButton::clicked, &w.window, [&] { w.pages->setCurrentIndex(1); });
        QSignalSpy second(w.ok1, &QPushButton::clicked);
        w.edit->setFocus();
        QTest::keyClick(w.window.windowHandle(), Qt::Key_Return);
        QCOMPARE(second.count(), 0);
        // This confirms that page 1 is really showing, so the zero count above is not just because
        // ok1 was hidden.
        QVERIFY(w.ok1->isVisible());
        w.edit1->setFocus();
        // A second Return from edit1 presses ok1 once, which shows that ok1 could be pressed at
        // all.
        QTest::keyClick(w.window.windowHandle(), Qt::Key_Return);
        QCOMPARE(second.count(), 1);
    }
};

QTEST_MAIN(TestDefaultButtons)
#include "tst_defaultbuttons.moc"
