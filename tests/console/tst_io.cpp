/*
 * Exercises the I/O page of the main window against the simulated reader library: each test builds
 * a fixture window, drives radio groups, buttons and edit boxes with simulated mouse and key
 * events, then checks the calls recorded in the simulator's journal and the window's widgets.
 * IoPage connects, switches to the fifth page and clears the journal, so the calls a test inspects
 * come from its own clicks. It also records the log size at that point, so tests can assert that a
 * successful action adds no log line. Each data-driven slot takes its rows from the matching
 * `_data` function.
 */
#include "Fixture.h"
#include "RadioGroup.h"

#include <QRadioButton>

namespace {

// A connected window showing the I/O page.
struct IoPage : Tagdesk {
    // Clearing the journal after connectOn and the page switch keeps any calls made while
    // connecting out of the test's counts.
    IoPage()
    {
        connectOn();
        form->PageControl2->setCurrentIndex(4);
        // Baseline for messages().size(); a test that ends equal to it shows its actions logged
        // nothing.
        logged = messages().size();
        sim::clearJournal();
    }
    void click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Selecting by clicking the item's button runs the group's own click handling, as a user's
    // pick would.
    void pick(ui::RadioGroup *group, int item) { click(group->button(item)); }
    // Returns the arguments of the most recent journaled call to the named function, or an empty
    // vector when there was none, so a comparison fails cleanly instead of indexing an empty list.
    std::vector<std::int64_t> args(const char *function) const
    {
        const auto calls = sim::calls(function);
        return calls.empty() ? std::vector<std::int64_t>{} : calls.back().args;
    }
    qsizetype logged = 0;
};

}  // namespace

class TestIo : public QObject {
    Q_OBJECT
private slots:
    // Besides captions and layout, checks that the four reader buttons are disabled until a
    // connection and enabled after it, while the stop button stays disabled in both states; it
    // only becomes usable once a pan-tilt run starts.
    void design()
    {
        Tagdesk t;
        TForm1 &f = *t.form;
        QCOMPARE(f.Panel3->parentWidget(), f.TabSheet7);
        QCOMPARE(f.GroupBox6->parentWidget(), f.Panel3);
        QCOMPARE(f.GroupBox4->parentWidget(), f.Panel3);
        QCOMPARE(f.GroupBox7->parentWidget(), f.Panel3);
        QCOMPARE(f.GroupBox6->title(), QString("继电器 "));
        QCOMPARE(f.GroupBox4->title(), QString("云台操作"));
        QCOMPARE(f.GroupBox7->title(), QString("LED控制"));
        QCOMPARE(f.RadioGroup1->title(), QString("继电器 1"));
        QCOMPARE(f.RadioGroup2->title(), QString("继电器 2"));
        for (ui::RadioGroup *g : {f.RadioGroup1, f.RadioGroup2}) {
            QCOMPARE(g->parentWidget(), f.GroupBox6);
            QCOMPARE(g->items(), (QStringList{"闭合", "断开"}));
            QCOMPARE(g->itemIndex(), 0);
            QCOMPARE(g->columns(), 1);
        }
        QCOMPARE(f.RadioGroup3->parentWidget(), f.GroupBox4);
        QCOMPARE(f.RadioGroup3->title(), QString("方向"));
        QCOMPARE(f.RadioGroup3->items(), (QStringList{"上", "下", "左", "右"}));
        QCOMPARE(f.RadioGroup3->columns(), 2);
        QCOMPARE(f.RadioGroup3->itemIndex(), 0);
        QCOMPARE(f.BitBtn7->text(), QString("查询"));
        QCOMPARE(f.BitBtn9->text(), QString("设置"));
        QCOMPARE(f.Button5->text(), QString("开始"));
        QCOMPARE(f.Button6->text(), QString("停止"));
        QCOMPARE(f.BitBtn2->text(), QString("设置"));
        QCOMPARE(f.Label26->text(), QString("标签ID"));
        QCOMPARE(f.Label27->text(), QString("时间(秒)"));
        QCOMPARE(f.Label28->text(), QString("间隔(100毫秒)"));
        QCOMPARE(f.Edit13->text(), QString("0"));
        QCOMPARE(f.Edit14->text(), QString("5"));
        QCOMPARE(f.Edit15->text(), QString("1"));
        for (QLineEdit *e : {f.Edit13, f.Edit14, f.Edit15})
            QCOMPARE(ui::textLimit(e), 0);  // no limit

        const QList<QWidget *> needReader{f.BitBtn7, f.BitBtn9, f.Button5, f.BitBtn2};
        for (QWidget *w : needReader)
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(!f.Button6->isEnabled());
        t.connectOn();
        for (QWidget *w : needReader)
            QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(!f.Button6->isEnabled());
    }

