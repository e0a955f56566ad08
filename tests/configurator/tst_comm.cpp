/*
 * Drives the communication-port page of TForm1 through the Tagtune fixture. The tests cover its
 * start state, the interlocks between the mode and address check boxes and the boxes they enable,
 * and the SetCommParams and GetCommParams runs against simulated parameter memory. A run touches a
 * fixed series of groups: the 29-byte block at 169, two-byte values at 236 and 80, then single
 * bytes from 131 to 143. The tests compare memory and form after each run, and failure rows make
 * one group fail by its address. Each test builds its own Tagtune, and every test that runs a
 * group calls connectOn first.
 */
#include "Fixture.h"
#include "PageTest.h"

#include "ParaTable.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabBar>

using namespace param;

namespace {

// Gives the order and size of the groups a full run touches as start address/byte count; the block
// spans memory(169) to memory(198), which is 29 bytes, and 236 and 80 hold two bytes each,
// matching the ranges that write reads back.
const QString Calls = "169/29 236/2 80/2 131/1 133/1 135/1 139/1 136/1 137/1 143/1";

// Lists a combo box's item texts in order, so a whole list compares in one QCOMPARE.
QStringList itemsOf(const QComboBox *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out.append(list->itemText(i));
    return out;
}

// Collects the texts of several edits in the given order, e.g. the four octets of one address.
QStringList texts(std::initializer_list<QLineEdit *> boxes)
{
    QStringList out;
    for (QLineEdit *box : boxes)
        out.append(box->text());
    return out;
}

}  // namespace

