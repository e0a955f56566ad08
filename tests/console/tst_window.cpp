#include "Fixture.h"
#include "WindowLooks.h"

class TestWindow : public QObject {
    Q_OBJECT
private slots:
    // F1, with or without Shift, opens the port dialog as a dialog of the main window.
    void portDialogIsADialogOfTheMainWindow_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::newRow("F1") << int(Qt::NoModifier);
        QTest::newRow("Shift+F1") << int(Qt::ShiftModifier);
    }
    void portDialogIsADialogOfTheMainWindow()
    {
        QFETCH(int, modifiers);
        Tagdesk t;
        const WindowKind kind = kindOfModal(
            [&] { QTest::keyClick(t.form->windowHandle(), Qt::Key_F1, Qt::KeyboardModifiers(modifiers)); });
        QCOMPARE(kind.className, QString("TForm2"));
        verifyDialogOf(kind, t.form.get());
    }

    // Every list and tab bar that can have the focus shows it, on every page.
    void focusShowsOnListsAndTabBars()
    {
        Tagdesk t;
        t.connectOn();
        int checked = 0;
        QCOMPARE(focusNotShown(t.form.get(), t.form->Memo2, checked), QStringList());
        QVERIFY(checked >= 5);  // three lists by the logo, the identification list, the page control
    }
};

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