    // Bit 0 stands for relay 1 and bit 1 for relay 2, set when that relay is closed (item 0). For
    // example, relay 1 closed and relay 2 open gives 0b01 = 1; both closed gives 3.
    void setRelays_data()
    {
        QTest::addColumn<int>("relay1");  // item index: 0 closed, 1 open
        QTest::addColumn<int>("relay2");
        QTest::addColumn<int>("bits");
        QTest::newRow("both open") << 1 << 1 << 0;
        QTest::newRow("both closed") << 0 << 0 << 3;
        QTest::newRow("relay 1 closed") << 0 << 1 << 1;
        QTest::newRow("relay 2 closed") << 1 << 0 << 2;
    }
    void setRelays()
    {
        QFETCH(int, relay1);
        QFETCH(int, relay2);
        QFETCH(int, bits);
        IoPage t;
        t.pick(t.form->RadioGroup1, relay1);
        t.pick(t.form->RadioGroup2, relay2);
        // Picking only changes the selection; the set button sends it.
        QVERIFY(sim::calls("SetRelayState").empty());  // a pick sends nothing
        t.click(t.form->BitBtn9);
        // The expected arguments are the reader handle, 3 in every row, and the bit mask.
        QCOMPARE(t.args("SetRelayState"), (std::vector<std::int64_t>{t.form->readerHandle, 3, bits}));
        // The simulator must also hold the mask, not only have recorded the call.
        QCOMPARE(sim::relayBits(), bits);
        QCOMPARE(t.messages().size(), t.logged);
    }