class TestComm : public QObject {
    Q_OBJECT
private slots:
    // Checks the page as constructed with no device connected: captions, start texts, list items
    // and selections, text limits, enabled state and tab order.
    void page()
    {
        Tagtune t;
        TForm1 &f = *t.form;
        QCOMPARE(f.GroupBox14->title(), QString("TCP/IP 参数"));
        QCOMPARE(f.GroupBox8->title(), QString("485 参数"));
        QCOMPARE(f.GroupBox7->title(), QString("Wiegand参数"));
        QCOMPARE(f.CheckBox12->text(), QString("自动获取IP"));
        QCOMPARE(f.CheckBox11->text(), QString("客户端模式"));
        QCOMPARE(f.CheckBox6->text(), QString("ID应答传输"));
        QCOMPARE(f.Label56->text(), QString("目标IP"));
        QCOMPARE(f.Label57->text(), QString("目标端口"));
        QCOMPARE(f.Label58->text(), QString("端口号"));
        QVERIFY(!f.CheckBox11->isChecked() && !f.CheckBox12->isChecked() && !f.CheckBox6->isChecked());

        // These start values are what a write sends unchanged: port 4001, and FF for each MAC
        // byte.
        QCOMPARE(f.Edit21->text(), QString("4001"));
        QCOMPARE(texts({f.Edit26, f.Edit27, f.Edit28, f.Edit29}), (QStringList{"255", "255", "255", "0"}));
        QCOMPARE(texts({f.Edit8, f.Edit9, f.Edit10, f.Edit11, f.Edit12, f.Edit13}), QStringList(6, "FF"));
        QCOMPARE(f.Edit40->text(), QString("300"));
        QCOMPARE(f.Edit39->text(), QString("4002"));
        QCOMPARE(f.Edit36->text(), QString("10000"));
        QCOMPARE(f.Edit1->text(), QString("8"));
        QCOMPARE(f.Edit2->text(), QString("12"));
        // These boxes are only required to be non-empty at start.
        for (QLineEdit *box : {f.Edit22, f.Edit25, f.Edit30, f.Edit33, f.Edit20, f.Edit35})
            QVERIFY(!box->text().isEmpty());

        QCOMPARE(itemsOf(f.ComboBox12), (QStringList{"2400bps", "4800bps", "9600bps", "19200bps", "38400bps", "57600bps",
                                                     "115200bps", "230400bps"}));
        QCOMPARE(itemsOf(f.ComboBox11), (QStringList{"Wiegand 26", "Wiegand 34", "Wiegand 42", "Wiegand 50"}));
        QCOMPARE(itemsOf(f.ComboBox9), (QStringList{"00--100ms", "01--200ms", "02--300ms", "03--400ms", "04--500ms",
                                                    "05--600ms", "06--700ms", "07--800ms", "08--900ms", "09-1000ms"}));
        QCOMPARE(itemsOf(f.ComboBox27), (QStringList{"0", "1", "2", "3", "4", "5", "6", "7"}));
        QCOMPARE(f.ComboBox11->currentIndex(), 0);
        QCOMPARE(f.ComboBox9->currentIndex(), 9);
        // ComboBox27's index is the start byte a write sends, so the default index 5 goes to
        // memory(143) as 5.
        QCOMPARE(f.ComboBox27->currentIndex(), 5);
        QVERIFY(!f.ComboBox11->isEditable() && !f.ComboBox12->isEditable() && !f.ComboBox9->isEditable());
        QVERIFY(f.ComboBox27->isEditable());

        for (QLineEdit *box : {f.Edit21, f.Edit36, f.Edit39})
            QCOMPARE(ui::textLimit(box), 5);
        for (QLineEdit *box : {f.Edit16, f.Edit19, f.Edit20, f.Edit22, f.Edit27, f.Edit33, f.Edit35, f.Edit8, f.Edit13})
            QCOMPARE(ui::textLimit(box), 3);
        for (QLineEdit *box : {f.Edit40, f.Edit1, f.Edit2})
            QCOMPARE(ui::textLimit(box), 0);

        const QList<QWidget *> disabled{f.Label56, f.Label57, f.Label58, f.Edit20, f.Edit19,
                                        f.Edit16,  f.Edit35,  f.Edit36,  f.Edit39};
        // Every child of TabSheet6 must be enabled exactly when it is not in the list; the object
        // name in the message identifies the widget that breaks this.
        for (QWidget *w : f.TabSheet6->findChildren<QWidget *>())
            QVERIFY2(w->isEnabled() != disabled.contains(w), qPrintable(w->objectName()));

        // The full tab chain across the page, which includes controls that no other test here
        // touches.
        QCOMPARE(tabOrder(f.TabSheet6),
                 (QStringList{"Edit21", "Edit22", "Edit23", "Edit24", "Edit25", "Edit26", "Edit27", "Edit28",
                              "Edit29", "Edit30", "Edit31", "Edit32", "Edit33", "CheckBox11", "Edit16", "Edit19",
                              "Edit20", "Edit35", "Edit36", "CheckBox12", "Edit8",  "Edit9",  "Edit10", "Edit11",
                              "Edit12", "Edit13", "Edit39", "Edit40", "ComboBox12", "CheckBox6", "ComboBox9",
                              "Edit1",  "Edit2",  "ComboBox27", "ComboBox11"}));
    }

    void interlocks()
    {
        Tagtune t;
        TForm1 &f = *t.form;
        // A real click on CheckBox11 enables the target address boxes, the ports and their labels,
        // all of which start disabled.
        QTest::mouseClick(f.CheckBox11, Qt::LeftButton);
        for (QWidget *w : std::initializer_list<QWidget *>{f.Label56, f.Label57, f.Label58, f.Edit16, f.Edit19,
                                                            f.Edit20, f.Edit35, f.Edit36, f.Edit39})
            QVERIFY(w->isEnabled());
        // Automatic address disables the first and last boxes of the IP, mask and gateway rows but
        // leaves the port, the MAC boxes and LabelCommIp enabled; clearing it enables the boxes
        // again.
        f.CheckBox12->setChecked(true);
        for (QLineEdit *box : {f.Edit22, f.Edit25, f.Edit26, f.Edit29, f.Edit30, f.Edit33})
            QVERIFY(!box->isEnabled());
        QVERIFY(f.Edit21->isEnabled() && f.Edit8->isEnabled() && f.LabelCommIp->isEnabled());
        f.CheckBox12->setChecked(false);
        QVERIFY(f.Edit22->isEnabled() && f.Edit33->isEnabled());
    }

