#include "Fixture.h"
#include "FocusWalk.h"
#include "Unit2.h"

#include <QSignalSpy>
#include <QTableView>

class TestFocus : public QObject {
    Q_OBJECT
private slots:
    void tabWalksEveryPage()
    {
        Tagdesk t;
        walkEveryPage(t.form.get());
    }

    // The page's boxes, then the connection group below the logo, then the buttons and the log.
    void tabOnTheMemoryPage()
    {
        Tagdesk t;
        t.form->PageControl2->setCurrentIndex(1);
        QVERIFY(focusOn(t.form->PageControl2->tabBar()));
        QCOMPARE(controlNames(tabWalk()),
                 QStringList({"PageControl2", "CheckBox1", "Edit4", "Edit2", "Edit3", "RadioButton3", "Edit10",
                              "Memo1", "BitBtn5", "Edit6", "Edit5", "Edit7", "ComboBox1", "ComboBox2", "ComboBox12",
                              "Button1", "BitBtn8", "BitBtn1", "Memo2"}));
    }

    void tabStopsOnTheCheckedRadioButton()
    {
        Tagdesk t;
        ::tabStopsOnTheCheckedRadioButton(t.form.get());
    }

    void tabSelectsEveryBox()
    {
        Tagdesk t;
        ::tabSelectsEveryBox(t.form.get());
    }

    // The port dialog opens with its number selected: the typed number replaces it.
    void portDialogTakesTheTypedNumber()
    {
        Tagdesk t;
        typeIntoPortDialog("5000");
        QTest::keyClick(t.form->windowHandle(), Qt::Key_F1);
        QCOMPARE(sim::tcpPort(), 5000u);
    }

    void listsDropDownEightRows()
    {
        Tagdesk t;
        ::listsDropDownEightRows(t.form.get());
    }

    // A focused button takes the default look from "开始", and the focus shows on "开始" itself;
    // the empty identification table shows the focus too.
    void focusShows()
    {
        Tagdesk t;
        t.connectOn();
        QPushButton *start = t.form->BitBtn6;
        QPushButton *exit = t.form->BitBtn8;
        QVERIFY(focusOn(t.form->Edit9));
        QVERIFY(start->isDefault() && !exit->isDefault());
        const QImage defaultLook = start->grab().toImage();

        QVERIFY(focusOn(exit));
        QVERIFY(exit->isDefault() && !start->isDefault());
        QVERIFY(start->grab().toImage() != defaultLook);
        QTest::keyClick(exit, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), start);
        QVERIFY(start->isDefault() && !exit->isDefault());
        QVERIFY(start->grab().toImage() != defaultLook);
        QVERIFY(focusOn(t.form->Edit9));
        QCOMPARE(start->grab().toImage(), defaultLook);

