/*
 * Drives the extended-functions page of the connected window against the simulated reader and
 * checks the widgets, the parameter calls and the log. Ext connects, shows the page, records
 * pauses and runs a write or a read with one step made to fail; GroupRun carries the calls as
 * address/length entries and the log lines. In full, a write goes SetOLEnable, 84/2 for the
 * interval, 64/1 for the mode, 48 for the key, then 142, 110, 120/8 and 129; a read takes 87 in
 * place of SetOLEnable and skips the key. sim::parameters() is the reader memory that both
 * directions share.
 */
#include "Fixture.h"

#include "PageState.h"

#include "Lists.h"
#include "ParaTable.h"

#include <QClipboard>
#include <QSignalBlocker>

using namespace param;

namespace {

// The summary lines that a whole write or read ends with, on success and on failure.
const QString SetOk = "设置读写器参数成功 !";
const QString SetFailed = "设置读写器参数失败 !";
const QString QueryOk = "查询读写器参数成功 !";
const QString QueryFailed = "查询读写器参数失败 !";

// 32 hex digits, the most the key memo takes in mode 3, going out as 16 bytes.
const QString Key = "00112233445566778899AABBCCDDEEFF";

// A connected window on the extended functions page; the pauses are recorded, not slept.
struct Ext {
    Ext()
    {
        t.connectOn(1);
        // Index 1 of PageControl3 is the tab sheet this file tests.
        f.PageControl3->setCurrentIndex(1);
        setPauseHook([this](unsigned ms) { pauses.append(ms); });
    }
    // The hook captures this, so it is cleared before the fixture goes away.
    ~Ext() { setPauseHook({}); }
    // Runs the write with the parameter at `failing` failing, and SetOLEnable when `offlineFails`.
    GroupRun set(int failing = -1, bool offlineFails = false)
    {
        // Only the pauses of this write are kept.
        pauses.clear();
        return runGroupRoutine([this] { return t.messages(); },
                               [&] {
                                   // SetOLEnable has no parameter address to pass as `failing`, so
                                   // its failure is armed by name inside the run.
                                   if (offlineFails)
                                       sim::failCall("SetOLEnable");
                                   ui::guarded([&] { f.SetReaderExtParams(); });
                               },
                               failing);
    }
    GroupRun get(int failing = -1) { return t.run(&TForm1::GetReaderExtParams, failing); }
    void getWith(int address, std::uint8_t byte)
    {
        // Seeds one byte of reader memory so that the next read finds it.
        sim::parameters()[address] = byte;
        get();
    }
    std::vector<std::uint8_t> keySent() const
    {
        // Returns the data of the first SetParameter call aimed at the key address, or empty when
        // the key was not sent.
        const auto calls = sim::calls("SetParameter");
        for (const sim::Call &c : calls)
            if (c.args.at(1) == ParaKey.address)
                return c.data;
        return {};
    }
    Tagtune t;
    TForm1 &f = *t.form;
    QList<unsigned> pauses;
};

}  // namespace