    // The inverse mapping: a set bit puts its relay on item 0, a clear bit on item 1. Only the two
    // low bits count, so 0xFC (bits 2 to 7 set, bits 0 and 1 clear) leaves both relays open.
    void queryRelays_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("relay1");
        QTest::addColumn<int>("relay2");
        QTest::newRow("2") << 2 << 1 << 0;
        QTest::newRow("1") << 1 << 0 << 1;
        QTest::newRow("0") << 0 << 1 << 1;
        QTest::newRow("3") << 3 << 0 << 0;
        QTest::newRow("upper bits ignored") << 0xFC << 1 << 1;
    }
    void queryRelays()
    {
        QFETCH(int, bits);
        QFETCH(int, relay1);
        QFETCH(int, relay2);
        IoPage t;
        // Starting from the opposite selection shows each expected index was written by the query
        // rather than left over.
        t.pick(t.form->RadioGroup1, 1 - relay1);  // the opposite of what the query brings
        t.pick(t.form->RadioGroup2, 1 - relay2);
        sim::setRelayBits(std::uint8_t(bits));
        t.click(t.form->BitBtn7);
        QCOMPARE(t.form->RadioGroup1->itemIndex(), relay1);
        QCOMPARE(t.form->RadioGroup2->itemIndex(), relay2);
        // Checks the radio button itself, not only the group's stored index, so the displayed
        // state matches.
        QCOMPARE(t.form->RadioGroup1->button(relay1)->isChecked(), true);
        QCOMPARE(t.messages().size(), t.logged);
    }

    void failedQueryChangesNothing()
    {
        IoPage t;
        t.pick(t.form->RadioGroup2, 1);
        sim::setRelayBits(1);
        // The simulator makes the next GetRelayState report failure; the selections picked above
        // must stay as they were and no log line may be added.
        sim::failCall("GetRelayState");
        t.click(t.form->BitBtn7);
        QCOMPARE(t.form->RadioGroup1->itemIndex(), 0);
        QCOMPARE(t.form->RadioGroup2->itemIndex(), 1);
        QCOMPARE(t.messages().size(), t.logged);
    }

    // The direction code sent is the item index plus one: item 0 gives 1, item 3 gives 4.
    void panTilt_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("direction");
        QTest::newRow("上") << 0 << 1;
        QTest::newRow("下") << 1 << 2;
        QTest::newRow("左") << 2 << 3;
        QTest::newRow("右") << 3 << 4;
    }
    void panTilt()
    {
        QFETCH(int, item);
        QFETCH(int, direction);
        IoPage t;
        t.pick(t.form->RadioGroup3, item);
        t.click(t.form->Button5);
        // Starting swaps the enabled states: start disabled, stop enabled.
        QVERIFY(!t.form->Button5->isEnabled() && t.form->Button6->isEnabled());
        QCOMPARE(t.args("SetPtzControl"), (std::vector<std::int64_t>{t.form->readerHandle, 1, direction}));
        // Changing direction while running sends nothing, so the journal still holds one
        // SetPtzControl call.
        t.pick(t.form->RadioGroup3, (item + 1) % 4);  // takes effect only with the next start
        QCOMPARE(sim::calls("SetPtzControl").size(), size_t(1));
        t.click(t.form->Button6);
        QVERIFY(t.form->Button5->isEnabled() && !t.form->Button6->isEnabled());
        // Stop sends action 0 with direction 0, and the simulator's stored action returns to 0.
        QCOMPARE(t.args("SetPtzControl"), (std::vector<std::int64_t>{t.form->readerHandle, 0, 0}));
        QCOMPARE(sim::ptz().action, 0u);
        QCOMPARE(t.messages().size(), t.logged);
    }

    void connectionEndStopsNothing_data()
    {
        QTest::addColumn<bool>("reset");
        QTest::newRow("disconnect") << false;
        QTest::newRow("reset") << true;
    }
    // Ending the connection by either button disables start and stop without sending a stop call;
    // reconnecting enables only start, so the running state is not restored.
    void connectionEndStopsNothing()
    {
        QFETCH(bool, reset);
        IoPage t;
        t.pick(t.form->RadioGroup3, 3);
        t.click(t.form->Button5);
        if (reset)
            t.form->Button3Click();
        else
            t.form->Button2Click();
        QVERIFY(!t.form->Button5->isEnabled() && !t.form->Button6->isEnabled());
        QCOMPARE(sim::calls("SetPtzControl").size(), size_t(1));  // no stop sent
        t.connectOn();
        QVERIFY(t.form->Button5->isEnabled() && !t.form->Button6->isEnabled());
    }

    // idBytes is the tag ID as four big-endian bytes: 1000 becomes 00 00 03 E8, and "-2" becomes
    // its two's complement FF FF FF FE. Seconds and interval travel as plain call arguments.
    void led_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QByteArray>("idBytes");
        QTest::newRow("design values") << "0" << "5" << "1" << QByteArray::fromHex("00000000");
        QTest::newRow("seconds and interval apart") << "1000" << "10" << "3" << QByteArray::fromHex("000003E8");
        QTest::newRow("largest ID") << "2147483647" << "0" << "0" << QByteArray::fromHex("7FFFFFFF");
        QTest::newRow("pasted minus") << "-2" << "5" << "1" << QByteArray::fromHex("FFFFFFFE");
    }
    void led()
    {
        QFETCH(QString, id);
        QFETCH(QString, seconds);
        QFETCH(QString, interval);
        QFETCH(QByteArray, idBytes);
        IoPage t;
        t.form->Edit13->setText(id);
        t.form->Edit14->setText(seconds);
        t.form->Edit15->setText(interval);
        t.click(t.form->BitBtn2);
        const auto calls = sim::calls("SetTagLed");
        QCOMPARE(calls.size(), size_t(1));
        // The expected seconds and interval come from ui::StrToInt on the same texts, so this test
        // follows that conversion.
        QCOMPARE(calls[0].args, (std::vector<std::int64_t>{t.form->readerHandle, ui::StrToInt(seconds),
                                                            ui::StrToInt(interval)}));
        // The ID travels in the call's data buffer, compared byte for byte.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(calls[0].data.data()), int(calls[0].data.size())),
                 idBytes);
        QCOMPARE(t.messages().size(), t.logged);
    }

    // Pasted text that is no number: the first box converted (Edit13, Edit15, Edit14) names it.
    void ledBadInput_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QString>("error");
        QTest::newRow("letters in the ID") << "12a" << "5" << "1" << "'12a' is not a valid integer value.";
        // 2147483648 is one past the largest signed 32-bit value, so it is rejected rather than
        // wrapped.
        QTest::newRow("ID beyond 32 bits") << "2147483648" << "5" << "1"
                                           << "'2147483648' is not a valid integer value.";
        QTest::newRow("empty seconds") << "0" << "" << "1" << "'' is not a valid integer value.";
        QTest::newRow("interval before seconds") << "0" << "x" << "y" << "'y' is not a valid integer value.";
        QTest::newRow("ID first") << "a" << "b" << "c" << "'a' is not a valid integer value.";
    }
    void ledBadInput()
    {
        QFETCH(QString, id);
        QFETCH(QString, seconds);
        QFETCH(QString, interval);
        QFETCH(QString, error);
        IoPage t;
        t.form->Edit13->setText(id);
        t.form->Edit14->setText(seconds);
        t.form->Edit15->setText(interval);
        t.click(t.form->BitBtn2);
        // Exactly one error text is raised, and the LED call is never made.
        QCOMPARE(t.errors.texts, QStringList{error});
        QVERIFY(sim::calls("SetTagLed").empty());
    }

    // No connection is needed: the boxes filter keys even while disabled for reader use. Typing
    // "1a -2.3" keeps only 1, 2 and 3, giving "123", and Backspace then leaves "12".
    void ledBoxesTakeDigitsOnly()
    {
        Tagdesk t;
        t.form->PageControl2->setCurrentIndex(4);
        for (QLineEdit *edit : {t.form->Edit13, t.form->Edit14, t.form->Edit15}) {
            edit->clear();
            QTest::keyClicks(edit, "1a -2.3");
            QTest::keyClick(edit, Qt::Key_Backspace);
            QCOMPARE(edit->text(), QString("12"));
        }
    }
};

QTEST_MAIN(TestIo)
#include "tst_io.moc"
