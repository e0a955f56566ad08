/*
 * Tests the data format group: its two pages and their defaults, the links that enable fields from
 * options, and SetDataFormatParams and GetDataFormatParams. Tagtune::run executes these two and
 * records each parameter access as address/length. Writes are checked by reading the simulator's
 * parameter memory afterwards, and reads by planting bytes there first. Filling memory with 0xEE
 * or 0x11 shows which bytes a write touched and which controls a read changed. The failure rows
 * check log lines and access lists per failing address through verifyFailureRow.
 */
#include "Fixture.h"
#include "PageTest.h"

#include "ParaTable.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

using namespace param;

namespace {

// This is the full access list when both codes are read, each entry an address and byte count:
// mode 1, period 2, ports 1, format 1, field flags 1, byte window 1, preamble 4 and end code 4.
const QString FullCalls = "244/1 245/2 130/1 240/1 247/1 241/1 248/4 252/4";

// Copies count bytes of the simulator's parameter memory, starting at address.
std::vector<std::uint8_t> bytesAt(std::uint16_t address, int count)
{
    return {memory(address), memory(address) + count};
}

}  // namespace

class TestDataFormat : public QObject {
    Q_OBJECT
private slots:
    void pages()
    {
        Tagtune t;
        TForm1 &f = *t.form;
        QCOMPARE(f.PageControl2->currentWidget(), f.TabSheet11);
        QCOMPARE(f.RadioButton3->text(), QString("即时上传"));
        QCOMPARE(f.RadioButton4->text(), QString("定时上传"));
        QCOMPARE(f.Label6->text(), QString("定时时间："));
        QCOMPARE(f.Label14->text(), QString("S"));
        QVERIFY(f.RadioButton3->isChecked() && !f.RadioButton4->isChecked());
        QCOMPARE(f.Edit5->text(), QString("20"));
        for (QWidget *w : std::initializer_list<QWidget *>{f.Label6, f.Edit5, f.Label14})
            QVERIFY(!w->isEnabled());
        const QList<QCheckBox *> ports{f.CheckBox7, f.CheckBox8, f.CheckBox5, f.CheckBox10,
                                       f.CheckBox9, f.CheckBox13, f.CheckBox24, f.CheckBox23};
        const QStringList captions{"RS-232", "RS-485", "Wiegand", "USB", "TCP/IP", "CAN", "COM-Keyboard", "USB-Keyboard"};
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(ports[i]->text(), captions[i]);
            QVERIFY(!ports[i]->isChecked());
        }
        QCOMPARE(tabOrder(f.TabSheet10),
                 (QStringList{"RadioButton3", "RadioButton4", "Edit5", "CheckBox5", "CheckBox7", "CheckBox8",
                              "CheckBox9", "CheckBox10", "CheckBox13", "CheckBox23", "CheckBox24"}));

