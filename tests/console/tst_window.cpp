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

    // Each save and open command shows the toolkit's own file dialog.
    void fileDialogsAreTheToolkitsOwn_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("button");
        QTest::newRow("offline records save") << 2 << "BitBtn31";
        QTest::newRow("ID list import") << 3 << "BitBtn34";
        QTest::newRow("ID list save") << 3 << "BitBtn35";
    }
    void fileDialogsAreTheToolkitsOwn()
    {
        QFETCH(int, page);
        QFETCH(QString, button);
        Tagdesk t;
        CurrentDirectoryKept kept;
        t.form->PageControl2->setCurrentIndex(page);
        auto *command = t.form->findChild<QPushButton *>(button);
        QVERIFY(command && command->isVisible() && command->isEnabled());
        QVERIFY(opensTheToolkitsFileDialog([&] { QTest::mouseClick(command, Qt::LeftButton); }));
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
