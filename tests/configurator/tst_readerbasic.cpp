/*
 * Qt Test cases for the basic reader page (TabSheet12): the start text, state and placement of its
 * controls, the enabling links between check boxes, radio buttons and edits, and how each control
 * maps to bytes of the simulated parameter memory. The Basic helper opens a connected window and
 * runs the page's write or read routine through the fixture. Each run returns the log lines and
 * the journal of touched addresses, which are compared with WriteCalls or ReadCalls or with a
 * shorter list when a write stops early. Memory is seeded or inspected directly at numeric
 * addresses between 99 and 158.
 */
#include "DeleteKeys.h"
#include "Fixture.h"

#include "PageState.h"

#include "Lists.h"
#include "ParaTable.h"

#include <QSignalBlocker>

using namespace param;

namespace {

// Overall log lines of the page's write and read routines. verifyFailureRow uses them as the
// success and failure pair.
const QString SetOk = "设置读写器参数成功 !";
const QString SetFailed = "设置读写器参数失败 !";
const QString QueryOk = "查询读写器参数成功 !";
const QString QueryFailed = "查询读写器参数失败 !";

// Full write order with the residual-clear box checked, so that 141 is included. 151 comes before
// 150 here.
const QString WriteCalls = "145/1 144/1 146/1 140/1 141/1 101/1 99/2 148/2 157/1 158/1 155/1 156/1 151/1 150/1";
// The read visits the same addresses as the write, but with 150 before 151.
const QString ReadCalls = "145/1 144/1 146/1 140/1 141/1 101/1 99/2 148/2 157/1 158/1 155/1 156/1 150/1 151/1";

// A connected window on the basic functions page.
struct Basic {
    // Runs after both members are built. `t` is declared before `f`, so `f` can be bound to
    // `t.form`.
    Basic() { t.connectOn(1); }
    // A failing value of -1 makes no address fail.
    GroupRun set(int failing = -1) { return t.run(&TForm1::SetReaderBasicParams, failing); }
    GroupRun get(int failing = -1) { return t.run(&TForm1::GetReaderBasicParams, failing); }
    // Reads the group with `byte` at `address`.
    void getWith(int address, std::uint8_t byte)
    {
        // Only this byte is changed. All other memory keeps whatever it held.
        sim::parameters()[address] = byte;
        get();
    }
    Tagtune t;
    TForm1 &f = *t.form;
};

// True only when every control's enabled state equals `enabled`, so callers pass false to check
// that a group is disabled.
bool allEnabled(std::initializer_list<QWidget *> controls, bool enabled)
{
    return std::all_of(controls.begin(), controls.end(), [&](QWidget *w) { return w->isEnabled() == enabled; });
}

}  // namespace