class TestReaderExt : public QObject {
    Q_OBJECT
private slots:
    void startStates()
    {
        Tagtune t;
        TForm1 &f = *t.form;
        // Each group box must carry its title and lie wholly inside the tab sheet.
        const QList<QPair<QGroupBox *, QString>> groups{{f.GroupBox18, "离线功能"},
                                                        {f.GroupBox19, "读写器属性"},
                                                        {f.GroupBox25, "标签过滤"},
                                                        {f.GroupBox26, "读写器安装属性"}};
        for (const auto &[box, title] : groups) {
            QCOMPARE(box->title(), title);
            QVERIFY(QRect(QPoint(), f.TabSheet13->size()).contains(box->geometry()));
        }
        QCOMPARE(f.CheckBox66->text(), QString("使能离线功能"));
        QCOMPARE(f.Label33->text(), QString("保存记录间隔"));
        // The interval starts at 65535, its largest value, with room for five digits.
        QCOMPARE(f.Edit72->text(), QString("65535"));
        QCOMPARE(ui::textLimit(f.Edit72), 5);
        QCOMPARE(f.Label102->text(), QString("秒"));
        QCOMPARE(f.Label49->text(), QString("加密模式"));
        QCOMPARE(f.ComboBox15->count(), 4);
        const QStringList modes{"无加密模式", "厂家加密模式", "分享加密模式", "客户尊享模式"};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(f.ComboBox15->itemText(i), modes[i]);
        QCOMPARE(f.ComboBox15->currentIndex(), 0);
        QCOMPARE(f.CheckBox26->text(), QString("静态存储"));
        QCOMPARE(f.Label43->text(), QString("密钥"));
        QVERIFY(f.Memo2->toPlainText().isEmpty());
        QCOMPARE(f.Memo2->maxLength(), 32);
        QCOMPARE(f.Label82->text(), QString("标签抑制因子"));
        QCOMPARE(f.ComboBox19->count(), 11);
        for (int i = 0; i <= 10; ++i)
            QCOMPARE(f.ComboBox19->itemText(i), QString::number(i));
        // The suppression factor offers 0 to 10 and starts on 1.
        QCOMPARE(f.ComboBox19->currentIndex(), 1);
        QCOMPARE(f.CheckBox27->text(), QString("标签值区间"));
        QCOMPARE(f.Label87->text(), QString("最小"));
        QCOMPARE(f.Label88->text(), QString("最大"));
        QCOMPARE(f.Edit42->text(), QString("0"));
        QCOMPARE(f.Edit43->text(), QString("0"));
        QCOMPARE(f.RadioButton11->text(), QString("门外侧位置"));
        QCOMPARE(f.RadioButton12->text(), QString("门内侧位置"));
        QVERIFY(f.RadioButton11->isChecked() && !f.RadioButton12->isChecked());
        QVERIFY(!f.CheckBox66->isChecked() && !f.CheckBox26->isChecked() && !f.CheckBox27->isChecked());
        // Controls that depend on a checkbox or on the mode start disabled; the checkboxes, lists
        // and radio buttons that switch them start enabled.
        for (QWidget *w : std::initializer_list<QWidget *>{f.Label33, f.Edit72, f.Label102, f.CheckBox26, f.Label43,
                                                           f.Memo2, f.Label87, f.Label88, f.Edit42, f.Edit43})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        for (QWidget *w : std::initializer_list<QWidget *>{f.CheckBox66, f.ComboBox15, f.ComboBox19, f.CheckBox27,
                                                           f.RadioButton11, f.RadioButton12})
            QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
    }

