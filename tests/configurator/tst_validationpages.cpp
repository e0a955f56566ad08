/*
 * Drives the configurator's main window with simulated keys and focus moves to check how its
 * numeric and code boxes filter input and correct out-of-range values. Each test builds a fresh
 * Tagtune fixture and turns on the options its boxes need. It then types through typeInto, which
 * brings the box's page forward and selects its text so the keys replace the content. Data-driven
 * tests pair a _data table of box names, keys and expected text with a runner that fetches each
 * row and compares. The later tests follow the range check on the group holding Edit42 and Edit43
 * through every way the focus can leave it, on to the bytes written into the simulated parameter
 * memory.
 */
#include "Fixture.h"
#include "Events.h"
#include "FocusWalk.h"

#include "ParaTable.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QTabWidget>

using namespace param;

namespace {

// Finds the line edit by object name anywhere under the form. A missing name stops the whole run
// through qFatal instead of failing one row, so a misspelt name in a data table halts every test.
QLineEdit *box(TForm1 &f, const QString &name)
{
    auto *edit = f.findChild<QLineEdit *>(name);
    if (!edit)
        qFatal("no box %s", qPrintable(name));
    return edit;
}

// Timed upload, client mode on, IP address not taken from DHCP; every reader option with a box on.
void enableAllBoxes(TForm1 &f)
{
    // These states are set before any typing because typeInto calls qFatal on a disabled box; a
    // test that types into option boxes without calling this may abort the run.
    f.RadioButton4->setChecked(true);
    f.CheckBox11->setChecked(true);
    f.CheckBox12->setChecked(false);
    f.RadioButton1->setChecked(true);
    for (QCheckBox *check : {f.CheckBox2, f.CheckBox4, f.CheckBox21, f.CheckBox66, f.CheckBox27})
        check->setChecked(true);
}

// Enters `box` as the Tab key does (whole text selected), then types `keys`; "\b" is Backspace.
void typeInto(QLineEdit *edit, const QString &keys)
{
    // Brings the box's page forward before the enabled check and the focus request, so a box on a
    // page that is not current can still be typed into.
    showPageOf(edit);
    if (!edit->isEnabled())
        qFatal("%s is disabled", qPrintable(edit->objectName()));
    // Tab focus plus selectAll mirror arriving by the Tab key: the first typed character replaces
    // the whole text, and an empty keys string leaves the old text in place, only selected.
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    // Each character goes in as its own key event. A backspace on the fully selected text empties
    // the box, which is how the rows named "emptied" test the empty case.
    for (const QChar c : keys) {
        if (c == u'\b')
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            typeText(edit, QString(c));
    }
}

}  // namespace