    // The page as it starts, with the boxes the block table fills set by hand.
    void write()
    {
        Tagtune t;
        TForm1 &f = *t.form;
        t.connectOn(1);
        f.Edit8->setText("0A");
        // Edit13's three digits still go out as 255, the sixth MAC byte in the block below.
        f.Edit13->setText("FF7");
        f.Edit22->setText("192");
        f.Edit23->setText("44");
        f.Edit24->setText("1");
        f.Edit25->setText("265");  // no range fix: the low 8 bits
        f.Edit30->setText("10");
        f.Edit31->setText("0");
        f.Edit32->setText("0");
        f.Edit33->setText("1");
        f.Edit20->setText("172");
        f.Edit19->setText("16");
        f.Edit16->setText("5");
        f.Edit35->setText("7");
        f.CheckBox12->setChecked(true);  // the address boxes are disabled and still sent
        // SetCommParams sends every group in the order of Calls and logs one success line.
        const GroupRun run = t.run(&TForm1::SetCommParams);
        QCOMPARE(run.log, QStringList{"设置通信口参数成功 !"});
        QCOMPARE(run.calls, Calls);
        const std::vector<std::uint8_t> block(memory(169), memory(198));
        QCOMPARE(block, (std::vector<std::uint8_t>{1,   1,   0,    10, 255, 255, 255, 255, 255, 192, 44, 1, 9, 255, 255,
                                                   255, 0,   10,   0,  0,   1,   15,  161, 172, 16,  5,  7, 39, 16}));
        // Edit39 4002 goes out as 0x0F,0xA2, and Edit40 300 as 1*256+44, both high byte first.
        QCOMPARE(std::vector<std::uint8_t>(memory(236), memory(238)), (std::vector<std::uint8_t>{0x0F, 0xA2}));
        QCOMPARE(std::vector<std::uint8_t>(memory(80), memory(82)), (std::vector<std::uint8_t>{1, 44}));
        // Baud is the list index (2); protocol at 135 and interval at 139 are the index plus one
        // (0+1 and 9+1); pulse width and period are the edit values; the start byte is index 5.
        QCOMPARE(*memory(131), std::uint8_t(2));
        QCOMPARE(*memory(133), std::uint8_t(0));
        QCOMPARE(*memory(135), std::uint8_t(1));
        QCOMPARE(*memory(139), std::uint8_t(10));
        QCOMPARE(*memory(136), std::uint8_t(8));
        QCOMPARE(*memory(137), std::uint8_t(12));
        QCOMPARE(*memory(143), std::uint8_t(5));

        // Turning on client mode sets bit 1 of the first block byte, so 1 becomes 3, and CheckBox6
        // sends 1 to memory(133).
        QTest::mouseClick(f.CheckBox11, Qt::LeftButton);
        f.CheckBox6->setChecked(true);
        t.run(&TForm1::SetCommParams);
        QCOMPARE(*memory(169), std::uint8_t(3));
        QCOMPARE(*memory(133), std::uint8_t(1));
    }