class TestReaderBasic : public QObject {
    Q_OBJECT
private slots:
    void startStates_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("checked");
        // Each row is named after its control. Controls that are not buttons pass no checked
        // value, and it defaults to false.
        const auto row = [](const char *name, const char *text, bool enabled, bool checked = false) {
            QTest::newRow(name) << QString(name) << QString(text) << enabled << checked;
        };
        row("GroupBox1", "触发参数", true);
        row("RadioButton1", "触发开", true);
        row("RadioButton2", "触发关", true, true);
        // The trigger-timing controls start disabled because "RadioButton2", the off choice,
        // starts checked.
        row("Label45", "触发延时工作时间", false);
        row("Edit34", "0", false);
        row("Label55", "S", false);
        row("Label7", "自动关机延时时间", false);
        row("Edit4", "10", false);
        row("Label5", "S", false);
        row("CheckBox25", "清除残留数据", false);
        row("Edit41", "5", false);
        row("Label85", "S", false);
        row("GroupBox17", "继电器参数", true);
        row("CheckBox3", "识别卡继电器1自动闭合", true);
        row("CheckBox2", "继电器1自动延时断开", true);
        row("Label51", "延时时间", false);
        row("Edit37", "20", false);
        row("Label53", "S", false);
        row("CheckBox14", "识别卡继电器2自动闭合", true);
        row("CheckBox4", "继电器2自动延时断开", true);
        row("Label52", "延时时间", false);
        row("Edit38", "20", false);
        row("Label54", "S", false);
        row("GroupBox6", "用户编码", true);
        row("CheckBox1", "蜂鸣器", true, true);
        row("Label17", "用户编码", true);
        row("Edit3", "0", true);
        row("Label32", "标签刷新间隔", true);
        row("Edit14", "60", true);
        row("Label36", "秒", true);
        row("GroupBox12", "ID匹配/失配", true);
        row("CheckBox19", "使能匹配功能", true);
        row("CheckBox21", "使能失配功能", true);
        // The mismatch controls start disabled because CheckBox21 starts unchecked.
        row("Label41", "失配检测时间间隔", false);
        row("Edit15", "10", false);
        row("Label42", "秒", false);
        row("CheckBox20", "继电器1自动闭合", false);
        row("CheckBox22", "继电器2自动闭合", false);
        row("RadioButton7", "持续报警", false, true);
        row("RadioButton8", "一次报警", false);
    }
    void startStates()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(bool, enabled);
        QFETCH(bool, checked);
        Tagtune t;
        // Controls are looked up by object name within the page, so a renamed widget fails the
        // QVERIFY.
        QWidget *w = t.form->TabSheet12->findChild<QWidget *>(name);
        QVERIFY(w);
        QString shown;
        // The text is taken from the group title, the button text, the edit text or the label
        // text, in that order of cast. Only buttons check `checked`.
        if (auto *g = qobject_cast<QGroupBox *>(w))
            shown = g->title();
        else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            shown = b->text();
            QCOMPARE(b->isChecked(), checked);
        }
        else if (auto *e = qobject_cast<QLineEdit *>(w))
            shown = e->text();
        else
            shown = qobject_cast<QLabel *>(w)->text();
        QCOMPARE(shown, text);
        QCOMPARE(w->isEnabled(), enabled);
        // Each control must lie fully inside its parent's width and height.
        QVERIFY(w->geometry().right() < w->parentWidget()->width());
        QVERIFY(w->geometry().bottom() < w->parentWidget()->height());
    }

    void boxLimits()
    {
        Tagtune t;
        // Three characters are enough for the relay delays, which reach 255 in roundTrip.
        QCOMPARE(ui::textLimit(t.form->Edit37), 3);
        QCOMPARE(ui::textLimit(t.form->Edit38), 3);
    }

    // One row per parameter: its failure lines and whether it clears the ok flag.
    void failures_data()
    {
        // clearsOk is false only for the buzzer. Its failure still logs its own line, but the
        // overall line stays the success one.
        QTest::addColumn<int>("failing");
        QTest::addColumn<QString>("writeLine");
        QTest::addColumn<QString>("readLine");
        QTest::addColumn<bool>("clearsOk");
        QTest::newRow("none") << -1 << "" << "" << false;
        QTest::newRow("145") << 145 << "设置触发参数失败 !" << "查询触发参数失败 !" << true;
        QTest::newRow("144") << 144 << "设置触发延时工作时间参数失败 !" << "查询触发延时工作时间参数失败 !" << true;
        QTest::newRow("146") << 146 << "设置触发自动关机延时参数失败 !" << "查询触发自动关机延时参数失败 !" << true;
        QTest::newRow("140") << 140 << "设置触发残留数据清除使能参数失败 !" << "查询触发清除残留数据使能参数失败 !"
                             << true;
        QTest::newRow("141") << 141 << "设置触发残留数据清除等待时间参数失败 !"
                             << "查询触发清除残留数据等待时间参数失败 !" << true;
        QTest::newRow("101 buzzer") << 101 << "设置蜂鸣器参数失败 !" << "查询蜂鸣器参数失败 !" << false;
        QTest::newRow("99") << 99 << "设置用户编码参数失败 !" << "查询用户编码参数失败 !" << true;
        QTest::newRow("148") << 148 << "设置标签刷新时间间隔参数失败 !" << "查询标签刷新时间间隔参数失败 !" << true;
        QTest::newRow("157") << 157 << "设置继电器自动闭合参数失败 ! " << "查询继电器自动闭合参数失败 ! " << true;
        QTest::newRow("158") << 158 << "设置继电器自动断开参数失败 ! " << "查询继电器自动断开参数失败 ! " << true;
        QTest::newRow("155") << 155 << "设置继电器1延时参数失败 !" << "查询继电器1延时参数失败！" << true;
        QTest::newRow("156") << 156 << "设置继电器2延时参数失败 !" << "查询继电器2延时参数失败！" << true;
        QTest::newRow("151") << 151 << "设置ID匹配控制参数失败 !" << "查询ID匹配控制参数失败 !" << true;
        QTest::newRow("150") << 150 << "设置ID匹配检测时间间隔参数失败 !" << "查询ID匹配检测时间间隔参数失败 !" << true;
    }
    void failures()
    {
        QFETCH(int, failing);
        QFETCH(QString, writeLine);
        QFETCH(QString, readLine);
        QFETCH(bool, clearsOk);
        Basic b;
        // Checking the residual-clear box makes the write include 141, so it matches WriteCalls.
        b.f.CheckBox25->setChecked(true);
        verifyFailureRow(b.set(failing), writeLine, clearsOk, SetOk, SetFailed, WriteCalls);

        // A failed read keeps what its controls showed.
        sim::parameters().fill(7);
        // Memory is now all 7, so a successful read changes the page, and a failed one can be told
        // apart by the old values that stay.
        const QStringList before = pageState(b.f.TabSheet12);
        verifyFailureRow(b.get(failing), readLine, clearsOk, QueryOk, QueryFailed, ReadCalls);
        // A failed 155 read keeps the start 20 in Edit37.
        if (failing == 155)
            QCOMPARE(b.f.Edit37->text(), QString("20"));
        if (failing == 148)
            QCOMPARE(b.f.Edit14->text(), QString("60"));
        // With no failure the page must differ from before. Otherwise Edit34 shows 7, except when
        // its own address 144 failed.
        if (failing < 0)
            QVERIFY(pageState(b.f.TabSheet12) != before);
        else
            QCOMPARE(b.f.Edit34->text(), failing == 144 ? QString("0") : QString("7"));
    }

    void residualClear()
    {
        Basic b;
        b.f.Edit41->setText("9");
        // With the box unchecked, 140 is written as 0 and 141 is skipped.
        QCOMPARE(b.set().calls, "145/1 144/1 146/1 140/1 101/1 99/2 148/2 157/1 158/1 155/1 156/1 151/1 150/1");
        QCOMPARE(sim::parameters()[140], 0);

        // 141 is cleared first, so the 9 found after the write must come from Edit41.
        b.f.CheckBox25->setChecked(true);
        sim::parameters()[141] = 0;
        QCOMPARE(b.set().calls, WriteCalls);
        QCOMPARE(sim::parameters()[140], 1);
        QCOMPARE(sim::parameters()[141], 9);

        // Reading 140 = 0 still fills the wait box.
        sim::parameters()[140] = 0;
        // A read always covers 141, as ReadCalls shows, even when 140 says that clearing is off.
        sim::parameters()[141] = 33;
        b.get();
        QVERIFY(!b.f.CheckBox25->isChecked());
        QCOMPARE(b.f.Edit41->text(), QString("33"));
    }

    void disabledTriggerBoxesAreWritten()
    {
        Basic b;
        QVERIFY(b.f.RadioButton2->isChecked() && !b.f.Edit34->isEnabled());
        b.f.Edit34->setText("44");
        b.f.Edit4->setText("12");
        // The trigger stays off, so 145 is 0, yet the disabled edits' 44 and 12 still reach 144
        // and 146.
        b.set();
        const auto &mem = sim::parameters();
        QCOMPARE(mem[145], 0);
        QCOMPARE(mem[144], 44);
        QCOMPARE(mem[146], 12);
    }

    void readTrigger_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<bool>("on");
        // Only bit 0 decides: 3 and 1 switch the trigger on, while 2 and 0 switch it off.
        QTest::newRow("3") << 3 << true;
        QTest::newRow("1") << 1 << true;
        QTest::newRow("2") << 2 << false;
        QTest::newRow("0") << 0 << false;
    }
    void readTrigger()
    {
        QFETCH(int, byte);
        QFETCH(bool, on);
        Basic b;
        // From the opposite state, so that the interlock has to follow.
        ui::setRadioChecked(on ? b.f.RadioButton2 : b.f.RadioButton1, true);
        // The read must both flip the radio pair and set the enabled state of the trigger-timing
        // controls.
        b.getWith(145, std::uint8_t(byte));
        QCOMPARE(b.f.RadioButton1->isChecked(), on);
        QCOMPARE(b.f.RadioButton2->isChecked(), !on);
        QVERIFY(allEnabled({b.f.Label45, b.f.Edit34, b.f.Label55, b.f.Label7, b.f.Edit4, b.f.Label5, b.f.CheckBox25,
                            b.f.Edit41, b.f.Label85},
                           on));
    }

    void buzzerOnlyOnOne()
    {
        Basic b;
        // Only byte 1 checks the buzzer. Both 2 and 3 leave it unchecked, although 3 also has bit
        // 0 set.
        b.getWith(101, 2);
        QVERIFY(!b.f.CheckBox1->isChecked());
        b.getWith(101, 1);
        QVERIFY(b.f.CheckBox1->isChecked());
        b.getWith(101, 3);
        QVERIFY(!b.f.CheckBox1->isChecked());
        b.f.CheckBox1->setChecked(true);
        b.set();
        // A write stores the buzzer as exactly 1 or 0.
        QCOMPARE(sim::parameters()[101], 1);
        b.f.CheckBox1->setChecked(false);
        b.set();
        QCOMPARE(sim::parameters()[101], 0);
    }

    void writeIdMatch_data()
    {
        QTest::addColumn<bool>("match");
        QTest::addColumn<bool>("mismatch");
        QTest::addColumn<int>("byte");
        // Each row's expected byte is the value that the write stores at 151 for that combination
        // of boxes.
        QTest::newRow("mismatch, relay 2, one alarm") << false << true << 42;
        QTest::newRow("match alone") << true << false << 1;
        QTest::newRow("neither") << false << false << 0;
    }
    void writeIdMatch()
    {
        QFETCH(bool, match);
        QFETCH(bool, mismatch);
        QFETCH(int, byte);
        Basic b;
        // The mismatch boxes show relay 2 and one alarm throughout, enabled or not.
        b.f.CheckBox21->setChecked(true);
        // CheckBox21 is checked first, so CheckBox22 and RadioButton8 are set while the mismatch
        // controls are enabled.
        b.f.CheckBox22->setChecked(true);
        ui::setRadioChecked(b.f.RadioButton8, true);
        b.f.CheckBox21->setChecked(mismatch);
        // The match box is set last. In the match-alone row the mismatch box is already cleared.
        b.f.CheckBox19->setChecked(match);
        b.set();
        QCOMPARE(int(sim::parameters()[151]), byte);
    }

    void readIdMatch()
    {
        Basic b;
        const std::initializer_list<QWidget *> mismatchControls{b.f.Label41, b.f.Edit15, b.f.Label42, b.f.CheckBox20,
                                                                b.f.CheckBox22, b.f.RadioButton7, b.f.RadioButton8};
        // Byte 3 has both of the lowest two bits set, yet only the mismatch box ends up checked.
        b.getWith(151, 3);
        QVERIFY(!b.f.CheckBox19->isChecked());
        QVERIFY(b.f.CheckBox21->isChecked());
        QVERIFY(allEnabled(mismatchControls, true));

        // This read is expected to check CheckBox20, leave CheckBox22 unchecked, and select
        // RadioButton8.
        b.getWith(151, 2 + 8 + 16);
        QVERIFY(b.f.CheckBox21->isChecked() && b.f.CheckBox20->isChecked() && !b.f.CheckBox22->isChecked());
        QVERIFY(!b.f.RadioButton7->isChecked() && b.f.RadioButton8->isChecked());

        // Byte 1 alone checks the match box and disables every mismatch control.
        b.getWith(151, 1);
        QVERIFY(b.f.CheckBox19->isChecked());
        QVERIFY(!b.f.CheckBox21->isChecked());
        QVERIFY(allEnabled(mismatchControls, false));

        // The mismatch bits are taken also without the mismatch function; they stay disabled.
        b.getWith(151, 32 + 4);
        // With neither function on, bits 32 and 4 still set CheckBox22 and RadioButton7.
        QVERIFY(!b.f.CheckBox19->isChecked() && !b.f.CheckBox21->isChecked());
        QVERIFY(!b.f.CheckBox20->isChecked() && b.f.CheckBox22->isChecked() && b.f.RadioButton7->isChecked());
        QVERIFY(allEnabled(mismatchControls, false));
    }

    void words_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("address");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("high");
        QTest::addColumn<int>("low");
        QTest::addColumn<QString>("readBack");
        // Each row is written as two bytes, high byte first: 65535 is 255, 255 and 4001 is 0x0F,
        // 0xA1.
        QTest::newRow("user code 65535") << "Edit3" << 99 << "65535" << 255 << 255 << "65535";
        // 70000 does not fit 16 bits. It keeps 70000 - 65536 = 4464 = 17 × 256 + 112, and reads
        // back as "4464".
        QTest::newRow("refresh 70000") << "Edit14" << 148 << "70000" << 17 << 112 << "4464";
        QTest::newRow("refresh 4001") << "Edit14" << 148 << "4001" << 0x0F << 0xA1 << "4001";
    }
    void words()
    {
        QFETCH(QString, box);
        QFETCH(int, address);
        QFETCH(QString, text);
        QFETCH(int, high);
        QFETCH(int, low);
        QFETCH(QString, readBack);
        Basic b;
        auto *edit = b.f.TabSheet12->findChild<QLineEdit *>(box);
        edit->setText(text);
        QCOMPARE(b.set().log, QStringList{SetOk});
        QCOMPARE(int(sim::parameters()[address]), high);
        QCOMPARE(int(sim::parameters()[address + 1]), low);
        // The edit is emptied first, so the text that reads back can only come from memory.
        edit->clear();
        b.get();
        QCOMPARE(edit->text(), readBack);
    }

    void emptyRefreshBoxEndsTheWrite()
    {
        Basic b;
        b.f.Edit14->clear();
        const GroupRun run = b.set();
        // The write stops just before 148, after 99/2. With the box unchecked, 141 is absent, and
        // no log line is added.
        QCOMPARE(run.calls, "145/1 144/1 146/1 140/1 101/1 99/2");
        QVERIFY(run.log.isEmpty());
        // The only error is the integer-conversion message for the empty refresh box.
        QCOMPARE(b.t.errors.texts, QStringList{"'' is not a valid integer value."});
    }

    void badBoxEndsTheWriteThere_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("calls");
        // A bad box stops the write before its own address: Edit34 gets no 144, Edit41 gets no
        // 141, and Edit15 gets no 150.
        QTest::newRow("Edit34") << "Edit34" << "145/1";
        QTest::newRow("Edit41") << "Edit41" << "145/1 144/1 146/1 140/1";
        QTest::newRow("Edit15") << "Edit15" << "145/1 144/1 146/1 140/1 141/1 101/1 99/2 148/2 157/1 158/1 155/1 156/1 151/1";
    }
    void badBoxEndsTheWriteThere()
    {
        QFETCH(QString, box);
        QFETCH(QString, calls);
        Basic b;
        // Checked so that Edit41 is consulted, since it feeds 141.
        b.f.CheckBox25->setChecked(true);
        {
            QLineEdit *edit = b.f.TabSheet12->findChild<QLineEdit *>(box);
            // Signals from the edit are blocked while "1a" is set, so no handler of that edit runs
            // on this change and the text stays "1a".
            const QSignalBlocker pastTheRangeFix(edit);
            edit->setText("1a");
        }
        // As with the empty box, the run logs nothing and leaves one error text.
        const GroupRun run = b.set();
        QCOMPARE(run.calls, calls);
        QVERIFY(run.log.isEmpty());
        QCOMPARE(b.t.errors.texts.size(), 1);
    }

    void clicksKeepTheInterlocks()
    {
        Basic b;
        // Switching the trigger on enables its edits and the residual-clear box.
        QTest::mouseClick(b.f.RadioButton1, Qt::LeftButton);
        QVERIFY(b.f.Edit34->isEnabled() && b.f.Edit41->isEnabled() && b.f.CheckBox25->isEnabled());
        QTest::mouseClick(b.f.CheckBox25, Qt::LeftButton);
        QTest::mouseClick(b.f.RadioButton2, Qt::LeftButton);
        QVERIFY(!b.f.Edit34->isEnabled() && !b.f.Edit41->isEnabled() && !b.f.CheckBox25->isEnabled());
        // Switching the trigger off disables CheckBox25 but keeps its check.
        QVERIFY(b.f.CheckBox25->isChecked());

        // CheckBox2 enables only relay 1's delay controls, and CheckBox4 enables only relay 2's.
        QTest::mouseClick(b.f.CheckBox2, Qt::LeftButton);
        QVERIFY(allEnabled({b.f.Label51, b.f.Edit37, b.f.Label53}, true));
        QVERIFY(allEnabled({b.f.Label52, b.f.Edit38, b.f.Label54}, false));
        QTest::mouseClick(b.f.CheckBox4, Qt::LeftButton);
        QVERIFY(allEnabled({b.f.Label52, b.f.Edit38, b.f.Label54}, true));
        QTest::mouseClick(b.f.CheckBox2, Qt::LeftButton);
        QVERIFY(allEnabled({b.f.Label51, b.f.Edit37, b.f.Label53}, false));

        QTest::mouseClick(b.f.CheckBox21, Qt::LeftButton);
        QVERIFY(b.f.Edit15->isEnabled() && b.f.RadioButton8->isEnabled());
        // Match and mismatch exclude each other: checking the match box unchecks the mismatch box
        // and disables its controls.
        QTest::mouseClick(b.f.CheckBox19, Qt::LeftButton);
        QVERIFY(b.f.CheckBox19->isChecked() && !b.f.CheckBox21->isChecked());
        QVERIFY(!b.f.Edit15->isEnabled() && !b.f.RadioButton8->isEnabled());
        QTest::mouseClick(b.f.CheckBox21, Qt::LeftButton);
        QVERIFY(!b.f.CheckBox19->isChecked() && b.f.CheckBox21->isChecked() && b.f.Edit15->isEnabled());
        // Unchecking mismatch leaves both boxes unchecked, so the pair may be off together.
        QTest::mouseClick(b.f.CheckBox21, Qt::LeftButton);
        QVERIFY(!b.f.CheckBox19->isChecked() && !b.f.Edit15->isEnabled());
        // Two clicks on the match box leave it unchecked, with mismatch still off.
        QTest::mouseClick(b.f.CheckBox19, Qt::LeftButton);
        QTest::mouseClick(b.f.CheckBox19, Qt::LeftButton);
        QVERIFY(!b.f.CheckBox19->isChecked() && !b.f.CheckBox21->isChecked());
    }

    void roundTrip()
    {
        Basic b;
        TForm1 &f = b.f;
        ui::setRadioChecked(f.RadioButton1, true);
        f.Edit34->setText("3");
        // 250, 100 and 255 are one-byte values, while 4001 and 65535 fill the two-byte words at 99
        // and 148.
        f.Edit4->setText("250");
        f.CheckBox25->setChecked(true);
        f.Edit41->setText("8");
        f.CheckBox1->setChecked(false);
        f.Edit3->setText("4001");
        f.Edit14->setText("65535");
        f.CheckBox14->setChecked(true);
        f.CheckBox2->setChecked(true);
        f.Edit37->setText("100");
        f.Edit38->setText("255");
        f.CheckBox21->setChecked(true);
        f.CheckBox20->setChecked(true);
        ui::setRadioChecked(f.RadioButton8, true);
        f.Edit15->setText("77");
        // The snapshot is taken before the write, so the read must restore exactly these states.
        const QStringList written = pageState(f.TabSheet12);
        QCOMPARE(b.set().log, QStringList{SetOk});

        ui::setRadioChecked(f.RadioButton2, true);
        // Every edit and check box is changed, and the radio pairs are flipped, so that the page
        // differs from the snapshot before the read.
        for (QLineEdit *e : f.TabSheet12->findChildren<QLineEdit *>())
            e->setText("1");
        for (QCheckBox *c : f.TabSheet12->findChildren<QCheckBox *>())
            c->setChecked(!c->isChecked());
        ui::setRadioChecked(f.RadioButton7, true);
        QVERIFY(pageState(f.TabSheet12) != written);
        QCOMPARE(b.get().log, QStringList{QueryOk});
        QCOMPARE(pageState(f.TabSheet12), written);
    }

    void defaultsCheckTheBuzzer()
    {
        Tagtune t;
        t.form->CheckBox1->setChecked(false);
        // BitBtn1 checks the buzzer both on the basic page and with PageControl3 on index 1.
        QTest::mouseClick(t.form->BitBtn1, Qt::LeftButton);
        QVERIFY(t.form->CheckBox1->isChecked());
        t.form->CheckBox1->setChecked(false);
        t.form->PageControl3->setCurrentIndex(1);  // the whole reader page
        QTest::mouseClick(t.form->BitBtn1, Qt::LeftButton);
        QVERIFY(t.form->CheckBox1->isChecked());
    }

    // "60" in "标签刷新间隔", Home, Delete (as the desktop sends it) and "5" give "50", and
    // "设置参数" writes 50.
    void deleteThenTypeIsWritten()
    {
        Basic b;
        QLineEdit *edit = b.f.Edit14;
        edit->setFocus();
        edit->selectAll();
        typeText(edit, "60");
        // Home puts the cursor before "6", Delete removes it leaving "0", and "5" is typed in
        // front to give "50".
        QTest::keyClick(edit, Qt::Key_Home);
        pressDelete(edit);
        typeText(edit, "5");
        QCOMPARE(edit->text(), QString("50"));
        QTest::mouseClick(b.f.BitBtn4, Qt::LeftButton);
        QCOMPARE(b.t.messages().last(), SetOk);
        // 50 fits the low byte, so the high byte at 148 is 0 and the low byte at 149 is 50.
        QCOMPARE(int(sim::parameters()[148]), 0);
        QCOMPARE(int(sim::parameters()[149]), 50);
    }

    void queryAndSetButtons()
    {
        Basic b;
        sim::clearJournal();
        QTest::mouseClick(b.f.BitBtn4, Qt::LeftButton);
        // The button's write skips 141 because CheckBox25 is unchecked, while the read that
        // follows still covers 141.
        QCOMPARE(parameterCalls(), "145/1 144/1 146/1 140/1 101/1 99/2 148/2 157/1 158/1 155/1 156/1 151/1 150/1");
        sim::clearJournal();
        QTest::mouseClick(b.f.BitBtn3, Qt::LeftButton);
        QCOMPARE(parameterCalls(), ReadCalls);
        // The last two messages must be the write's success line followed by the read's success
        // line.
        QCOMPARE(b.t.messages().mid(b.t.messages().size() - 2), (QStringList{SetOk, QueryOk}));
    }
};

QTEST_MAIN(TestReaderBasic)
#include "tst_readerbasic.moc"
