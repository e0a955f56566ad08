/*
 * Tests the main configuration window through the Tagtune fixture and the simulated reader. It
 * covers the fixed frame, page names and buttons, the page set each window mode shows, the
 * numbered log and the F1 key family. It also covers the port page's MAC read on a page change,
 * the mapping from the visible page to its read and write routines, and closing with or without a
 * reader. Tests check the simulator's call journal to prove which reader calls a step makes, and
 * clear it first where setup calls would mix in. ModalWatch and shownTabs are local helpers for
 * the key and page-set tests.
 */
#include "Fit.h"
#include "Fixture.h"

#include "ParaTable.h"

#include <QLabel>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QTabBar>
#include <QTimer>

using namespace param;

using Routine = void (TForm1::*)();
Q_DECLARE_METATYPE(Routine)

namespace {

// Collects the captions of the visible tabs only, in index order, so hidden pages drop out of the
// comparison.
QStringList shownTabs(const QTabWidget *pages)
{
    QStringList out;
    for (int i = 0; i < pages->count(); ++i)
        if (pages->isTabVisible(i))
            out.append(pages->tabText(i));
    return out;
}

// Rejects any modal dialog that opens while it lives, counting them.
struct ModalWatch {
    // The timer ticks every 5 ms from whatever event loop is running, including a modal dialog's
    // own loop, so it sees dialogs opened inside a blocking key click. Each tick that finds an
    // active modal widget adds one to opened, and a QDialog found is rejected on that tick; a
    // modal that is not a QDialog stays open.
    ModalWatch()
    {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                ++opened;
                if (auto *dialog = qobject_cast<QDialog *>(modal))
                    dialog->reject();
            }
        });
        timer.start();
    }
    QTimer timer;
    int opened = 0;
};

}  // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void frame()
    {
        Tagtune t;
        TForm1 &f = *t.form;
        QCOMPARE(f.windowTitle(), QString("读写器参数配置程序（V1.4.2.1）"));
        // Fixed at 728 by 498, with equal minimum and maximum so the window cannot be resized.
        QCOMPARE(f.size(), QSize(728, 498));
        QCOMPARE(f.minimumSize(), f.maximumSize());
        QVERIFY(!(f.windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(f.Image1->size(), QSize(155, 102));
        QVERIFY(!f.Image1->pixmap().isNull());
        QCOMPARE(f.PageControl1->size(), QSize(532, 308));
        QCOMPARE(f.GroupBox2->title(), QString("通信设置"));
        QCOMPARE(f.BitBtn2->text(), QString("清除操作提示"));

        const QStringList captions{"产品参数", "读写器参数", "通信口参数", "数据格式", "射频参数", "Kaldra"};
        const QStringList sheets{"TabSheet7", "TabSheet1", "TabSheet6", "TabSheet4", "TabSheet2", "TabSheet5"};
        QCOMPARE(f.PageControl1->count(), 6);
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(f.PageControl1->tabText(i), captions[i]);
            QCOMPARE(f.PageControl1->widget(i)->objectName(), sheets[i]);
        }
        // Checks that an inner tab control sits directly on its outer page and holds exactly the
        // named sheets, with their captions, in order.
        const auto inner = [](QTabWidget *pages, QWidget *page, const QStringList &names, const QStringList &texts) {
            QCOMPARE(pages->parentWidget(), page);
            QCOMPARE(pages->count(), names.size());
            for (int i = 0; i < names.size(); ++i) {
                QCOMPARE(pages->widget(i)->objectName(), names[i]);
                QCOMPARE(pages->tabText(i), texts[i]);
            }
        };
        inner(f.PageControl3, f.TabSheet1, {"TabSheet12", "TabSheet13"}, {"基本功能", "扩展功能"});
        inner(f.PageControl2, f.TabSheet4, {"TabSheet10", "TabSheet11"}, {"主动上传", "数据格式"});
        inner(f.PageControl4, f.TabSheet2, {"TabSheet9", "TabSheet3", "TabSheet8"},
              {"基本参数", "通道一设置", "通道二设置"});
        // The data format tab starts on its second page and the RF tab on its first.
        QCOMPARE(f.PageControl2->currentIndex(), 1);
        QCOMPARE(f.PageControl4->currentIndex(), 0);

        const QList<QPair<QPushButton *, QString>> buttons{
            {f.BitBtn1, "默认参数"}, {f.BitBtn3, "查询参数"}, {f.BitBtn4, "设置参数"}, {f.Button4, "退出"}};
        for (const auto &[button, text] : buttons)
            QCOMPARE(button->text(), text);
        QVERIFY(f.BitBtn1->isEnabled() && !f.BitBtn3->isEnabled() && !f.BitBtn4->isEnabled() &&
                f.Button4->isEnabled());

        QCOMPARE(f.StatusBar1->panelCount(), 3);
        QCOMPARE(f.StatusBar1->panelText(0), QString("COM1:关闭"));
        QCOMPARE(f.StatusBar1->panelText(1), QString());
        QCOMPARE(f.StatusBar1->panelText(2), QString());
        // 728 - 139 = 589 pixels for the last panel.
        const QList<int> widths{70, 65, 728 - 139};  // the last panel runs to the right edge
        for (int i = 0; i < 3; ++i)
            QCOMPARE(f.StatusBar1->findChild<QLabel *>(QStringLiteral("Panel%1").arg(i))->width(), widths[i]);
        // The form's tag holds the window mode, 0 in the default fixture; PageControl4 carries 1.
        QCOMPARE(ui::tag(&f), 0);
        QCOMPARE(ui::tag(f.PageControl4), 1);
        QCOMPARE(ui::tag(f.ComboBox1), 0);
        QVERIFY(f.Memo2->toPlainText().isEmpty());  // the key box, cleared at show
    }

    void pageSets_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<QString>("current");
        // Mode 0 hides the product and Kaldra pages, mode 1 the Kaldra page, and mode 2 the
        // product and port pages; an unknown mode such as 7 hides none.
        QTest::newRow("0 delivered") << 0 << QStringList{"读写器参数", "通信口参数", "数据格式", "射频参数"}
                                     << "读写器参数";
        QTest::newRow("1 product") << 1 << QStringList{"产品参数", "读写器参数", "通信口参数", "数据格式", "射频参数"}
                                   << "产品参数";
        QTest::newRow("2 Kaldra") << 2 << QStringList{"读写器参数", "数据格式", "射频参数", "Kaldra"}
                                  << "读写器参数";
        QTest::newRow("other") << 7
                               << QStringList{"产品参数", "读写器参数", "通信口参数", "数据格式", "射频参数", "Kaldra"}
                               << "读写器参数";
    }
    void pageSets()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, tabs);
        QFETCH(QString, current);
        Tagtune t(mode);
        TForm1 &f = *t.form;
        QCOMPARE(shownTabs(f.PageControl1), tabs);
        QCOMPARE(f.PageControl1->tabText(f.PageControl1->currentIndex()), current);
        QCOMPARE(f.PageControl3->currentIndex(), 0);
        QCOMPARE(f.PageControl3->tabText(0), QString("基本功能"));
        // The product panel is shown only in mode 1.
        QCOMPARE(f.Panel9->isVisibleTo(f.TabSheet7), mode == 1);
        const QStringList lines = f.Memo1->toPlainText().split('\n', Qt::SkipEmptyParts);
        // Opening the window writes exactly one log line and makes no reader call.
        QCOMPARE(lines.size(), 1);
        QCOMPARE(t.messages(), QStringList{"程序正常运行 !"});
        QCOMPARE(ui::tag(&f), mode);
        QVERIFY(sim::journal().empty());
    }

    // The panels that hold a page's controls fill their page.
    void panelsFillTheirPage_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("panel");
        QTest::newRow("product") << 1 << "Panel9";
        QTest::newRow("Kaldra") << 2 << "Panel2";
    }
    void panelsFillTheirPage()
    {
        QFETCH(int, mode);
        QFETCH(QString, panel);
        Tagtune t(mode);
        TForm1 &f = *t.form;
        auto *frame = f.PageControl1->findChild<QFrame *>(panel);
        f.PageControl1->setCurrentWidget(frame->parentWidget());
        QVERIFY(frame->isVisible());
        QVERIFY(fillsParent(frame));
    }

    void radioBandIsADesignSetting()
    {
        // With a second argument of 0, the tag of this tab control reads 0, against 1 in the
        // default fixture.
        Tagtune t(0, 0);
        QCOMPARE(ui::tag(t.form->PageControl4), 0);
    }

    void logLine()
    {
        Tagtune t;
        t.form->AddLog("second");
        ui::MemoLines lines(t.form->Memo1);
        QCOMPARE(lines.count(), 2);
        const QString time = ui::longTimeText(QTime::currentTime());
        QVERIFY(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(time).hasMatch());
        // Each line is its number, three spaces, the time as hh:mm:ss, then "  :  " and the text;
        // the startup line is number 1.
        QVERIFY(lines.line(0).startsWith("1   ") && lines.line(0).endsWith("  :  程序正常运行 !"));
        // The length check rules out extra text between the number, the time and the message.
        QCOMPARE(lines.line(1).size(), QString("2   ").size() + time.size() + QString("  :  second").size());
        QVERIFY(lines.line(1).startsWith("2   ") && lines.line(1).endsWith("  :  second"));
    }

    void clearingRestartsTheNumbers()
    {
        Tagtune t;
        t.form->AddLog("a");
        t.form->AddLog("b");
        // BitBtn2 clears the log, and numbering starts again at 1.
        QTest::mouseClick(t.form->BitBtn2, Qt::LeftButton);
        QVERIFY(t.form->Memo1->toPlainText().isEmpty());
        t.form->AddLog("again");
        ui::MemoLines lines(t.form->Memo1);
        QCOMPARE(lines.count(), 1);
        QVERIFY(lines.line(0).startsWith("1   "));
        QVERIFY(lines.line(0).endsWith("  :  again"));
    }

    void logScrollsToTheEnd()
    {
        Tagtune t;
        for (int i = 0; i < 40; ++i)
            t.form->AddLog(QString::number(i));
        QScrollBar *bar = t.form->Memo1->verticalScrollBar();
        // Forty lines must overflow the memo, or the value check below would pass trivially at 0.
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), bar->maximum());
    }

    void logWrapsLongLines()
    {
        Tagtune t;
        QCOMPARE(t.form->Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        t.form->AddLog(QString(300, u'9'));
        // Lets the layout run so the scroll bar and the line count reflect the wrapped text.
        QCoreApplication::processEvents();
        QCOMPARE(t.form->Memo1->horizontalScrollBar()->maximum(), 0);
        // The 300-digit line is checked in the block before the last one; even with no spaces it
        // wraps, so its layout holds more than one line.
        QVERIFY(t.form->Memo1->document()->lastBlock().previous().layout()->lineCount() > 1);
    }

    void tabLeavesTheLog()
    {
        Tagtune t;
        QVERIFY(tabLeaves(t.form->Memo1));
    }

    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("portDialog");
        QTest::addColumn<int>("otherWindows");
        // F1 with Ctrl, Alt+Shift or Ctrl+Shift still opens the port dialog; Shift alone opens the
        // batch window, and F2 opens nothing.
        QTest::newRow("F1") << int(Qt::Key_F1) << int(Qt::NoModifier) << true << 0;
        QTest::newRow("Ctrl+Shift+F1") << int(Qt::Key_F1) << int(Qt::ControlModifier | Qt::ShiftModifier) << true << 0;
        QTest::newRow("Alt+Shift+F1") << int(Qt::Key_F1) << int(Qt::AltModifier | Qt::ShiftModifier) << true << 0;
        QTest::newRow("Ctrl+F1") << int(Qt::Key_F1) << int(Qt::ControlModifier) << true << 0;
        QTest::newRow("Shift+F1") << int(Qt::Key_F1) << int(Qt::ShiftModifier) << false << 1;  // the batch window
        QTest::newRow("F2") << int(Qt::Key_F2) << int(Qt::NoModifier) << false << 0;
    }
    void keys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, portDialog);
        QFETCH(int, otherWindows);
        Tagtune t;
        if (portDialog) {
            QString shown;
            // Accepts 5000; the dialog must still show 4001, and the simulator's TCP port becomes
            // 5000.
            answerPortDialog("5000", true, &shown);
            QTest::keyClick(t.form->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            QCOMPARE(shown, QString("4001"));
            QCOMPARE(sim::tcpPort(), 5000u);
            // a fresh dialog every time
            answerPortDialog("6000", false, &shown);
            QTest::keyClick(t.form->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            QCOMPARE(shown, QString("4001"));
            // The second dialog again shows 4001, not 5000, and cancelling it sends no SelectPort,
            // so the count stays at one.
            QCOMPARE(sim::calls("SelectPort").size(), size_t(1));
        } else {
            ModalWatch watch;
            QTest::keyClick(t.form->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            // Shift+F1 counts one modal, the batch window, which the watch rejects; F2 counts
            // none.
            QCOMPARE(watch.opened, otherWindows);
            QVERIFY(sim::calls("SelectPort").empty());
        }
    }

    void portDialogWithNoNumber()
    {
        Tagtune t;
        // The letter o makes the text no integer, so no port is selected and the error box carries
        // the conversion message.
        answerPortDialog("4o01", true);
        QTest::keyClick(t.form->windowHandle(), Qt::Key_F1);
        QVERIFY(sim::calls("SelectPort").empty());
        QCOMPARE(t.errors.texts, QStringList{"'4o01' is not a valid integer value."});
    }

    void portPageWithoutConnectionReadsNothing()
    {
        Tagtune t;
        pickTab(t.form->PageControl1, 2);
        QCOMPARE(t.form->PageControl1->currentIndex(), 2);
        QVERIFY(sim::journal().empty());
        // Without a connection the MAC boxes keep their FF start text.
        QCOMPARE(t.form->Edit8->text(), QString("FF"));
    }

    void portPageReadsTheMac()
    {
        Tagtune t;
        t.connectOn(1);
        const std::uint8_t mac[6]{0x0A, 0x00, 0xFF, 0x12, 0xC3, 0x7E};
        std::copy(std::begin(mac), std::end(mac), sim::parameters().begin() + ParaMac.address);
        // Cleared after connecting so that only the page change's calls are counted.
        sim::clearJournal();
        const int lines = t.messages().size();
        pickTab(t.form->PageControl1, 2);
        const auto reads = sim::calls("GetParameter");
        QCOMPARE(reads.size(), size_t(1));
        // One read of 6 bytes from address 172, where the MAC was seeded, on the open reader
        // handle.
        QCOMPARE(reads[0].args, (std::vector<std::int64_t>{t.form->readerHandle, 172, 6}));
        const QStringList boxes{t.form->Edit8->text(),  t.form->Edit9->text(),  t.form->Edit10->text(),
                                t.form->Edit11->text(), t.form->Edit12->text(), t.form->Edit13->text()};
        // Each byte shows as two uppercase hex digits, with leading zeros kept.
        QCOMPARE(boxes, (QStringList{"0A", "00", "FF", "12", "C3", "7E"}));
        // The read writes no log line.
        QCOMPARE(t.messages().size(), lines);

        // Other pages read nothing.
        sim::clearJournal();
        pickTab(t.form->PageControl1, 3);
        QVERIFY(sim::journal().empty());
    }

    void failedMacReadChangesNothing()
    {
        Tagtune t;
        t.connectOn(1);
        sim::failParameter(ParaMac.address);
        const QStringList before = t.messages();
        pickTab(t.form->PageControl1, 2);
        QCOMPARE(sim::calls("GetParameter").size(), size_t(1));
        // A failed read leaves the boxes at FF and adds no log line.
        QCOMPARE(t.form->Edit8->text(), QString("FF"));
        QCOMPARE(t.form->Edit13->text(), QString("FF"));
        QCOMPARE(t.messages(), before);
    }

    void setButtonFollowsQueryButtonOnPageChange()
    {
        Tagtune t;
        TForm1 &f = *t.form;
        // The set button is forced into the wrong state each time. A page change then copies the
        // query button's state: off without a connection and on with one.
        f.BitBtn4->setEnabled(true);
        pickTab(f.PageControl1, 3);
        QVERIFY(!f.BitBtn4->isEnabled());
        t.connectOn(1);
        f.BitBtn4->setEnabled(false);
        pickTab(f.PageControl1, 4);
        QVERIFY(f.BitBtn4->isEnabled());
    }

    void dispatch_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("inner");
        QTest::addColumn<Routine>("read");
        QTest::addColumn<Routine>("write");
        QTest::addColumn<bool>("pause");
        QTest::newRow("product") << 0 << -1 << &TForm1::GetProductParams << &TForm1::SetProductParams << false;
        QTest::newRow("basic") << 1 << 0 << &TForm1::GetReaderBasicParams << &TForm1::SetReaderBasicParams << false;
        QTest::newRow("extended") << 1 << 1 << &TForm1::GetReaderExtParams << &TForm1::SetReaderExtParams << false;
        QTest::newRow("ports") << 2 << -1 << &TForm1::GetCommParams << &TForm1::SetCommParams << true;
        QTest::newRow("upload") << 3 << 0 << &TForm1::GetDataFormatParams << &TForm1::SetDataFormatParams << false;
        QTest::newRow("format") << 3 << 1 << &TForm1::GetDataFormatParams << &TForm1::SetDataFormatParams << false;
        QTest::newRow("rf basic") << 4 << 0 << &TForm1::GetRfBasicParams << &TForm1::SetRfBasicParams << false;
        QTest::newRow("channel 1") << 4 << 1 << &TForm1::GetChannel1Params << &TForm1::SetChannel1Params << false;
        QTest::newRow("channel 2") << 4 << 2 << &TForm1::GetChannel2Params << &TForm1::SetChannel2Params << false;
        QTest::newRow("Kaldra") << 5 << -1 << &TForm1::GetLocateParams << &TForm1::SetLocateParams << false;
    }
    void dispatch()
    {
        QFETCH(int, page);
        QFETCH(int, inner);
        QFETCH(Routine, read);
        QFETCH(Routine, write);
        QFETCH(bool, pause);
        Tagtune t(7);  // every tab shown
        TForm1 &f = *t.form;
        f.PageControl1->setCurrentIndex(page);
        if (page == 1)
            f.PageControl3->setCurrentIndex(inner);
        if (page == 3)
            f.PageControl2->setCurrentIndex(inner);
        if (page == 4)
            f.PageControl4->setCurrentIndex(inner);
        // visibleGroup picks the row by the outer page and, on pages 1, 3 and 4, by the inner
        // page. Both data format sub-pages share one routine pair, and only the port page pauses
        // after a write.
        const TForm1::GroupRow *group = f.visibleGroup();
        QVERIFY(group);
        // Member pointers are compared directly, so the row must name these exact routines.
        QVERIFY(group->read == read);
        QVERIFY(group->write == write);
        QCOMPARE(group->pauseAfterWrite, pause);
    }

    void setPausesAfterThePortPageOnly()
    {
        Tagtune t;
        t.connectOn(1);
        QList<unsigned> pauses;
        // The hook records each requested pause in milliseconds.
        setPauseHook([&](unsigned ms) { pauses.append(ms); });
        pickTab(t.form->PageControl1, 3);
        QTest::mouseClick(t.form->BitBtn4, Qt::LeftButton);
        QVERIFY(pauses.isEmpty());
        pickTab(t.form->PageControl1, 2);
        QTest::mouseClick(t.form->BitBtn4, Qt::LeftButton);
        // Only a set on the port page pauses, for 1000 ms; the query after it adds no pause.
        QCOMPARE(pauses, QList<unsigned>{1000});
        QTest::mouseClick(t.form->BitBtn3, Qt::LeftButton);
        QCOMPARE(pauses, QList<unsigned>{1000});
        // Cleared before pauses goes out of scope, since the hook's lambda holds a reference to
        // it.
        setPauseHook({});
    }

    void defaultsSendNothing()
    {
        Tagtune t(7);
        t.connectOn(1);
        sim::clearJournal();
        for (int page = 0; page < 6; ++page) {
            t.form->PageControl1->setCurrentIndex(page);
            // Cleared before each click so that one page's calls are not charged to the next.
            sim::clearJournal();
            QTest::mouseClick(t.form->BitBtn1, Qt::LeftButton);
            QVERIFY2(sim::journal().empty(), qPrintable(QString::number(page)));
        }
    }

    void queryRestoresTheCursors()
    {
        Tagtune t;
        t.connectOn(1);
        QTest::mouseClick(t.form->BitBtn3, Qt::LeftButton);
        for (QWidget *w : {(QWidget *)t.form->BitBtn3, (QWidget *)t.form->BitBtn4, (QWidget *)t.form->Button4})
            QVERIFY2(!w->testAttribute(Qt::WA_SetCursor), qPrintable(w->objectName()));
    }

    void exitClosesTheConnection()
    {
        Tagtune t;
        t.connectOn(4);
        sim::clearJournal();
        const int lines = t.messages().size();
        QTest::mouseClick(t.form->Button4, Qt::LeftButton);
        QVERIFY(!t.form->isVisible());
        // Exit sends SetBaudRate then CloseReader and nothing else, closes the handle and logs
        // nothing.
        QCOMPARE(Tagtune::callNames(), (QStringList{"SetBaudRate", "CloseReader"}));
        QCOMPARE(sim::calls("SetBaudRate").at(0).args.at(1), 2);
        QVERIFY(!sim::isOpen(t.form->readerHandle));
        QCOMPARE(t.messages().size(), lines);
    }

    void closingWithoutAConnectionCallsNothing()
    {
        Tagtune t;
        t.form->close();
        QVERIFY(!t.form->isVisible());
        // Without a connection, closing makes no reader call.
        QVERIFY(sim::journal().empty());
    }

    void closingWithTheReaderGone()
    {
        Tagtune t;
        t.connectOn(2);
        sim::failCall("SetBaudRate");
        sim::failCall("CloseReader");
        t.form->close();
        QVERIFY(!t.form->isVisible());
        QVERIFY(t.errors.texts.isEmpty());
        // Both calls fail, yet the window closes without an error box, and CloseReader is still
        // tried once after SetBaudRate fails.
        QCOMPARE(sim::calls("CloseReader").size(), size_t(1));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