    void read()
    {
        Tagtune t;
        TForm1 &f = *t.form;
        t.connectOn(1);
        // Bytes 0 and 1 turn on client mode and automatic address; then come the MAC at 3 to 8,
        // the three addresses, port 15,161 = 4001, the target, and 0,80 for Edit36.
        const std::uint8_t block[29]{2,   1,  0,   0x0A, 0x00, 0xFF, 0x12, 0xC3, 0x7E, 10,  1,  2,  3,  255, 255,
                                     0,   0,  10,  1,    2,    254,  15,   161,  172,  16,  5,  7,  0,  80};
        std::copy(std::begin(block), std::end(block), memory(169));
        *memory(236) = 0xFF;
        *memory(237) = 0xFF;
        *memory(80) = 0;
        *memory(81) = 60;
        *memory(131) = 7;
        *memory(133) = 1;
        *memory(135) = 4;
        *memory(139) = 1;
        *memory(136) = 255;
        *memory(137) = 0;
        *memory(143) = 7;
        // 0xFF,0xFF reads as 65535 in Edit39 and 0,60 as 60 in Edit40. List bytes map back as
        // index = byte for baud and start, and index = byte-1 for protocol (4 to 3) and interval
        // (1 to 0). 255 and 0 land in Edit1 and Edit2 as they are.
        const GroupRun run = t.run(&TForm1::GetCommParams);
        QCOMPARE(run.log, QStringList{"查询通信口参数成功!"});
        QCOMPARE(run.calls, Calls);
        QVERIFY(f.CheckBox11->isChecked());
        QVERIFY(f.CheckBox12->isChecked());
        QCOMPARE(texts({f.Edit8, f.Edit9, f.Edit10, f.Edit11, f.Edit12, f.Edit13}),
                 (QStringList{"0A", "00", "FF", "12", "C3", "7E"}));
        QCOMPARE(texts({f.Edit22, f.Edit23, f.Edit24, f.Edit25}), (QStringList{"10", "1", "2", "3"}));
        QCOMPARE(texts({f.Edit26, f.Edit27, f.Edit28, f.Edit29}), (QStringList{"255", "255", "0", "0"}));
        QCOMPARE(texts({f.Edit30, f.Edit31, f.Edit32, f.Edit33}), (QStringList{"10", "1", "2", "254"}));
        QCOMPARE(f.Edit21->text(), QString("4001"));
        QCOMPARE(texts({f.Edit20, f.Edit19, f.Edit16, f.Edit35}), (QStringList{"172", "16", "5", "7"}));
        QCOMPARE(f.Edit36->text(), QString("80"));
        QCOMPARE(f.Edit39->text(), QString("65535"));
        QCOMPARE(f.Edit40->text(), QString("60"));
        QCOMPARE(f.ComboBox12->currentIndex(), 7);
        QVERIFY(f.CheckBox6->isChecked());
        QCOMPARE(f.ComboBox11->currentIndex(), 3);
        QCOMPARE(f.ComboBox9->currentIndex(), 0);
        QCOMPARE(f.Edit1->text(), QString("255"));
        QCOMPARE(f.Edit2->text(), QString("0"));
        QCOMPARE(f.ComboBox27->currentIndex(), 7);
        // The interlocks follow the boxes read.
        QVERIFY(f.Edit39->isEnabled() && f.Edit20->isEnabled() && f.Label56->isEnabled());
        QVERIFY(!f.Edit22->isEnabled() && !f.Edit33->isEnabled());

        // Mode 1 and automatic address 2 clear both: bits 1 and 0 count only.
        *memory(169) = 1;
        *memory(170) = 2;
        t.run(&TForm1::GetCommParams);
        QVERIFY(!f.CheckBox11->isChecked() && !f.CheckBox12->isChecked());
        QVERIFY(!f.Edit39->isEnabled() && !f.Edit20->isEnabled() && f.Edit22->isEnabled());
    }

