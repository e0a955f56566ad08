#include "Fixture.h"
#include "WindowLooks.h"

class TestWindow : public QObject {
    Q_OBJECT
private slots:
    // The port dialog (F1) and the batch window (Shift+F1) are dialogs of the main window.
    void secondaryWindowsAreDialogsOfTheMainWindow_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("window");
        QTest::newRow("F1") << int(Qt::NoModifier) << "TForm2";
        QTest::newRow("Shift+F1") << int(Qt::ShiftModifier) << "TForm3";
    }
    void secondaryWindowsAreDialogsOfTheMainWindow()
    {
        QFETCH(int, modifiers);
        QFETCH(QString, window);
        Tagtune t;
        t.connectOn();
        const WindowKind kind = kindOfModal(
            [&] { QTest::keyClick(t.form->windowHandle(), Qt::Key_F1, Qt::KeyboardModifiers(modifiers)); });
        QCOMPARE(kind.className, window);
        verifyDialogOf(kind, t.form.get());
    }

    // Every list and tab bar that can have the focus shows it, on every page.
    void focusShowsOnListsAndTabBars()
    {
        Tagtune t;
        t.connectOn();
        int checked = 0;
        QCOMPARE(focusNotShown(t.form.get(), t.form->Memo1, checked), QStringList());
        QVERIFY(checked >= 40);
    }
};

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