    // One row per step: its failure lines and the calls made.
    void failures_data()
    {
        QTest::addColumn<int>("failing");
        QTest::addColumn<bool>("offlineFails");
        QTest::addColumn<QString>("writeLine");
        QTest::addColumn<QString>("readLine");
        QTest::addColumn<QString>("readCalls");
        // A read visits these addresses whatever fails, except as the 110 row shows.
        const QString all = "87/1 84/2 64/1 142/1 110/1 120/8 129/1";
        QTest::newRow("none") << -1 << false << "" << "" << all;
        QTest::newRow("offline") << 87 << true << "设置离线功能使能参数失败 !" << "查询离线功能使能参数失败 !" << all;
        QTest::newRow("84") << 84 << false << "设置离线功能保存记录时间间隔参数失败 !"
                            << "查询离线功能保存记录时间间隔参数失败 !" << all;
        QTest::newRow("64") << 64 << false << "设置ID加密模式参数失败 !" << "查询ID加密模式参数失败 !" << all;
        // The key is written but never read back, so its row has no read failure line.
        QTest::newRow("48") << 48 << false << "设置密钥参数失败 !" << "" << all;
        QTest::newRow("142") << 142 << false << "设置标签抑制因子参数失败 !" << "查询标签抑制因子参数失败 !" << all;
        // A failed read of 110 skips the read of 120.
        QTest::newRow("110") << 110 << false << "设置标签过滤标志参数失败 !" << "查询标签过滤标志参数失败 !"
                             << "87/1 84/2 64/1 142/1 110/1 129/1";
        QTest::newRow("120") << 120 << false << "设置标签最小和最大值失败 !" << "查询标签最小和最大值参数失败 !" << all;
        QTest::newRow("129") << 129 << false << "设置读写器安装属性参数失败 !" << "查询读写器安装属性参数失败 !"
                             << all;
    }
    void failures()
    {
        QFETCH(int, failing);
        QFETCH(bool, offlineFails);
        QFETCH(QString, writeLine);
        QFETCH(QString, readLine);
        QFETCH(QString, readCalls);
        Ext e;
        // Every option is set so that each write step runs: offline on, mode 3 with a full key,
        // and the range on.
        e.f.CheckBox66->setChecked(true);
        e.f.Edit72->setText("600");
        pick(e.f.ComboBox15, 3);
        e.f.Memo2->setPlainText(Key);
        e.f.CheckBox27->setChecked(true);
        e.f.Edit42->setText("1000");
        e.f.Edit43->setText("20000");
        const GroupRun set = e.set(failing, offlineFails);
        verifyFailureRow(set, writeLine, !writeLine.isEmpty(), SetOk, SetFailed,
                         "SetOLEnable 84/2 64/1 48/16 142/1 110/1 120/8 129/1");
        // The pause and 84 come also after a failed switch.
        QCOMPARE(e.pauses, QList<unsigned>{500});
        // The switch goes out as 1 because the offline box is checked.
        QCOMPARE(sim::calls("SetOLEnable").at(0).args.at(1), 1);
        // No log line may show even the first four key digits.
        for (const QString &line : e.t.messages())
            QVERIFY(!line.contains(Key.left(4)));

        // The page is captured before the read so that the read-back can be compared with it.
        const QStringList before = pageState(e.f.TabSheet13);
        const GroupRun get = e.get(failing);
        verifyFailureRow(get, readLine, !readLine.isEmpty(), QueryOk, QueryFailed, readCalls);
        // A failed read leaves its boxes untouched, so these still hold the text typed before the
        // write.
        if (failing == 110 || failing == 120) {
            QCOMPARE(e.f.Edit42->text(), QString("1000"));
            QCOMPARE(e.f.Edit43->text(), QString("20000"));
        }
        if (failing == 84)
            QCOMPARE(e.f.Edit72->text(), QString("600"));
        QCOMPARE(pageState(e.f.TabSheet13), before);  // what was written comes back
    }

    void offlineOff()
    {
        Ext e;
        e.f.Edit72->setText("x");  // not converted with the offline function off
        const GroupRun set = e.set();
        // With offline off and mode 0 without static storage, neither 84 nor the key goes out, and
        // with the range off 110 is written as 0 and 120 is skipped.
        QCOMPARE(set.calls, "SetOLEnable 64/1 142/1 110/1 129/1");
        QCOMPARE(set.log, QStringList{SetOk});
        QCOMPARE(sim::calls("SetOLEnable").at(0).args.at(1), 0);
        QVERIFY(e.pauses.isEmpty());
        QCOMPARE(sim::parameters()[110], 0);
    }