    // Values without an item leave the lists without a selection; a write then sends 255 or 0.
    void valuesWithoutItem_data()
    {
        // Each row puts every list byte just outside its items: baud 8 and 255 past index 7,
        // protocol 0 and 5 outside 1 to 4, interval 0 and 11 outside 1 to 10, start 8 and 200 past
        // index 7.
        QTest::addColumn<int>("baud");
        QTest::addColumn<int>("protocol");
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("start");
        QTest::newRow("low") << 8 << 0 << 0 << 8;
        QTest::newRow("high") << 255 << 5 << 11 << 200;
    }
    void valuesWithoutItem()
    {
        QFETCH(int, baud);
        QFETCH(int, protocol);
        QFETCH(int, interval);
        QFETCH(int, start);
        Tagtune t;
        TForm1 &f = *t.form;
        t.connectOn(1);
        *memory(131) = std::uint8_t(baud);
        *memory(135) = std::uint8_t(protocol);
        *memory(139) = std::uint8_t(interval);
        *memory(143) = std::uint8_t(start);
        QCOMPARE(t.run(&TForm1::GetCommParams).log, QStringList{"查询通信口参数成功!"});
        for (QComboBox *list : {f.ComboBox12, f.ComboBox11, f.ComboBox9, f.ComboBox27})
            QCOMPARE(list->currentIndex(), -1);
        QCOMPARE(t.run(&TForm1::SetCommParams).log, QStringList{"设置通信口参数成功 !"});
        // Index -1 goes out as-is for baud and start, which wraps to 255 in a byte, and plus one
        // for protocol and interval, which gives 0.
        QCOMPARE(*memory(131), std::uint8_t(255));
        QCOMPARE(*memory(135), std::uint8_t(0));
        QCOMPARE(*memory(139), std::uint8_t(0));
        QCOMPARE(*memory(143), std::uint8_t(255));
    }

    void idAnswerOnlyByOne_data()
    {
        // Only the exact byte 1 checks CheckBox6; 2 and 255 leave it clear, so the read tests the
        // whole byte, not a bit.
        QTest::addColumn<int>("byte");
        QTest::addColumn<bool>("checked");
        QTest::newRow("0") << 0 << false;
        QTest::newRow("1") << 1 << true;
        QTest::newRow("2") << 2 << false;
        QTest::newRow("255") << 255 << false;
    }
    void idAnswerOnlyByOne()
    {
        QFETCH(int, byte);
        QFETCH(bool, checked);
        Tagtune t;
        t.connectOn(1);
        // Starting from the opposite state shows that the read itself set the box.
        t.form->CheckBox6->setChecked(!checked);
        *memory(133) = std::uint8_t(byte);
        t.run(&TForm1::GetCommParams);
        QCOMPARE(t.form->CheckBox6->isChecked(), checked);
    }

    void writeFailures_data()
    {
        QTest::addColumn<int>("failing");
        QTest::addColumn<QString>("line");
        // The lines compare exactly, including the trailing blank and the full-width punctuation
        // that differ between groups; the block, client-port and keep-alive groups share one text.
        QTest::newRow("none") << -1 << "";
        QTest::newRow("block") << 169 << "设置TCP/IP参数失败!";
        QTest::newRow("client port") << 236 << "设置TCP/IP参数失败! ";
        QTest::newRow("keep-alive") << 80 << "设置TCP/IP参数失败! ";
        QTest::newRow("RS-485") << 131 << "设置RS-485波特率参数失败! ";
        QTest::newRow("ID answer") << 133 << "设置ID应答传输参数失败! ";
        QTest::newRow("protocol") << 135 << "设置Wiegand协议参数失败！";
        QTest::newRow("interval") << 139 << "设置Wiegand输出间隔参数失败！";
        QTest::newRow("pulse width") << 136 << "设置Wiegand输出脉冲宽度参数失败！";
        QTest::newRow("pulse period") << 137 << "设置Wiegand输出脉冲周期参数失败！";
        QTest::newRow("start byte") << 143 << "设置Wiegand输出起始字节参数失败！";
    }
    void writeFailures()
    {
        QFETCH(int, failing);
        QFETCH(QString, line);
        Tagtune t;
        t.connectOn(1);
        // The third argument is true for every failing row here, while readFailures takes the same
        // argument from its counted column.
        verifyFailureRow(t.run(&TForm1::SetCommParams, failing), line, failing >= 0, "设置通信口参数成功 !",
                         "设置通信口参数失败 !", Calls);
    }

