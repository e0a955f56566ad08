/*
 * Tests the main window's frame and behaviour shared across its pages: fixed size, page order,
 * status bar, timers, memo wrapping and tab handling, log numbering, timers switched by page
 * changes, edit-box key filters and length limits, and the conversion error box. Each test builds
 * its own Tagdesk fixture, so no state carries over between tests. Helpers from the included
 * headers probe widgets and return lists or failure texts that the tests compare.
 */
#include "DeleteKeys.h"
#include "ErrorBoxLook.h"
#include "Fit.h"
#include "Fixture.h"

#include <QClipboard>
#include <QLabel>
#include <QTextBlock>
#include <QTextLayout>
#include <QScrollBar>
#include <QTimer>

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    // Equal minimum and maximum sizes make the window non-resizable; all three timers start
    // inactive.
    void frame()
    {
        Tagdesk t;
        TForm1 &f = *t.form;
        QCOMPARE(f.windowTitle(), QString("有源读写器演示软件(V1.4.2.1)"));
        QCOMPARE(f.size(), QSize(892, 603));
        QCOMPARE(f.minimumSize(), f.maximumSize());
        QCOMPARE(f.PageControl2->count(), 5);
        const QStringList captions{"识别标签", "标签操作", "离线功能", "ID 匹配功能", "I/O 操作"};
        const QStringList sheets{"TabSheet4", "TabSheet5", "TabSheet1", "TabSheet2", "TabSheet7"};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(f.PageControl2->tabText(i), captions[i]);
            QCOMPARE(f.PageControl2->widget(i)->objectName(), sheets[i]);
        }
        QCOMPARE(f.StatusBar1->panelCount(), 4);
        QCOMPARE(f.StatusBar1->panelText(0), QString("COM1:关闭"));
        for (int i = 1; i < 4; ++i)
            QCOMPARE(f.StatusBar1->panelText(i), QString());
        QVERIFY(!f.Image1->pixmap().isNull());
        QVERIFY(!f.BitBtn6->isEnabled());
        QVERIFY(f.BitBtn6->isVisible());
        QCOMPARE(f.Timer1->interval(), 1000);
        QCOMPARE(f.Timer2->interval(), 200);
        QCOMPARE(f.Timer3->interval(), 800);
        QVERIFY(!f.Timer1->isActive() && !f.Timer2->isActive() && !f.Timer3->isActive());
        QCOMPARE(f.SaveDialog1.defaultExt, QString("txt"));
        QCOMPARE(f.SaveDialog1.filter, QString("*.txt"));
        QCOMPARE(f.Clear3->text(), QString("清除"));
        QCOMPARE(f.N1->text(), QString("保存"));
        QCOMPARE(f.Clear1->text(), QString("Clear"));
        QCOMPARE(f.Clear2->text(), QString("Clear"));
    }

    // The panels that hold a page's controls fill their page.
    void panelsFillTheirPage()
    {
        Tagdesk t;
        TForm1 &f = *t.form;
        for (QFrame *panel : {f.Panel2, f.Panel6, f.Panel3}) {
            f.PageControl2->setCurrentWidget(panel->parentWidget());
            QVERIFY(panel->isVisible());
            QVERIFY2(fillsParent(panel), qPrintable(panel->objectName()));
        }
    }

    void statusBarPanels()
    {
        Tagdesk t;
        const ui::StatusBar *bar = t.form->StatusBar1;
        QCOMPARE(bar->geometry(), QRect(0, 583, 892, 20));
        // The first three panels are 80, 100 and 90 wide; the last takes the bar's 892 width minus
        // 276, giving 616.
        const QList<int> widths{80, 100, 90, 892 - 276};  // the last panel runs to the right edge
        for (int i = 0; i < 4; ++i)
            QCOMPARE(bar->findChild<QLabel *>(QStringLiteral("Panel%1").arg(i))->width(), widths[i]);
    }

    // Every memo of the window wraps long lines: no sideways scrolling.
    void memosWrap_data()
    {
        QTest::addColumn<QString>("memo");
        QTest::addColumn<int>("page");
        QTest::newRow("log") << "Memo2" << 0;
        QTest::newRow("read data") << "Memo1" << 1;
        QTest::newRow("offline records") << "Memo3" << 2;
        QTest::newRow("ID list") << "Memo4" << 3;
    }
    void memosWrap()
    {
        QFETCH(QString, memo);
        QFETCH(int, page);
        Tagdesk t;
        t.form->PageControl2->setCurrentIndex(page);
        auto *m = t.form->findChild<ui::Memo *>(memo);
        QVERIFY(m);
        QCOMPARE(m->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(m->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        // A 40-character word, a space, then 400 digits with no break: with
        // WrapAtWordBoundaryOrAnywhere the digit run must wrap anywhere, giving more than two
        // layout lines and no horizontal scroll range. processEvents lets the layout happen before
        // the checks.
        ui::MemoLines(m).add(QString(40, u'x') + u' ' + QString(400, u'9'));
        QCoreApplication::processEvents();
        QCOMPARE(m->horizontalScrollBar()->maximum(), 0);
        QVERIFY(m->document()->firstBlock().layout()->lineCount() > 2);
    }

    // Tab and Shift+Tab leave an editable memo; no memo takes a tab character.
    void tabLeavesAMemo_data()
    {
        QTest::addColumn<QString>("memo");
        QTest::addColumn<int>("page");
        QTest::newRow("log") << "Memo2" << 0;
        QTest::newRow("read data") << "Memo1" << 1;
    }
    void tabLeavesAMemo()
    {
        QFETCH(QString, memo);
        QFETCH(int, page);
        Tagdesk t;
        t.form->PageControl2->setCurrentIndex(page);
        auto *m = t.form->findChild<QPlainTextEdit *>(memo);
        QVERIFY(m);
        QVERIFY(tabLeaves(m));
    }

    void formShowSetsFilterBounds()
    {
        Tagdesk t;
        // After the window is shown, the filter bounds sit in the tags of Edit11 and Edit12, page
        // 0 is current and the log is empty.
        QCOMPARE(ui::tag(t.form->Edit11), 10000);
        QCOMPARE(ui::tag(t.form->Edit12), 20000);
        QCOMPARE(t.form->PageControl2->currentIndex(), 0);
        QVERIFY(t.form->Memo2->toPlainText().isEmpty());
    }

    // AddLog writes "<n> : <time> <message>" numbered from 0. For an empty message the line is "1
    // : ", the time and one trailing space, hence the length of 4 + time + 1. Clicking BitBtn1
    // clears the memo and resets the counter, so the next entry is numbered 0 again.
    void logNumbering()
    {
        Tagdesk t;
        t.form->AddLog("first");
        t.form->AddLog("");
        ui::MemoLines lines(t.form->Memo2);
        QCOMPARE(lines.count(), 2);
        const QString time = ui::longTimeText(QTime::currentTime());
        QVERIFY(lines.line(0).startsWith("0 : ") && lines.line(0).endsWith(" first"));
        QVERIFY(lines.line(1).startsWith("1 : ") && lines.line(1).endsWith(' '));
        QCOMPARE(lines.line(1).size(), QString("1 : ").size() + time.size() + 1);
        QTest::mouseClick(t.form->BitBtn1, Qt::LeftButton);
        t.form->AddLog("again");
        QCOMPARE(lines.count(), 1);
        QVERIFY(lines.line(0).startsWith("0 : "));
    }

    void logScrollsToTheEnd()
    {
        Tagdesk t;
        // Forty entries overflow the memo; the view must follow to the newest line.
        for (int i = 0; i < 40; ++i)
            t.form->AddLog(QString::number(i));
        QScrollBar *bar = t.form->Memo2->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), bar->maximum());
    }

    void pageChangeTimers()
    {
        Tagdesk t;
        TForm1 &f = *t.form;
        // A timer's tag records that it is wanted: leaving page 0 stops Timer2 and hides BitBtn6,
        // and returning restarts Timer2 because its tag is 1. Timer3 keeps running through all
        // page changes.
        ui::setTag(f.Timer2, 1);  // an identification run wants its poll
        f.Timer3->start();
        f.PageControl2->setCurrentIndex(1);
        QVERIFY(!f.BitBtn6->isVisible());
        QVERIFY(!f.Timer2->isActive());
        QVERIFY(f.Timer3->isActive());
        f.PageControl2->setCurrentIndex(0);
        QVERIFY(f.BitBtn6->isVisible());
        QVERIFY(f.Timer2->isActive());

        // Timer1 starts on entering page 3 only when its tag is 1, and page 4 stops it.
        f.PageControl2->setCurrentIndex(3);
        QVERIFY(!f.Timer1->isActive());  // collection off
        f.PageControl2->setCurrentIndex(2);
        ui::setTag(f.Timer1, 1);
        f.PageControl2->setCurrentIndex(3);
        QVERIFY(f.Timer1->isActive());
        f.PageControl2->setCurrentIndex(4);
        QVERIFY(!f.Timer1->isActive());
        QVERIFY(f.Timer3->isActive());
    }

    // Every box with a length limit keeps characters whole: a paste from its menu is cut after
    // whole characters, however many UTF-16 units they take.
    void limitedBoxesKeepCharactersWhole()
    {
        Tagdesk t;
        QStringList limited;
        pasteIntoLimitedBoxes(t.form.get(), limited);
        // Returns early when the helper has already failed, so the list comparison does not hide
        // the first failure.
        if (QTest::currentTestFailed())
            return;
        // Exactly these six boxes carry a length limit.
        QCOMPARE(limited, (QStringList{"Edit10", "Edit2", "Edit3", "Edit4", "Edit6", "Edit7"}));
    }

    // One key event with several characters (key compression, a compose key) offers each to the
    // box's filter; what is left meets the box's limit.
    void keyEventOfSeveralCharacters_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        QTest::newRow("digits only") << "Edit9" << QStringLiteral("1zq中") << "1";
        QTest::newRow("tag ID") << "Edit4" << QStringLiteral("1zq中") << "1";
        QTest::newRow("hexadecimal") << "Edit10" << QStringLiteral("1zq中") << "1";
        // Hexadecimal letters are upper-cased and other letters dropped: "a1zb" keeps a, 1 and b,
        // giving "A1B".
        QTest::newRow("hexadecimal, upper-cased") << "Edit10" << "a1zb" << "A1B";
        // The filter keeps 1, 2, 3 and 4, then the limit of 2 cuts that to "12".
        QTest::newRow("length, limit 2") << "Edit3" << "z1x234" << "12";
    }
    void keyEventOfSeveralCharacters()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, kept);
        Tagdesk t;
        auto *edit = t.form->findChild<QLineEdit *>(box);
        QVERIFY(edit);
        // The box and every ancestor are enabled, because some boxes stay disabled until a
        // connection and a disabled widget takes no key input.
        for (QWidget *w = edit; w; w = w->parentWidget())
            w->setEnabled(true);
        edit->clear();
        typeAtOnce(edit, text);
        QCOMPARE(edit->text(), kept);
    }

    void digitFilter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("digits") << "0123456789" << "0123456789";
        QTest::newRow("letters") << "1a2B" << "12";
        QTest::newRow("minus and blank") << "-1 2" << "12";
        QTest::newRow("full stop") << "1.5" << "15";
        // Full-width digits are not ASCII digits, so only the plain "2" stays.
        QTest::newRow("full-width digits") << "１2３" << "2";
    }
    void digitFilter()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        Tagdesk t;
        QLineEdit *edit = t.form->Edit11;  // one of the boxes with the digit filter
        edit->clear();
        typeText(edit, typed);
        QCOMPARE(edit->text(), kept);
        edit->clear();
        commitText(edit, typed);  // an input method's text passes the same filter
        QCOMPARE(edit->text(), kept);
    }

    // Ctrl+C, Ctrl+X and Ctrl+V are swallowed: the text stays "123" and the clipboard keeps "77",
    // so copying did not overwrite it. Backspace still edits.
    void digitFilterDropsClipboardKeysKeepsBackspace()
    {
        Tagdesk t;
        QLineEdit *edit = t.form->Edit11;
        QApplication::clipboard()->setText("77");
        edit->setText("123");
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
        edit->end(false);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), QString("123"));
        QCOMPARE(QApplication::clipboard()->text(), QString("77"));
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), QString("12"));
    }

    // Delete, sent as the desktop sends it, deletes in every box with a key filter (the 13 digit
    // boxes and "写数据") as in a box without one.
    void deleteInEveryFilteredBox()
    {
        Tagdesk t;
        QStringList tried;
        // tried names every box the helper reached with a key filter; the comparison pins that set
        // at fourteen boxes.
        const QStringList failures = deleteStrokeFailuresIn(t.form.get(), tried);
        QCOMPARE(tried, (QStringList{"Edit10", "Edit11", "Edit12", "Edit13", "Edit14", "Edit15", "Edit2", "Edit3",
                                     "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9"}));
        QVERIFY2(failures.isEmpty(), qPrintable(describeFailures(failures)));
    }

    // A 30,000-digit text pasted into "起始ID" ends its change with the conversion error box,
    // which stays within the screen with its OK button in sight and takes a click on it.
    void errorBoxOfAPastedLongNumberFitsTheScreen()
    {
        Tagdesk t;
        // An empty sink sends errors to the real message box rather than the fixture's capture.
        ui::setErrorSink({});  // the real box
        const QString digits(30000, u'7');
        QApplication::clipboard()->setText(digits);
        ErrorBoxSeen seen;
        // The watcher is armed before the paste, so the box is caught when it appears during the
        // change.
        seeNextErrorBox(seen);
        t.form->Edit11->selectAll();
        pasteFromMenu(t.form->Edit11);  // in place of "10000"
        QCOMPARE(t.form->Edit11->text(), digits);
        // errorBoxMisfit returns an empty string when the box showed this text, fit the screen and
        // took the click on OK.
        QCOMPARE(errorBoxMisfit(seen, QStringLiteral("'%1' is not a valid integer value.").arg(digits)), QString());
    }

    void closingMakesNoLibraryCall()
    {
        Tagdesk t;
        t.connectOn();
        // Clearing after connecting means anything journaled from here on comes from close().
        sim::clearJournal();
        t.form->close();
        QVERIFY(sim::journal().empty());
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