    void offlineInterval_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("high");
        QTest::addColumn<int>("low");
        QTest::newRow("-5") << "-5" << 0 << 251;
        QTest::newRow("65535") << "65535" << 255 << 255;
        // The interval goes out high byte at 84 and low byte at 85: 300 is 1 * 256 + 44.
        QTest::newRow("300") << "300" << 1 << 44;
    }
    void offlineInterval()
    {
        QFETCH(QString, text);
        QFETCH(int, high);
        QFETCH(int, low);
        Ext e;
        e.f.CheckBox66->setChecked(true);
        e.f.Edit72->setText(text);
        e.set();
        QCOMPARE(int(sim::parameters()[84]), high);
        QCOMPARE(int(sim::parameters()[85]), low);
    }

    void badIntervalEndsTheWrite()
    {
        Ext e;
        e.f.CheckBox66->setChecked(true);
        {
            // Blocking signals keeps the box's range fix from replacing the cleared text, so the
            // write meets an empty interval.
            const QSignalBlocker pastTheRangeFix(e.f.Edit72);
            e.f.Edit72->clear();
        }
        const GroupRun set = e.set();
        // The failed conversion stops the write after SetOLEnable, before the pause and before any
        // summary line.
        QCOMPARE(set.calls, "SetOLEnable");
        QVERIFY(set.log.isEmpty());
        QVERIFY(e.pauses.isEmpty());
        QCOMPARE(e.t.errors.texts, QStringList{"'' is not a valid integer value."});
    }

    // The mode byte decides whether the key goes out, and what the key box gives.
    void key_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("staticStorage");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("modeByte");
        QTest::addColumn<QString>("calls");
        QTest::addColumn<QString>("key");
        QTest::newRow("none") << 0 << false << "A1B2" << 0 << "64/1" << "";
        // Static storage adds 128 to the mode byte and makes mode 0 send the key as well.
        QTest::newRow("none, static") << 0 << true << "A1B2" << 128 << "64/1 48/2" << "A1B2";
        // The key goes out for mode 1 even though its box is disabled there.
        QTest::newRow("maker's: box disabled") << 1 << false << "A1B2" << 1 << "64/1 48/2" << "A1B2";
        QTest::newRow("shared, static") << 2 << true << "0102" << 130 << "64/1 48/2" << "0102";
        QTest::newRow("five digits") << 3 << false << "A1B2C" << 3 << "64/1 48/2" << "A1B2";
        // Fewer than two digits make no byte, so no key call is made.
        QTest::newRow("one digit") << 3 << false << "A" << 3 << "64/1" << "";
        QTest::newRow("empty") << 3 << false << "" << 3 << "64/1" << "";
        // The line break is dropped and the six digits go out as three bytes.
        QTest::newRow("two lines") << 3 << false << "A1B\n2C3" << 3 << "64/1 48/3" << "A1B2C3";
        // With no item selected, the mode byte is 255 and the key is still sent.
        QTest::newRow("no mode") << -1 << false << "A1B2" << 255 << "64/1 48/2" << "A1B2";
        // A pasted no-break space is no digit: its character code goes in as the digit rule has it.
        QTest::newRow("no-break space") << 3 << false << QStringLiteral("1\u00A0A1") << 3 << "64/1 48/2" << "79A1";
    }
    void key()
    {
        QFETCH(int, mode);
        QFETCH(bool, staticStorage);
        QFETCH(QString, text);
        QFETCH(int, modeByte);
        QFETCH(QString, calls);
        QFETCH(QString, key);
        Ext e;
        ui::selectItem(e.f.ComboBox15, mode);
        e.f.CheckBox26->setChecked(staticStorage);
        e.f.Memo2->setPlainText(text);
        const GroupRun set = e.set();
        // Only the mode and key part varies; offline is off and the range unchecked, so 84 and 120
        // never appear.
        QCOMPARE(set.calls, "SetOLEnable " + calls + " 142/1 110/1 129/1");
        QCOMPARE(set.log, QStringList{SetOk});
        QCOMPARE(int(sim::parameters()[64]), modeByte);
        QCOMPARE(hexText(e.keySent()), key);
    }

    void modePicks()
    {
        Ext e;
        const QString digits = QString(32, u'E');
        pick(e.f.ComboBox15, 3);
        // Picking mode 3 enables the key controls, sets the 32-digit limit and moves the focus to
        // the memo.
        QVERIFY(e.f.Label43->isEnabled() && e.f.CheckBox26->isEnabled() && e.f.Memo2->isEnabled());
        QCOMPARE(e.f.Memo2->maxLength(), 32);
        QCOMPARE(QApplication::focusWidget(), e.f.Memo2);
        // The thirty-third digit is refused at the limit.
        typeText(e.f.Memo2, digits + "E");
        QCOMPARE(e.f.Memo2->toPlainText(), digits);
        e.f.CheckBox26->setChecked(true);

        // A lower limit keeps the longer text, which still goes out as 16 bytes.
        e.f.ComboBox19->setFocus();
        pick(e.f.ComboBox15, 2);
        QCOMPARE(e.f.Memo2->maxLength(), 16);
        QCOMPARE(QApplication::focusWidget(), e.f.Memo2);
        QCOMPARE(e.f.Memo2->toPlainText(), digits);
        QVERIFY(e.f.CheckBox26->isChecked());
        e.set();
        // The 32 digits still in the memo make 16 bytes of 0xEE, the most the key holds.
        QCOMPARE(e.keySent(), std::vector<std::uint8_t>(16, 0xEE));

        e.f.ComboBox19->setFocus();
        pick(e.f.ComboBox15, 1);
        QVERIFY(!e.f.Label43->isEnabled() && !e.f.CheckBox26->isEnabled() && !e.f.Memo2->isEnabled());
        // Mode 1 disables the key controls and leaves the focus on the list, keeping the text and
        // the static flag.
        QCOMPARE(QApplication::focusWidget(), e.f.ComboBox19);
        QCOMPARE(e.f.Memo2->toPlainText(), digits);
        QVERIFY(e.f.CheckBox26->isChecked());
        pick(e.f.ComboBox15, 0);
        QVERIFY(!e.f.Memo2->isEnabled());
    }

    // The key takes the digits its mode allows, typed, pasted or committed, and sends them.
    void keyTakesTheDigitsOfItsMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        const QString digits = "12345678901234567890";
        // Typed lower-case digits come out upper case and stop at the mode's limit: 16 for mode 2,
        // 32 for mode 3.
        QTest::newRow("mode 2, typed") << 2 << "type" << QString(20, u'e') << QString(16, u'E');
        QTest::newRow("mode 3, typed") << 3 << "type" << QString(40, u'a') << QString(32, u'A');
        // Pasted and committed text are cut to the same limit.
        QTest::newRow("mode 2, pasted") << 2 << "paste" << digits << digits.left(16);
        QTest::newRow("mode 2, committed") << 2 << "commit" << digits << digits.left(16);
        QTest::newRow("mode 3, committed") << 3 << "commit" << QString(40, u'c') << QString(32, u'C');
    }
    void keyTakesTheDigitsOfItsMode()
    {
        QFETCH(int, mode);
        QFETCH(QString, how);
        QFETCH(QString, text);
        QFETCH(QString, key);
        Ext e;
        pick(e.f.ComboBox15, mode);
        e.f.Memo2->clear();
        if (how == "type") {
            typeText(e.f.Memo2, text);
        } else if (how == "commit") {
            commitText(e.f.Memo2, text);
        } else {
            // The paste goes through the system clipboard, so the memo receives it as a paste
            // rather than as keystrokes.
            QApplication::clipboard()->setText(text);
            e.f.Memo2->paste();
        }
        QCOMPARE(e.f.Memo2->toPlainText(), key);
        e.set();
        QCOMPARE(hexText(e.keySent()), key);
    }

    void readMode()
    {
        Ext e;
        e.f.ComboBox19->setFocus();
        // 131 is mode 3 with bit 7 for static storage; reading it moves the focus to the memo.
        e.getWith(64, 131);
        QCOMPARE(e.f.ComboBox15->currentIndex(), 3);
        QVERIFY(e.f.CheckBox26->isChecked());
        QVERIFY(e.f.Label43->isEnabled() && e.f.CheckBox26->isEnabled() && e.f.Memo2->isEnabled());
        QCOMPARE(e.f.Memo2->maxLength(), 32);
        QCOMPARE(QApplication::focusWidget(), e.f.Memo2);

        e.getWith(64, 2);
        QCOMPARE(e.f.Memo2->maxLength(), 16);
        QVERIFY(!e.f.CheckBox26->isChecked());

        // No such mode: no item, the key controls as they were; a write sends 255 and the key.
        e.f.Memo2->setPlainText("ABCD");
        e.getWith(64, 127);
        QCOMPARE(e.f.ComboBox15->currentIndex(), -1);
        QVERIFY(e.f.Memo2->isEnabled() && e.f.CheckBox26->isEnabled());
        QCOMPARE(e.f.Memo2->maxLength(), 16);
        QVERIFY(!e.f.CheckBox26->isChecked());
        e.set();
        QCOMPARE(sim::parameters()[64], 255);
        QCOMPARE(hexText(e.keySent()), QString("ABCD"));

        e.getWith(64, 1);
        QVERIFY(!e.f.Memo2->isEnabled() && !e.f.Label43->isEnabled());
        // Mode 1 disables the memo but keeps its text.
        QCOMPARE(e.f.Memo2->toPlainText(), QString("ABCD"));
    }

    void suppression()
    {
        Ext e;
        e.getWith(142, 10);
        QCOMPARE(e.f.ComboBox19->currentText(), QString("10"));
        e.getWith(142, 11);
        // 11 is beyond the list, which leaves no item selected; a write then sends 255.
        QCOMPARE(e.f.ComboBox19->currentIndex(), -1);
        e.set();
        QCOMPARE(sim::parameters()[142], 255);
    }

    void tagRange()
    {
        Ext e;
        e.f.CheckBox27->setChecked(true);
        QVERIFY(e.f.Edit42->isEnabled() && e.f.Edit43->isEnabled() && e.f.Label87->isEnabled() &&
                e.f.Label88->isEnabled());
        e.f.Edit42->setText("1000");
        e.f.Edit43->setText("20000");
        QCOMPARE(e.set().calls, "SetOLEnable 64/1 142/1 110/1 120/8 129/1");
        const auto &mem = sim::parameters();
        QCOMPARE(mem[110], 1);
        // The bounds go out high byte first: 1000 is 3, 232 and 20000 is 78, 32.
        QCOMPARE(std::vector<std::uint8_t>(mem.begin() + 120, mem.begin() + 128),
                 (std::vector<std::uint8_t>{0, 0, 3, 232, 0, 0, 78, 32}));

        // Off: 110 = 0 and no 120; a read of 110 = 0 still fills the disabled boxes.
        e.f.CheckBox27->setChecked(false);
        QVERIFY(!e.f.Edit42->isEnabled() && !e.f.Label88->isEnabled());
        QCOMPARE(e.set().calls, "SetOLEnable 64/1 142/1 110/1 129/1");
        QCOMPARE(mem[110], 0);
        // Four bytes of 0x7F make the minimum 0x7F7F7F7F, which is 2139062143, while the maximum's
        // bytes still hold 20000.
        std::fill_n(sim::parameters().begin() + 120, 4, 0x7F);
        e.get();
        QVERIFY(!e.f.CheckBox27->isChecked() && !e.f.Edit42->isEnabled());
        QCOMPARE(e.f.Edit42->text(), QString("2139062143"));
        QCOMPARE(e.f.Edit43->text(), QString("20000"));
        // A flag of 3 also checks the box and enables the range.
        e.getWith(110, 3);
        QVERIFY(e.f.CheckBox27->isChecked() && e.f.Edit42->isEnabled());
    }

    void installSide_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<bool>("outside");
        // Odd bytes check RadioButton11 and even bytes RadioButton12, and each row presets the
        // opposite button so that the read must change it.
        QTest::newRow("0") << 0 << false;
        QTest::newRow("1") << 1 << true;
        QTest::newRow("2") << 2 << false;
        QTest::newRow("3") << 3 << true;
    }
    void installSide()
    {
        QFETCH(int, byte);
        QFETCH(bool, outside);
        Ext e;
        ui::setRadioChecked(outside ? e.f.RadioButton12 : e.f.RadioButton11, true);
        e.getWith(129, std::uint8_t(byte));
        QCOMPARE(e.f.RadioButton11->isChecked(), outside);
        QCOMPARE(e.f.RadioButton12->isChecked(), !outside);
        e.set();
        // The write sends only 1 or 0, so bits above bit 0 that were read in are not sent back.
        QCOMPARE(int(sim::parameters()[129]), outside ? 1 : 0);
    }

    void offlineReadAndClick()
    {
        Ext e;
        // 2 leaves the offline box unchecked and 1 checks it, enabling the interval controls.
        e.getWith(87, 2);
        QVERIFY(!e.f.CheckBox66->isChecked());
        e.getWith(87, 1);
        QVERIFY(e.f.CheckBox66->isChecked());
        QVERIFY(e.f.Edit72->isEnabled() && e.f.Label33->isEnabled() && e.f.Label102->isEnabled());
        // A real click toggles the box, and its dependent controls follow.
        QTest::mouseClick(e.f.CheckBox66, Qt::LeftButton);
        QVERIFY(!e.f.Edit72->isEnabled() && !e.f.Label33->isEnabled() && !e.f.Label102->isEnabled());
        QTest::mouseClick(e.f.CheckBox27, Qt::LeftButton);
        QVERIFY(e.f.Edit42->isEnabled());
    }

    void defaultsChangeNothing()
    {
        Ext e;
        const QStringList before = pageState(e.f.TabSheet13);
        // BitBtn1 must leave every control on this tab as it was.
        QTest::mouseClick(e.f.BitBtn1, Qt::LeftButton);
        QCOMPARE(pageState(e.f.TabSheet13), before);
    }
};

QTEST_MAIN(TestReaderExt)
#include "tst_readerext.moc"
