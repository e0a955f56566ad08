#include "Fixture.h"
#include "FocusWalk.h"
#include "Unit3.h"

#include <QAbstractItemView>

class TestFocus : public QObject {
    Q_OBJECT
private slots:
    // The window modes show different page sets: the product page, the port page, the positioning page.
    void tabWalksEveryPage_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("mode 0") << 0;
        QTest::newRow("mode 1") << 1;
        QTest::newRow("mode 2") << 2;
    }
    void tabWalksEveryPage()
    {
        QFETCH(int, mode);
        Tagtune t(mode);
        walkEveryPage(t.form.get());
    }

    void tabStopsOnTheCheckedRadioButton_data() { tabWalksEveryPage_data(); }
    void tabStopsOnTheCheckedRadioButton()
    {
        QFETCH(int, mode);
        Tagtune t(mode);
        ::tabStopsOnTheCheckedRadioButton(t.form.get());
    }

    // The trigger pair on "基本功能" with "触发关" checked.
    void tabIntoTheTriggerPair()
    {
        Tagtune t;
        QVERIFY(showPage(t.form->PageControl3, 0));
        QVERIFY(t.form->RadioButton2->isChecked());
        QVERIFY(focusOn(t.form->PageControl3->tabBar()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(controlName(QApplication::focusWidget()), QString("RadioButton2"));
    }

    void tabSelectsEveryBox_data() { tabWalksEveryPage_data(); }
    void tabSelectsEveryBox()
    {
        QFETCH(int, mode);
        Tagtune t(mode);
        ::tabSelectsEveryBox(t.form.get());
    }

    // The port dialog opens with its number selected: the typed number replaces it.
    void portDialogTakesTheTypedNumber()
    {
        Tagtune t;
        typeIntoPortDialog("5000");
        QTest::keyClick(t.form->windowHandle(), Qt::Key_F1);
        QCOMPARE(sim::tcpPort(), 5000u);
    }

    void listsDropDownEightRows_data() { tabWalksEveryPage_data(); }
    void listsDropDownEightRows()
    {
        QFETCH(int, mode);
        Tagtune t(mode);
        ::listsDropDownEightRows(t.form.get());
    }

    // The batch window has no default button: none has the default look while the memo has the
    // focus; a focused button has it and takes Enter.
    void batchWindowHasNoDefaultButton()
    {
        Tagtune t;
        bool checked = false;
        const auto inside = [&](TForm3 &w) {
            const QList<QPushButton *> buttons{w.BitBtn1, w.BitBtn2, w.BitBtn3, w.BitBtn4, w.BitBtn5};
            const auto defaults = [&] {
                QStringList names;
                for (QPushButton *b : buttons)
                    if (b->isDefault())
                        names.append(b->objectName());
                return names;
            };
            QTRY_COMPARE(QApplication::focusWidget(), w.Memo1);
            QCOMPARE(defaults(), QStringList());
            QTest::keyClick(w.Memo1, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), w.BitBtn1);
            QTest::keyClick(w.BitBtn1, Qt::Key_Tab);
            QTest::keyClick(w.BitBtn2, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), w.BitBtn3);
            QCOMPARE(defaults(), QStringList{"BitBtn3"});
            QTest::keyClick(w.BitBtn3, Qt::Key_Return);  // the export, refused without a reader
            QCOMPARE(w.StatusBar1->panelText(0), QString("读写器未连接!"));
            QVERIFY(focusOn(w.Memo1));
            QCOMPARE(defaults(), QStringList());
            checked = true;
        };
        onNextModal<TForm3>([&](TForm3 &w) {
            inside(w);
            QTest::mouseClick(w.BitBtn5, Qt::LeftButton);
        });
        QTest::keyClick(t.form->windowHandle(), Qt::Key_F1, Qt::ShiftModifier);
        QVERIFY(checked);
    }

    // The page's boxes (of the mode pair the checked "定位读卡"), the connection group and the
    // defaults button below the logo, the log and the buttons beside it (the batch buttons wait
    // for a connection).
    void tabOnTheLocatePage()
    {
        Tagtune t(2);
        t.form->PageControl1->setCurrentIndex(5);
        QVERIFY(focusOn(t.form->PageControl1->tabBar()));
        QCOMPARE(controlNames(tabWalk()),
                 QStringList({"PageControl1", "RadioButton9", "ComboBox13", "ComboBox18", "ComboBox1", "ComboBox2",
                              "ComboBox7", "Button1", "BitBtn2", "Memo1", "BitBtn1", "Button4"}));
    }

    void pageOrdersHold_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("TCP/IP") << "TabSheet6"
                                << QStringList{"Edit21", "Edit22", "Edit23", "Edit24", "Edit25", "Edit26", "Edit27",
                                               "Edit28", "Edit29", "Edit30", "Edit31", "Edit32", "Edit33",
                                               "CheckBox11", "Edit16", "Edit19", "Edit20", "Edit35", "Edit36",
                                               "CheckBox12", "Edit8", "Edit9", "Edit10", "Edit11", "Edit12",
                                               "Edit13", "Edit39", "Edit40", "ComboBox12", "CheckBox6",
                                               "ComboBox9", "Edit1", "Edit2", "ComboBox27", "ComboBox11"};
        QTest::newRow("upload") << "TabSheet10"
                                << QStringList{"RadioButton3", "RadioButton4", "Edit5", "CheckBox5", "CheckBox7",
                                               "CheckBox8", "CheckBox9", "CheckBox10", "CheckBox13", "CheckBox23",
                                               "CheckBox24"};
        QTest::newRow("data format") << "TabSheet11"
                                     << QStringList{"RadioButton5", "RadioButton10", "CheckBox15", "Edit6",
                                                    "CheckBox16", "CheckBox17", "CheckBox18", "Edit7", "ComboBox4",
                                                    "ComboBox10"};
    }
    void pageOrdersHold()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, order);
        Tagtune t(1);
        auto *sheet = t.form->findChild<QWidget *>(page);
        auto *pages = qobject_cast<QTabWidget *>(sheet->parentWidget()->parentWidget());
        QVERIFY(showPage(pages, pages->indexOf(sheet)));
        for (QWidget *w : sheet->findChildren<QWidget *>())
            w->setEnabled(true);  // every box, whatever its check box says
        QVERIFY(focusOn(pages->tabBar()));
        QStringList walked = controlNames(tabWalk());
        walked.removeIf([&](const QString &name) { return !order.contains(name); });
        // Tab reaches one radio button of a group.
        for (const QString &name : order)
            if (!walked.contains(name))
                QVERIFY2(t.form->findChild<QRadioButton *>(name), qPrintable(name));
        order.removeIf([&](const QString &name) { return !walked.contains(name); });
        QCOMPARE(walked, order);
    }

    void arrowsWalkTheUploadModesRound()
    {
        Tagtune t(1);
        QVERIFY(showPage(t.form->PageControl2, 0));
        t.form->RadioButton3->setChecked(true);
        QVERIFY(focusOn(t.form->RadioButton3));
        for (QRadioButton *mode : {t.form->RadioButton4, t.form->RadioButton3, t.form->RadioButton4}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QCOMPARE(QApplication::focusWidget(), mode);
            QVERIFY(mode->isChecked());
        }
    }

    // A click on a connection button that the click disables: the window takes the focus. Enter
    // and Space press nothing (the log stays), the window stays open, and Tab goes to the first
    // control, the tabs.
    void clickedButtonDisabledGivesTheFocusToTheWindow_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("connected");
        QTest::newRow("联机") << "Button1" << false;
        QTest::newRow("断开连接") << "Button2" << true;
        QTest::newRow("更新数据") << "Button3" << true;
    }
    void clickedButtonDisabledGivesTheFocusToTheWindow()
    {
        QFETCH(QString, button);
        QFETCH(bool, connected);
        Tagtune t;
        if (connected)
            t.connectOn();
        auto *clicked = t.form->findChild<QPushButton *>(button);
        QTest::mouseClick(clicked, Qt::LeftButton);
        QVERIFY(!clicked->isEnabled());
        QCOMPARE(QApplication::focusWidget(), nullptr);
        const QStringList log = t.messages();
        QWindow *const window = t.form->windowHandle();
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Enter}) {
            QTest::keyClick(window, key);
            QVERIFY(t.form->isVisible());
            QCOMPARE(t.messages(), log);
        }
        QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), t.form->PageControl1->tabBar());
    }

    // A click on a tab gives its page control the focus, from wherever it was; the next Down turns
    // the page instead of changing a list of the new page unseen.
    void clickOnATabFocusesTheTabs_data()
    {
        QTest::addColumn<QString>("from");
        QTest::newRow("a list on the page") << "ComboBox5";
        QTest::newRow("a box on another page") << "Edit14";
        QTest::newRow("the log") << "Memo1";
        QTest::newRow("the outer tabs") << "PageControl1";
    }
    void clickOnATabFocusesTheTabs()
    {
        QFETCH(QString, from);
        Tagtune t;
        t.connectOn();
        TForm1 &f = *t.form;
        auto *control = f.findChild<QWidget *>(from);
        if (auto *pages = qobject_cast<QTabWidget *>(control))
            control = pages->tabBar();
        showPageOf(control);
        QVERIFY(focusOn(control));
        QVERIFY(pickTab(f.PageControl1, 4));
        QCOMPARE(QApplication::focusWidget(), f.PageControl1->tabBar());
        QVERIFY(pickTab(f.PageControl4, 1));
        QCOMPARE(QApplication::focusWidget(), f.PageControl4->tabBar());
        QComboBox *const first = f.PageControl4->widget(1)->findChild<QComboBox *>();
        const int item = first->currentIndex();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(f.PageControl4->currentIndex(), 2);
        QCOMPARE(first->currentIndex(), item);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(f.PageControl4->currentIndex(), 1);
        QCOMPARE(f.PageControl1->currentIndex(), 4);
        QCOMPARE(QApplication::focusWidget(), f.PageControl4->tabBar());
    }

    // The batch window: its memo disabled, the window takes the focus; Tab then starts at the memo.
    void batchWindowTakesTheFocusOfADisabledMemo()
    {
        Tagtune t;
        bool checked = false;
        onNextModal<TForm3>([&](TForm3 &w) {
            const auto inside = [&] {
                QTRY_COMPARE(QApplication::focusWidget(), w.Memo1);
                w.Memo1->setEnabled(false);
                QCOMPARE(QApplication::focusWidget(), nullptr);
                w.Memo1->setEnabled(true);
                QTest::keyClick(w.windowHandle(), Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget(), w.Memo1);
                checked = true;
            };
            inside();
            QTest::mouseClick(w.BitBtn5, Qt::LeftButton);
        });
        QTest::keyClick(t.form->windowHandle(), Qt::Key_F1, Qt::ShiftModifier);
        QVERIFY(checked);
    }

    void wheelTurnsAListOnlyWithTheFocus()
    {
        Tagtune t(1);
        QVERIFY(showPage(t.form->PageControl1, 0));
        for (QComboBox *list : {t.form->ComboBox1, t.form->ComboBox7, t.form->ComboBox14}) {  // ComboBox7 takes typed text
            list->setCurrentIndex(0);
            QVERIFY((list->focusPolicy() & Qt::WheelFocus) != Qt::WheelFocus);  // the wheel gives no focus
            QVERIFY(focusOn(t.form->BitBtn1));
            turnWheel(list);
            QCOMPARE(list->currentIndex(), 0);
            QVERIFY(focusOn(list));
            turnWheel(list);
            QCOMPARE(list->currentIndex(), 1);
        }
    }
};

QTEST_MAIN(TestFocus)
#include "tst_focus.moc"