        QCOMPARE(f.RadioButton5->text(), QString("HEX 格式"));
        QCOMPARE(f.RadioButton10->text(), QString("ASCII 格式"));
        QVERIFY(f.RadioButton5->isChecked() && !f.RadioButton10->isChecked());
        QCOMPARE(f.CheckBox15->text(), QString("前导码"));
        QCOMPARE(f.CheckBox16->text(), QString("读写器编号"));
        QCOMPARE(f.CheckBox17->text(), QString("标签 ID"));
        QCOMPARE(f.CheckBox18->text(), QString("结束码"));
        QVERIFY(!f.CheckBox15->isChecked() && f.CheckBox16->isChecked() && f.CheckBox17->isChecked() &&
                !f.CheckBox18->isChecked());
        QCOMPARE(f.Label25->text(), QString("数据："));
        QCOMPARE(f.Label27->text(), QString("数据："));
        QCOMPARE(f.Label29->text(), QString("字节数："));
        QCOMPARE(f.Label30->text(), QString("起始字节："));
        QCOMPARE(f.ComboBox4->currentText(), QString("8"));
        QCOMPARE(f.ComboBox4->count(), 8);
        QCOMPARE(f.ComboBox4->itemText(0), QString("1"));
        QCOMPARE(f.ComboBox10->currentText(), QString("0"));
        QCOMPARE(f.ComboBox10->itemText(7), QString("7"));
        QVERIFY(!f.ComboBox4->isEditable() && !f.ComboBox10->isEditable());
        QVERIFY(f.Edit6->text().isEmpty() && f.Edit7->text().isEmpty());
        // Each code box holds at most eight hex digits, which is four bytes.
        QCOMPARE(ui::textLimit(f.Edit6), 8);
        QCOMPARE(ui::textLimit(f.Edit7), 8);
        for (QWidget *w : std::initializer_list<QWidget *>{f.Label25, f.Edit6, f.Label27, f.Edit7})
            QVERIFY(!w->isEnabled());
        for (QWidget *w : std::initializer_list<QWidget *>{f.Label29, f.ComboBox4, f.Label30, f.ComboBox10})
            QVERIFY(w->isEnabled());
        QCOMPARE(tabOrder(f.TabSheet11),
                 (QStringList{"RadioButton5", "RadioButton10", "CheckBox15", "Edit6", "CheckBox16", "CheckBox17",
                              "CheckBox18", "Edit7", "ComboBox4", "ComboBox10"}));
    }

    void interlocks()
    {
        Tagtune t;
        TForm1 &f = *t.form;
        // Brings the pages holding these controls to the front before the clicks.
        f.PageControl1->setCurrentIndex(3);
        f.PageControl2->setCurrentIndex(0);
        QTest::mouseClick(f.RadioButton4, Qt::LeftButton);
        QVERIFY(f.Label6->isEnabled() && f.Edit5->isEnabled() && f.Label14->isEnabled());
        QTest::mouseClick(f.RadioButton3, Qt::LeftButton);
        QVERIFY(!f.Label6->isEnabled() && !f.Edit5->isEnabled() && !f.Label14->isEnabled());

        f.PageControl2->setCurrentIndex(1);
        QTest::mouseClick(f.CheckBox15, Qt::LeftButton);
        QVERIFY(f.Label25->isEnabled() && f.Edit6->isEnabled());
        QTest::mouseClick(f.CheckBox18, Qt::LeftButton);
        QVERIFY(f.Label27->isEnabled() && f.Edit7->isEnabled());
        // CheckBox17 starts checked, so this click turns the tag ID off and disables the byte
        // window lists.
        QTest::mouseClick(f.CheckBox17, Qt::LeftButton);
        for (QWidget *w : std::initializer_list<QWidget *>{f.Label29, f.ComboBox4, f.Label30, f.ComboBox10})
            QVERIFY(!w->isEnabled());
        QTest::mouseClick(f.CheckBox15, Qt::LeftButton);
        QVERIFY(!f.Label25->isEnabled() && !f.Edit6->isEnabled());
    }

    void writeStart()
    {
        Tagtune t;
        t.connectOn(1);
        sim::parameters().fill(0xEE);
        const GroupRun run = t.run(&TForm1::SetDataFormatParams);
        QCOMPARE(run.log, QStringList{"设置数据帧参数成功 !"});
        QCOMPARE(run.calls, QString("244/1 245/2 130/1 240/1 247/1 241/1"));  // empty codes send nothing
        QCOMPARE(*memory(244), std::uint8_t(0));
        QCOMPARE(bytesAt(245, 2), (std::vector<std::uint8_t>{0, 20}));  // written in instant mode too
        QCOMPARE(*memory(130), std::uint8_t(0));
        QCOMPARE(*memory(240), std::uint8_t(0));
        // 0x60 is reader number (0x40) plus tag ID (0x20), the two fields that are on by default.
        QCOMPARE(*memory(247), std::uint8_t(0x60));
        // The start byte sits in the high nibble and the count in the low nibble: start 0, count
        // 8.
        QCOMPARE(*memory(241), std::uint8_t(0x08));
        // The preamble and end code bytes stay untouched.
        QCOMPARE(bytesAt(248, 8), std::vector<std::uint8_t>(8, 0xEE));
    }

    void write()
    {
        Tagtune t;
        TForm1 &f = *t.form;
        t.connectOn(1);
        sim::parameters().fill(0xEE);
        f.RadioButton4->setChecked(true);
        f.Edit5->setText("300");
        f.CheckBox7->setChecked(true);
        f.CheckBox10->setChecked(true);
        f.CheckBox23->setChecked(true);
        f.RadioButton10->setChecked(true);
        f.CheckBox15->setChecked(true);
        f.Edit6->setText("A1B2");
        f.CheckBox15->setChecked(false);  // the preamble is still sent
        f.CheckBox16->setChecked(false);
        f.CheckBox18->setChecked(true);
        f.Edit7->setText("12345");
        f.ComboBox10->setCurrentIndex(7);
        f.ComboBox4->setCurrentIndex(7);
        const GroupRun run = t.run(&TForm1::SetDataFormatParams);
        QCOMPARE(run.log, QStringList{"设置数据帧参数成功 !"});
        QCOMPARE(run.calls, QString("244/1 245/2 130/1 240/1 247/1 241/1 248/2 252/2"));
        QCOMPARE(*memory(244), std::uint8_t(1));
        // 300 = 1 × 256 + 44, sent high byte first.
        QCOMPARE(bytesAt(245, 2), (std::vector<std::uint8_t>{1, 44}));
        // Each port box owns one bit, in the order of the ports list in pages(): RS-232 is bit 0,
        // USB bit 3 and USB-Keyboard bit 7, so 0x01 + 0x08 + 0x80 = 0x89.
        QCOMPARE(*memory(130), std::uint8_t(0x89));
        QCOMPARE(*memory(240), std::uint8_t(1));
        // This is end code 0x10 plus tag ID 0x20; the unchecked preamble and reader number boxes
        // leave 0x80 and 0x40 clear.
        QCOMPARE(*memory(247), std::uint8_t(0x30));
        // Start index 7 and count item 7 (eight bytes) give 7 × 16 + 8 = 0x78.
        QCOMPARE(*memory(241), std::uint8_t(0x78));
        // Four hex digits send only two bytes, and the rest of the slot keeps 0xEE.
        QCOMPARE(bytesAt(248, 4), (std::vector<std::uint8_t>{0xA1, 0xB2, 0xEE, 0xEE}));
        // The odd fifth digit of 12345 is dropped, leaving 12 34.
        QCOMPARE(bytesAt(252, 4), (std::vector<std::uint8_t>{0x12, 0x34, 0xEE, 0xEE}));

        // A single digit sends nothing; lists without a selection compute with -1.
        f.Edit6->setText("7");
        f.Edit7->setText("");
        f.ComboBox10->setCurrentIndex(-1);
        f.ComboBox4->setCurrentIndex(-1);
        const GroupRun again = t.run(&TForm1::SetDataFormatParams);
        QCOMPARE(again.calls, QString("244/1 245/2 130/1 240/1 247/1 241/1"));
        // Start -1 and count -1 + 1 = 0 give -16, which is 0xF0 as a byte.
        QCOMPARE(*memory(241), std::uint8_t(0xF0));
    }

    void read()
    {
        Tagtune t;
        TForm1 &f = *t.form;
        t.connectOn(1);
        *memory(244) = 3;
        *memory(245) = 0xFF;
        *memory(246) = 0xFE;
        *memory(130) = 0x52;
        *memory(240) = 3;
        *memory(247) = 0x90;
        *memory(241) = 0x35;
        const std::uint8_t codes[8]{0xAA, 0xFF, 0x12, 0x34, 0x00, 0x9A, 0xFE, 0x10};
        std::copy(std::begin(codes), std::end(codes), memory(248));
        f.RadioButton10->setChecked(true);
        const GroupRun run = t.run(&TForm1::GetDataFormatParams);
        QCOMPARE(run.log, QStringList{"查询数据帧参数成功 !"});
        QCOMPARE(run.calls, FullCalls);
        // Mode 3 has bit 0 set and reads as timed; the period bytes FF FE read as 65534.
        QVERIFY(f.RadioButton4->isChecked() && !f.RadioButton3->isChecked());
        QVERIFY(f.Edit5->isEnabled() && f.Label6->isEnabled() && f.Label14->isEnabled());
        QCOMPARE(f.Edit5->text(), QString("65534"));
        const QList<QCheckBox *> ports{f.CheckBox7, f.CheckBox8, f.CheckBox5, f.CheckBox10,
                                       f.CheckBox9, f.CheckBox13, f.CheckBox24, f.CheckBox23};
        // 0x52 sets bits 1, 4 and 6, which are RS-485, TCP/IP and COM-Keyboard.
        const QList<bool> bits{false, true, false, false, true, false, true, false};
        for (int i = 0; i < 8; ++i)
            QCOMPARE(ports[i]->isChecked(), bits[i]);
        QVERIFY(f.RadioButton5->isChecked() && !f.RadioButton10->isChecked());  // only 1 is ASCII
        // Flags 0x90 are the preamble (0x80) and the end code (0x10).
        QVERIFY(f.CheckBox15->isChecked() && !f.CheckBox16->isChecked() && !f.CheckBox17->isChecked() &&
                f.CheckBox18->isChecked());
        QVERIFY(f.Edit6->isEnabled() && f.Label25->isEnabled() && f.Edit7->isEnabled() && f.Label27->isEnabled());
        for (QWidget *w : std::initializer_list<QWidget *>{f.Label29, f.ComboBox4, f.Label30, f.ComboBox10})
            QVERIFY(!w->isEnabled());
        // 0x35 gives start 3 and count 5, and count 5 is list item 4.
        QCOMPARE(f.ComboBox10->currentIndex(), 3);
        QCOMPARE(f.ComboBox4->currentIndex(), 4);
        // A 0xFF byte ends a code, so AA FF 12 34 shows only AA. A leading 00 in the end code is
        // kept.
        QCOMPARE(f.Edit6->text(), QString("AA"));
        QCOMPARE(f.Edit7->text(), QString("009AFE10"));

        // Instant mode; the codes also reach disabled boxes; no item for count 0 or start 9.
        *memory(244) = 2;
        *memory(240) = 1;
        *memory(247) = 0x00;
        *memory(248) = 0x01;
        *memory(249) = 0x02;
        *memory(250) = 0x0C;
        *memory(251) = 0xFF;
        *memory(241) = 0x90;
        t.run(&TForm1::GetDataFormatParams);
        QVERIFY(f.RadioButton3->isChecked() && !f.RadioButton4->isChecked() && !f.Edit5->isEnabled());
        QVERIFY(f.RadioButton10->isChecked() && !f.RadioButton5->isChecked());
        QVERIFY(!f.Edit6->isEnabled());
        // The preamble text fills in even though its box is disabled, and 0xFF stops it after
        // three bytes.
        QCOMPARE(f.Edit6->text(), QString("01020C"));
        // 0x90 asks for start 9 and count 0, and neither of these is a list item.
        QCOMPARE(f.ComboBox10->currentIndex(), -1);
        QCOMPARE(f.ComboBox4->currentIndex(), -1);
        QCOMPARE(t.run(&TForm1::SetDataFormatParams).log, QStringList{"设置数据帧参数成功 !"});
        // Writing back with no selection gives 0xF0, as in write().
        QCOMPARE(*memory(241), std::uint8_t(0xF0));
    }

    void writeFailures_data()
    {
        QTest::addColumn<int>("failing");
        QTest::addColumn<QString>("line");
        QTest::newRow("none") << -1 << "";
        QTest::newRow("mode") << 244 << "设置即时/定时发送参数失败 !";
        QTest::newRow("period") << 245 << "定时发送时间参数失败 !";
        QTest::newRow("ports") << 130 << "设置通信口参数失败 !";
        QTest::newRow("format") << 240 << "设置输出数据格式参数失败 !";
        QTest::newRow("fields") << 247 << "设置数据格式标志参数失败 !";
        QTest::newRow("window") << 241 << "设置输出标签起始字节和字节数参数失败 !";
        QTest::newRow("preamble") << 248 << "设置前导码参数失败 !";
        QTest::newRow("end code") << 252 << "设置结束码参数失败 !";
    }
    void writeFailures()
    {
        QFETCH(int, failing);
        QFETCH(QString, line);
        Tagtune t;
        t.connectOn(1);
        t.form->Edit6->setText("AABBCCDD");
        t.form->Edit7->setText("0102");
        // The expected access list is the same for every row, failing or not.
        verifyFailureRow(t.run(&TForm1::SetDataFormatParams, failing), line, failing >= 0, "设置数据帧参数成功 !",
                         "设置数据帧参数失败 !", "244/1 245/2 130/1 240/1 247/1 241/1 248/4 252/2");
    }

    void readFailures_data()
    {
        QTest::addColumn<int>("failing");
        QTest::addColumn<QString>("line");
        QTest::newRow("none") << -1 << "";
        QTest::newRow("mode") << 244 << "查询即时/定时发送参数失败！";
        QTest::newRow("period") << 245 << "查询定时发送时间参数失败 !";
        QTest::newRow("ports") << 130 << "查询通信口参数失败！";
        QTest::newRow("format") << 240 << "查询输出数据格式参数失败 !";
        QTest::newRow("fields") << 247 << "查询数据格式标志参数失败 !";
        QTest::newRow("window") << 241 << "查询输出标签起始字节和字节数参数失败 !";
        QTest::newRow("preamble") << 248 << "查询前导码参数失败 !";
        QTest::newRow("end code") << 252 << "查询结束码参数失败 !";
    }
    void readFailures()
    {
        QFETCH(int, failing);
        QFETCH(QString, line);
        Tagtune t;
        TForm1 &f = *t.form;
        t.connectOn(1);
        // With 0x11 everywhere: bit 0 sets timed mode, the period reads 0x1111 = 4369, the ports
        // get bits 0 and 4, and format 17 is not ASCII. The flags hold only end code 0x10, and the
        // window gives start 1 and count 1.
        sim::parameters().fill(0x11);
        verifyFailureRow(t.run(&TForm1::GetDataFormatParams, failing), line, failing >= 0, "查询数据帧参数成功 !",
                         "查询数据帧参数失败 !", FullCalls);
        // A failed read leaves its controls as they were.
        QCOMPARE(f.RadioButton4->isChecked(), failing != 244);
        QCOMPARE(f.Edit5->text(), QString(failing == 245 ? "20" : "4369"));
        QCOMPARE(f.CheckBox7->isChecked(), failing != 130);
        QCOMPARE(f.RadioButton10->isChecked(), false);
        QCOMPARE(f.CheckBox16->isChecked(), failing == 247);
        // The start list moves from its default 0 to 1 unless the window read fails.
        QCOMPARE(f.ComboBox10->currentIndex(), failing == 241 ? 0 : 1);
        QCOMPARE(f.Edit6->text(), QString(failing == 248 ? "" : "11111111"));
        QCOMPARE(f.Edit7->text(), QString(failing == 252 ? "" : "11111111"));
    }

    void periodWithoutNumber()
    {
        Tagtune t;
        t.connectOn(1);
        {
            // Blocking Edit5's signals keeps any handler connected to its text from reacting to
            // the cleared box.
            const QSignalBlocker pastTheRangeFix(t.form->Edit5);
            t.form->Edit5->setText("");
        }
        const GroupRun run = t.run(&TForm1::SetDataFormatParams);
        QCOMPARE(run.log, QStringList{});
        // The empty period stops the write after the mode byte, with no log line and only the
        // conversion error.
        QCOMPARE(run.calls, QString("244/1"));
        QCOMPARE(t.errors.texts, QStringList{"'' is not a valid integer value."});
    }
};

QTEST_MAIN(TestDataFormat)
#include "tst_dataformat.moc"