        QTableView *table = t.form->ListView1;
        QCOMPARE(table->model()->rowCount(), 0);
        const QImage unfocused = table->grab().toImage();
        QVERIFY(focusOn(table));
        QVERIFY(table->grab().toImage() != unfocused);
    }

    // The port dialog's "确定" is the default while the box has the focus; Tab passes the default
    // look on with the focus.
    void portDialogFocusShows()
    {
        TForm2 dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(QApplication::focusWidget(), dialog.Edit1);
        QVERIFY(dialog.BitBtn1->isDefault() && !dialog.BitBtn2->isDefault());
        const QImage defaultLook = dialog.BitBtn1->grab().toImage();
        QTest::keyClick(dialog.Edit1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), dialog.BitBtn1);
        QVERIFY(dialog.BitBtn1->grab().toImage() != defaultLook);
        QTest::keyClick(dialog.BitBtn1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), dialog.BitBtn2);
        QVERIFY(dialog.BitBtn2->isDefault() && !dialog.BitBtn1->isDefault());
        QSignalSpy rejected(&dialog, &QDialog::rejected);
        QTest::keyClick(dialog.BitBtn2, Qt::Key_Return);
        QCOMPARE(rejected.count(), 1);
    }

    void arrowsWalkTheModesRound_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("modes");
        const QStringList down{"RadioButton5", "RadioButton4", "RadioButton6", "RadioButton3"};
        const QStringList up{"RadioButton6", "RadioButton4", "RadioButton5", "RadioButton3"};
        QTest::newRow("Down") << int(Qt::Key_Down) << down;
        QTest::newRow("Right") << int(Qt::Key_Right) << down;
        QTest::newRow("Up") << int(Qt::Key_Up) << up;
        QTest::newRow("Left") << int(Qt::Key_Left) << up;
    }
    void arrowsWalkTheModesRound()
    {
        QFETCH(int, key);
        QFETCH(QStringList, modes);
        Tagdesk t;
        t.form->PageControl2->setCurrentIndex(1);
        QVERIFY(focusOn(t.form->RadioButton3));
        for (const QString &mode : modes) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
            QCOMPARE(QApplication::focusWidget()->objectName(), mode);
            QVERIFY(static_cast<QRadioButton *>(QApplication::focusWidget())->isChecked());
        }
    }

    // The pan-tilt head's directions on the I/O page: a radio group in two columns.
    void arrowsWalkARadioGroupRound()
    {
        Tagdesk t;
        t.form->PageControl2->setCurrentIndex(4);
        ui::RadioGroup *group = t.form->RadioGroup3;
        group->setItemIndex(0);
        QVERIFY(focusOn(group->button(0)));
        for (int i : {1, 2, 3, 0}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QCOMPARE(QApplication::focusWidget(), group->button(i));
            QCOMPARE(group->itemIndex(), i);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(group->itemIndex(), 3);
    }

    // A click on a connection button that the click disables: the window takes the focus. Space
    // presses nothing, Enter on page 0 presses "开始" where it can be pressed, the window stays
    // open, and Tab goes to the first control, the tabs.
    void clickedButtonDisabledGivesTheFocusToTheWindow_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("connected");
        QTest::newRow("联机") << "Button1" << false;
        QTest::newRow("断联") << "Button2" << true;
        QTest::newRow("复位读写器") << "Button3" << true;
    }
    void clickedButtonDisabledGivesTheFocusToTheWindow()
    {
        QFETCH(QString, button);
        QFETCH(bool, connected);
        Tagdesk t;
        if (connected)
            t.connectOn();
        auto *clicked = t.form->findChild<QPushButton *>(button);
        QTest::mouseClick(clicked, Qt::LeftButton);
        QVERIFY(!clicked->isEnabled());
        QCOMPARE(QApplication::focusWidget(), nullptr);
        QVERIFY(t.form->BitBtn6->isDefault() && !t.form->BitBtn8->isDefault());
        QWindow *const window = t.form->windowHandle();
        QTest::keyClick(window, Qt::Key_Space);
        QVERIFY(t.form->isVisible());
        QCOMPARE(t.form->BitBtn6->text(), QString("开始"));
        QTest::keyClick(window, Qt::Key_Return);
        QVERIFY(t.form->isVisible());
        QCOMPARE(t.form->BitBtn6->text(), QString(connected ? "开始" : "停止"));
        QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), t.form->PageControl2->tabBar());
    }

    // "开始" is shown only on page 0: focused there by a click, it gives the focus up when another
    // tab is clicked, and Enter and Space then press no button: no run starts, no reader call.
    void startButtonHiddenWithAnotherPage()
    {
        Tagdesk t;
        t.connectOn();
        QTest::mouseClick(t.form->BitBtn6, Qt::LeftButton);
        QTest::mouseClick(t.form->BitBtn6, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), t.form->BitBtn6);
        QCOMPARE(t.form->BitBtn6->text(), QString("开始"));
        QVERIFY(pickTab(t.form->PageControl2, 1));
        QVERIFY(!t.form->BitBtn6->isVisible());
        QCOMPARE(QApplication::focusWidget(), t.form->PageControl2->tabBar());
        const QStringList log = t.messages();
        sim::clearJournal();
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Enter})
            QTest::keyClick(t.form->windowHandle(), key);
        QVERIFY(t.form->isVisible());
        QCOMPARE(t.form->BitBtn6->text(), QString("开始"));
        QCOMPARE(t.callNames(), QStringList());
        QCOMPARE(t.messages(), log);
        QCOMPARE(t.form->PageControl2->currentIndex(), 1);
    }

    // A click on a tab gives the page control the focus, on the tab clicked, from wherever it was;
    // the arrow keys then turn its pages.
    void clickOnATabFocusesTheTabs()
    {
        Tagdesk t;
        t.connectOn();
        QTabWidget *pages = t.form->PageControl2;
        for (QWidget *from : QList<QWidget *>{t.form->BitBtn6, t.form->Memo2, t.form->ComboBox1}) {
            QVERIFY(pickTab(pages, 0));
            QVERIFY(focusOn(from));
            QVERIFY(pickTab(pages, 2));
            QCOMPARE(QApplication::focusWidget(), pages->tabBar());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QCOMPARE(pages->currentIndex(), 3);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
            QCOMPARE(pages->currentIndex(), 1);
            QCOMPARE(QApplication::focusWidget(), pages->tabBar());
        }
    }

    // The port dialog: its box disabled, the dialog takes the focus and Enter presses "确定".
    void portDialogTakesTheFocusOfADisabledBox()
    {
        TForm2 dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(QApplication::focusWidget(), dialog.Edit1);
        dialog.Edit1->setEnabled(false);
        QCOMPARE(QApplication::focusWidget(), nullptr);
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
        QCOMPARE(accepted.count(), 1);
    }

    void wheelTurnsAListOnlyWithTheFocus_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("page");
        QTest::newRow("port list") << "ComboBox1" << 0;
        QTest::newRow("baud rate list") << "ComboBox12" << 0;
        QTest::newRow("page 0 list") << "ComboBox3" << 0;
    }
    void wheelTurnsAListOnlyWithTheFocus()
    {
        QFETCH(QString, list);
        QFETCH(int, page);
        Tagdesk t;
        t.form->PageControl2->setCurrentIndex(page);
        auto *box = t.form->findChild<QComboBox *>(list);
        box->setCurrentIndex(0);
        // The window system gives the focus to a widget that takes it from the wheel before the
        // wheel reaches it; an event sent here does not, so that part is checked on the policy.
        QVERIFY((box->focusPolicy() & Qt::WheelFocus) != Qt::WheelFocus);
        QVERIFY(focusOn(t.form->BitBtn1));
        turnWheel(box);
        QCOMPARE(box->currentIndex(), 0);
        QVERIFY(focusOn(box));
        turnWheel(box);
        QCOMPARE(box->currentIndex(), 1);
    }
};

QTEST_MAIN(TestFocus)
#include "tst_focus.moc"