    void readFailures_data()
    {
        QTest::addColumn<int>("failing");
        QTest::addColumn<QString>("line");
        // counted is false for the three TCP/IP groups and true for the rest.
        QTest::addColumn<bool>("counted");
        QTest::newRow("none") << -1 << "" << false;
        QTest::newRow("block") << 169 << "查询TCP/IP参数失败 !" << false;
        QTest::newRow("client port") << 236 << "查询TCP/IP参数失败 !" << false;
        QTest::newRow("keep-alive") << 80 << "查询TCP/IP参数失败 !" << false;
        QTest::newRow("RS-485") << 131 << "查询RS-485波特率参数失败！" << true;
        QTest::newRow("ID answer") << 133 << "查询ID应答传输参数失败！" << true;
        QTest::newRow("protocol") << 135 << "查询Wiegand协议参数失败！" << true;
        QTest::newRow("interval") << 139 << "查询Wiegand输出间隔参数失败！" << true;
        QTest::newRow("pulse width") << 136 << "查询Wiegand输出脉冲宽度参数失败！" << true;
        QTest::newRow("pulse period") << 137 << "查询Wiegand输出脉冲周期参数失败！" << true;
        QTest::newRow("start byte") << 143 << "查询Wiegand输出起始字节参数失败！" << true;
    }
    void readFailures()
    {
        QFETCH(int, failing);
        QFETCH(QString, line);
        QFETCH(bool, counted);
        Tagtune t;
        TForm1 &f = *t.form;
        t.connectOn(1);
        // 0x02 everywhere makes each successful read visible: two-byte values read 2*256+2 = 514,
        // and lists land at index 2 or 2-1 = 1. Byte 169 turns client mode on, while byte 170
        // leaves automatic address off.
        sim::parameters().fill(0x02);
        f.Edit22->setEnabled(false);  // out of line with CheckBox12 until its interlock runs
        verifyFailureRow(t.run(&TForm1::GetCommParams, failing), line, counted, "查询通信口参数成功!",
                         "查询通信口参数失败!", Calls);
        // A failed read leaves its controls; a failed block read runs no interlock.
        QCOMPARE(f.CheckBox11->isChecked(), failing != 169);
        QCOMPARE(f.Edit39->isEnabled(), failing != 169);
        QCOMPARE(f.Edit22->isEnabled(), failing != 169);
        QCOMPARE(f.Edit22->text() == "2", failing != 169);
        // Each check covers one group's control, which keeps its start value only when that
        // group's read failed, e.g. Edit1 stays 8 only for 136.
        QCOMPARE(f.Edit8->text(), QString(failing == 169 ? "FF" : "02"));
        QCOMPARE(f.Edit39->text(), QString(failing == 236 ? "4002" : "514"));
        QCOMPARE(f.Edit40->text(), QString(failing == 80 ? "300" : "514"));
        QCOMPARE(f.ComboBox11->currentIndex(), failing == 135 ? 0 : 1);
        QCOMPARE(f.Edit1->text(), QString(failing == 136 ? "8" : "2"));
        QCOMPARE(f.ComboBox27->currentIndex(), failing == 143 ? 5 : 2);
    }