// Each slot builds its own Tagtune fixture and form, so widget state set in one test or row does
// not reach the next.
class TestValidationPages : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the box, the keys typed over its selected text and the text it must show
    // straight after typing. An empty "shown" means the box stays empty with nothing filled in.
    // Two traces: 70000 in Edit3 becomes 255 while 7000 stands, and 70000 in Edit36 goes back to
    // 10000 instead of being clamped.
    void rangeFixes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("keys");  // typed over the selected text
        QTest::addColumn<QString>("shown");
        QTest::newRow("Edit3 emptied") << "Edit3" << "\b" << "0";
        QTest::newRow("Edit3 7000") << "Edit3" << "7000" << "7000";
        QTest::newRow("Edit3 70000") << "Edit3" << "70000" << "255";
        QTest::newRow("Edit34 emptied") << "Edit34" << "\b" << "10";
        QTest::newRow("Edit41 emptied") << "Edit41" << "\b" << "10";
        QTest::newRow("Edit4 256") << "Edit4" << "256" << "255";
        QTest::newRow("Edit37 256") << "Edit37" << "256" << "255";
        QTest::newRow("Edit38 emptied") << "Edit38" << "\b" << "10";
        QTest::newRow("Edit15 emptied") << "Edit15" << "\b" << "10";
        QTest::newRow("Edit15 256") << "Edit15" << "256" << "255";
        // Rows for Edit14 and Edit25 expect an emptied box to stay empty, and Edit1 keeps 999, so
        // these boxes get no range correction.
        QTest::newRow("Edit14 has no fix") << "Edit14" << "\b" << "";
        QTest::newRow("Edit72 letters") << "Edit72" << "ab" << "10";
        QTest::newRow("Edit72 70000") << "Edit72" << "70000" << "65535";
        // 2147483648 is one past the largest signed 32-bit value and must show 0, while the
        // "largest" row below keeps 2147483647 as typed.
        QTest::newRow("Edit42 beyond 32 bits") << "Edit42" << "2147483648" << "0";
        QTest::newRow("Edit43 emptied") << "Edit43" << "\b" << "0";
        QTest::newRow("Edit43 largest") << "Edit43" << "2147483647" << "2147483647";
        QTest::newRow("Edit21 emptied") << "Edit21" << "\b" << "4001";
        // Edit21 keeps 65535 but falls back to 4001 at 65536 or when emptied, so these rows pin
        // both sides of its limit and its empty case.
        QTest::newRow("Edit21 at the limit") << "Edit21" << "65535" << "65535";
        QTest::newRow("Edit21 over") << "Edit21" << "65536" << "4001";
        QTest::newRow("Edit23 300") << "Edit23" << "300" << "255";
        QTest::newRow("Edit24 emptied") << "Edit24" << "\b" << "192";
        QTest::newRow("Edit22 256") << "Edit22" << "256" << "255";
        QTest::newRow("Edit36 emptied") << "Edit36" << "\b" << "10000";
        QTest::newRow("Edit36 over") << "Edit36" << "70000" << "10000";
        QTest::newRow("Edit39 emptied") << "Edit39" << "\b" << "4002";
        QTest::newRow("Edit39 over") << "Edit39" << "70000" << "4002";
        QTest::newRow("Edit40 emptied") << "Edit40" << "\b" << "300";
        QTest::newRow("Edit40 over") << "Edit40" << "65536" << "300";
        QTest::newRow("Edit2 emptied") << "Edit2" << "\b" << "12";
        QTest::newRow("Edit2 256") << "Edit2" << "256" << "255";
        QTest::newRow("Edit5 emptied") << "Edit5" << "\b" << "10";
        QTest::newRow("Edit5 70000") << "Edit5" << "70000" << "255";
        QTest::newRow("Edit5 65535 stands") << "Edit5" << "65535" << "65535";
        QTest::newRow("Edit25 has no fix") << "Edit25" << "\b" << "";
        QTest::newRow("Edit1 has no fix") << "Edit1" << "999" << "999";
    }
    void rangeFixes()
    {
        QFETCH(QString, name);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        Tagtune t;
        TForm1 &f = *t.form;
        enableAllBoxes(f);
        // The shared handler works on its sender only.
        if (name != "Edit22")
            f.Edit22->setText(QStringLiteral("10"));
        // The box is looked up again after typing so that the compare reads the same widget the
        // keys went to.
        typeInto(box(f, name), keys);
        QCOMPARE(box(f, name)->text(), shown);
        // Every row except Edit22's own sets Edit22 to 10 first, so this compare fails if typing
        // into another box rewrote Edit22 as well.
        if (name != "Edit22")
            QCOMPARE(f.Edit22->text(), QString("10"));
    }

    // The correction also runs when code sets the text, with no key or focus event. The unparsable
    // "x" in Edit21 becomes 4001, and 999 in Edit24 becomes 255.
    void fixRunsOnTextSetByCode()
    {
        Tagtune t;
        TForm1 &f = *t.form;
        f.Edit21->setText(QStringLiteral("x"));
        QCOMPARE(f.Edit21->text(), QString("4001"));
        f.Edit24->setText(QStringLiteral("999"));
        QCOMPARE(f.Edit24->text(), QString("255"));
    }

    // Every box with a length limit keeps characters whole: a paste from its menu is cut after
    // whole characters, however many UTF-16 units they take.
    void limitedBoxesKeepCharactersWhole()
    {
        Tagtune t(1);
        QStringList limited;
        // pasteIntoLimitedBoxes fills "limited" with the names of the boxes it finds with a length
        // limit and records its own failures. The early return keeps a second, misleading failure
        // from the list compare.
        pasteIntoLimitedBoxes(t.form.get(), limited);
        if (QTest::currentTestFailed())
            return;
        QStringList expected{"Edit16", "Edit18", "Edit35", "Edit36", "Edit37", "Edit38", "Edit39", "Edit72"};
        for (int n = 6; n <= 13; ++n)
            expected.append(QStringLiteral("Edit%1").arg(n));
        for (int n = 19; n <= 33; ++n)
            expected.append(QStringLiteral("Edit%1").arg(n));
        // Both lists are compared as plain sorted strings, so "Edit10" sorts before "Edit6". The
        // compare passes only if "limited" comes back sorted the same way.
        expected.sort();
        QCOMPARE(limited, expected);
    }

    // One key event with several characters (key compression, a compose key) offers each to the
    // box's filter; what is left meets the box's limit.
    void keyEventOfSeveralCharacters_data()
    {
        // One key event carries the whole "text", and "kept" is what survives the filter and the
        // limit. In the decimal row, 1x2中34 loses x and 中, leaving 1234, which the limit of 3 cuts
        // to 123. In the hex row z, q and 中 are dropped and a and b are upper-cased, giving A1B2,
        // which is cut to A1B.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        QTest::newRow("decimal, limit 3") << "Edit25" << QStringLiteral("1x2中34") << "123";
        QTest::newRow("hexadecimal, limit 3") << "Edit13" << QStringLiteral("a1zq中b2") << "A1B";
        QTest::newRow("key memo") << "Memo2" << QStringLiteral("a1zq中") << "A1";
    }
    void keyEventOfSeveralCharacters()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, kept);
        Tagtune t;
        auto *widget = t.form->findChild<QWidget *>(box);
        QVERIFY(widget);
        // Enables the widget and every ancestor, so the test does not depend on which options
        // would normally enable that box.
        for (QWidget *w = widget; w; w = w->parentWidget())
            w->setEnabled(true);
        auto *edit = qobject_cast<QLineEdit *>(widget);
        // Memo2 is not a QLineEdit, so the null cast selects the memo path both for clearing here
        // and for reading the result below.
        edit ? edit->clear() : t.form->Memo2->clear();
        typeAtOnce(widget, text);
        QCOMPARE(edit ? edit->text() : t.form->Memo2->toPlainText(), kept);
    }

    void decimalBoxesDropOtherKeys()
    {
        Tagtune t;
        TForm1 &f = *t.form;
        enableAllBoxes(f);
        for (QLineEdit *edit : {f.Edit18, f.Edit3, f.Edit4, f.Edit14, f.Edit15, f.Edit34, f.Edit37, f.Edit38, f.Edit41,
                                f.Edit42, f.Edit43, f.Edit1, f.Edit2, f.Edit5, f.Edit16, f.Edit19, f.Edit20, f.Edit21, f.Edit22,
                                f.Edit23, f.Edit24, f.Edit25, f.Edit26, f.Edit27, f.Edit28, f.Edit29, f.Edit30,
                                f.Edit31, f.Edit32, f.Edit33, f.Edit35, f.Edit36, f.Edit39, f.Edit40}) {
            // The mix of letters, sign, space and point must all be dropped, leaving only 12.
            // commitText then sends a committed string, which must pass the same filter: x and 中
            // are dropped and 3 is appended.
            typeInto(edit, QStringLiteral("1a- .F2"));
            QVERIFY2(edit->text() == "12", qPrintable(edit->objectName()));
            commitText(edit, QStringLiteral("x3中"));
            QVERIFY2(edit->text() == "123", qPrintable(edit->objectName()));
        }
    }

    void codeBoxFullMovesTheFocus_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("next");
        QTest::newRow("preamble") << "Edit6" << "CheckBox16";
        QTest::newRow("end code") << "Edit7" << "ComboBox4";
    }
    void codeBoxFullMovesTheFocus()
    {
        QFETCH(QString, name);
        QFETCH(QString, next);
        Tagtune t;
        TForm1 &f = *t.form;
        // Turned on before typing because typeInto aborts on a disabled box.
        for (QCheckBox *check : {f.CheckBox15, f.CheckBox17, f.CheckBox18})
            check->setChecked(true);
        QLineEdit *edit = box(f, name);
        // The dash is dropped and the letters upper-cased, giving seven characters. The focus
        // stays until the eighth character fills the box and moves it to the widget named in
        // "next".
        typeInto(edit, QStringLiteral("a1-b2c3d"));
        QCOMPARE(edit->text(), QString("A1B2C3D"));
        QCOMPARE(QApplication::focusWidget(), edit);
        typeText(edit, QStringLiteral("4"));
        QCOMPARE(edit->text(), QString("A1B2C3D4"));
        QCOMPARE(QApplication::focusWidget()->objectName(), next);
    }

    // Rows give the keys typed into Edit42 and Edit43 and the values both boxes must show once the
    // focus leaves the group. A min above max, an equal pair or an emptied max resets both to 0
    // and 2147483647, while 3 and 5 stand.
    void tagRangeExit_data()
    {
        QTest::addColumn<bool>("filter");
        QTest::addColumn<QString>("minKeys");
        QTest::addColumn<QString>("maxKeys");
        QTest::addColumn<QString>("min");
        QTest::addColumn<QString>("max");
        QTest::newRow("min above max") << true << "5" << "3" << "0" << "2147483647";
        QTest::newRow("equal") << true << "3" << "3" << "0" << "2147483647";
        QTest::newRow("a range") << true << "3" << "5" << "3" << "5";
        QTest::newRow("max emptied") << true << "3" << "\b" << "0" << "2147483647";
        QTest::newRow("filter off, defaults") << false << "" << "" << "0" << "2147483647";
    }
    void tagRangeExit()
    {
        QFETCH(bool, filter);
        QFETCH(QString, minKeys);
        QFETCH(QString, maxKeys);
        QFETCH(QString, min);
        QFETCH(QString, max);
        Tagtune t;
        TForm1 &f = *t.form;
        f.CheckBox27->setChecked(filter);
        if (filter) {
            typeInto(f.Edit42, minKeys);
            typeInto(f.Edit43, maxKeys);
        } else {
            // With the filter off nothing is typed. The focus is put on ComboBox19 inside the
            // group so that leaving still runs the check, and the defaults must show.
            showPageOf(f.ComboBox19);
            f.ComboBox19->setFocus();
        }
        QVERIFY(f.GroupBox25->isAncestorOf(QApplication::focusWidget()));
        f.CheckBox66->setFocus();  // out of the group
        // The check has already run when setFocus returns, so these compares need no turn of the
        // event loop.
        QCOMPARE(f.Edit42->text(), min);
        QCOMPARE(f.Edit43->text(), max);
    }

    // However the focus leaves "标签过滤", the check runs at once: a click on a tab (which gives the
    // page control the focus), a page turned with the focus in the group (the focus goes to the
    // window first), the group's page disabled.
    void tagRangeExitByEveryRoute_data()
    {
        QTest::addColumn<QString>("route");
        QTest::newRow("inner tab clicked") << "inner tab";
        QTest::newRow("outer tab clicked") << "outer tab";
        QTest::newRow("Ctrl+Tab") << "Ctrl+Tab";
        QTest::newRow("Ctrl+Shift+Tab") << "Ctrl+Shift+Tab";
        QTest::newRow("page turned by code") << "turned";
        QTest::newRow("group disabled") << "disabled";
        QTest::newRow("Tab") << "Tab";
    }
    void tagRangeExitByEveryRoute()
    {
        QFETCH(QString, route);
        Tagtune t;
        TForm1 &f = *t.form;
        f.CheckBox27->setChecked(true);
        // Typing 5 and then 3 leaves an inverted range with the focus in Edit43, the state every
        // route below starts from.
        typeInto(f.Edit42, QStringLiteral("5"));
        typeInto(f.Edit43, QStringLiteral("3"));
        QCOMPARE(QApplication::focusWidget(), f.Edit43);
        int exits = 0;
        // Hooked after typing, so only the exit caused by the route is counted. A route that
        // reports the exit twice fails the compare with 1.
        ui::onExit(f.GroupBox25, [&](QObject *) { ++exits; });
        if (route == "inner tab")
            QVERIFY(pickTab(f.PageControl3, 0));
        else if (route == "outer tab")
            QVERIFY(pickTab(f.PageControl1, 2));
        else if (route == "Ctrl+Tab")
            QTest::keyClick(f.Edit43, Qt::Key_Tab, Qt::ControlModifier);
        else if (route == "Ctrl+Shift+Tab")
            QTest::keyClick(f.Edit43, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        else if (route == "turned")
            f.PageControl3->setCurrentIndex(0);
        else if (route == "disabled")
            f.GroupBox25->setEnabled(false);
        else if (route == "Tab")
            QTest::keyClick(f.Edit43, Qt::Key_Tab);
        QVERIFY(!f.GroupBox25->isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(f.Edit42->text(), QString("0"));
        QCOMPARE(f.Edit43->text(), QString("2147483647"));
        QCOMPARE(exits, 1);
    }

    // The user's way to an inverted range: leaving the group by a tab, the written range is the
    // one the check put in.
    void tagRangeLeftByATabIsWrittenChecked()
    {
        Tagtune t;
        TForm1 &f = *t.form;
        t.connectOn();
        QVERIFY(pickTab(f.PageControl1, 1));
        QVERIFY(pickTab(f.PageControl3, 1));
        QTest::mouseClick(f.CheckBox27, Qt::LeftButton);
        QVERIFY(f.CheckBox27->isChecked());
        typeInto(f.Edit42, QStringLiteral("5"));
        typeInto(f.Edit43, QStringLiteral("3"));
        // The inner tab is picked while the range is inverted, so the compare below checks that
        // the bytes written later hold the corrected range, not the typed 5 and 3.
        QVERIFY(pickTab(f.PageControl3, 0));
        QTest::mouseClick(f.Button2, Qt::LeftButton);
        QTest::mouseClick(f.Button1, Qt::LeftButton);
        QVERIFY(pickTab(f.PageControl3, 1));
        QTest::mouseClick(f.BitBtn4, Qt::LeftButton);
        // Reads ParaTagRange.length bytes at ParaTagRange.address from the simulated parameter
        // memory. toHex(' ') spaces the byte pairs for the compare below.
        const auto &memory = sim::parameters();
        const QByteArray written(reinterpret_cast<const char *>(memory.data()) + ParaTagRange.address,
                                 ParaTagRange.length);
        QCOMPARE(written.toHex(' '), QByteArray("00 00 00 00 7f ff ff ff"));
    }

    // Moving from Edit42 to Edit43 and then to CheckBox27 stays inside the group and runs no
    // check. Edit42 keeps 5 although Edit43 still holds 0.
    void movingInsideTheTagFilterIsNoExit()
    {
        Tagtune t;
        TForm1 &f = *t.form;
        f.CheckBox27->setChecked(true);
        typeInto(f.Edit42, QStringLiteral("5"));
        f.Edit43->setFocus();
        f.CheckBox27->setFocus();
        QCOMPARE(f.Edit42->text(), QString("5"));
        QCOMPARE(f.Edit43->text(), QString("0"));
    }

    void readOfATagRangeBeyond32Bits()
    {
        Tagtune t;
        TForm1 &f = *t.form;
        t.connectOn(1);
        // The filter flag and the range bytes are written straight into the simulated memory.
        // GetReaderExtParams then reads them into the boxes, and for this byte pattern the boxes
        // must show 0 and 256.
        sim::parameters()[ParaTagFilter.address] = 1;
        const std::uint8_t range[] = {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00};
        std::copy(std::begin(range), std::end(range), sim::parameters().begin() + ParaTagRange.address);
        f.GetReaderExtParams();
        QCOMPARE(f.Edit42->text(), QString("0"));
        QCOMPARE(f.Edit43->text(), QString("256"));
    }
};

// QTEST_MAIN builds a main that runs every private slot. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestValidationPages)
#include "tst_validationpages.moc"