    void boxWithoutNumber_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("calls");
        QTest::addColumn<QString>("error");
        // Rows with no calls fail before anything is sent. The pulse-width row fails only after
        // the seven groups before 136 in Calls have gone out, because its box is read at that
        // step.
        QTest::newRow("IP address") << "Edit22" << "" << "" << "'' is not a valid integer value.";
        QTest::newRow("target address") << "Edit35" << "" << "" << "'' is not a valid integer value.";
        QTest::newRow("port") << "Edit21" << "4o01" << "" << "'4o01' is not a valid integer value.";
        QTest::newRow("pulse width") << "Edit1" << "" << "169/29 236/2 80/2 131/1 133/1 135/1 139/1"
                                     << "'' is not a valid integer value.";
        QTest::newRow("MAC empty") << "Edit8" << "" << "" << "MAC地址每格须为两位十六进制数!";
        QTest::newRow("MAC one digit") << "Edit13" << "A" << "" << "MAC地址每格须为两位十六进制数!";
    }
    void boxWithoutNumber()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, calls);
        QFETCH(QString, error);
        Tagtune t;
        t.connectOn(1);
        const auto before = sim::parameters();
        {
            QLineEdit *edit = t.form->findChild<QLineEdit *>(box);
            // Blocking the edit's signals sets the text without running the handlers connected to
            // them, so the empty or non-numeric text reaches the run.
            const QSignalBlocker pastTheRangeFixes(edit);
            edit->setText(text);
        }
        const GroupRun run = t.run(&TForm1::SetCommParams);
        // A box without a number logs nothing and shows exactly one error; when no call was made,
        // parameter memory stays unchanged.
        QCOMPARE(run.log, QStringList{});
        QCOMPARE(run.calls, calls);
        QCOMPARE(t.errors.texts, QStringList{error});
        if (calls.isEmpty())
            QCOMPARE(sim::parameters(), before);
    }

    void defaultsButton()
    {
        Tagtune t;
        TForm1 &f = *t.form;
        // Moves every tested control off its default, so each reset shows.
        f.ComboBox11->setCurrentIndex(3);
        f.ComboBox12->setCurrentIndex(-1);
        f.CheckBox6->setChecked(true);
        f.ComboBox9->setCurrentIndex(0);
        f.Edit1->setText("1");
        f.Edit2->setText("");
        f.Edit21->setText("1");
        for (QLineEdit *box : {f.Edit22, f.Edit26, f.Edit29, f.Edit33})
            box->setText("7");

        // The port page's own defaults button changes nothing of it.
        f.PageControl1->setCurrentIndex(2);
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
        QCOMPARE(f.ComboBox11->currentIndex(), 3);
        QCOMPARE(f.Edit21->text(), QString("1"));

        // Page 1's defaults reset the Wiegand, baud and ID-answer controls and disable CheckBox6,
        // but leave Edit21 as it is.
        f.PageControl1->setCurrentIndex(1);
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
        QCOMPARE(f.ComboBox11->currentIndex(), 0);
        QCOMPARE(f.ComboBox12->currentIndex(), 2);
        QVERIFY(!f.CheckBox6->isChecked());
        QVERIFY(!f.CheckBox6->isEnabled());
        QCOMPARE(f.ComboBox9->currentIndex(), 9);
        QCOMPARE(f.Edit1->text(), QString("8"));
        QCOMPARE(f.Edit2->text(), QString("12"));
        QCOMPARE(f.ComboBox27->currentIndex(), 0);
        QCOMPARE(f.Edit21->text(), QString("1"));  // the TCP/IP boxes are the radio page's

        // Page 4's defaults reset the TCP/IP boxes.
        f.PageControl1->setCurrentIndex(4);
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
        QCOMPARE(f.Edit21->text(), QString("4001"));
        QCOMPARE(texts({f.Edit22, f.Edit23, f.Edit24, f.Edit25}), (QStringList{"192", "168", "1", "200"}));
        QCOMPARE(texts({f.Edit26, f.Edit27, f.Edit28, f.Edit29}), (QStringList{"255", "255", "255", "0"}));
        QCOMPARE(texts({f.Edit30, f.Edit31, f.Edit32, f.Edit33}), (QStringList{"192", "168", "1", "1"}));

        // Disabled for good: a read still sets its state, nothing enables it.
        t.connectOn(1);
        *memory(133) = 1;
        t.run(&TForm1::GetCommParams);
        QVERIFY(f.CheckBox6->isChecked());
        QVERIFY(!f.CheckBox6->isEnabled());
    }
};

// Uses a full main with a QApplication, because these tests build widgets.
QTEST_MAIN(TestComm)
#include "tst_comm.moc"
