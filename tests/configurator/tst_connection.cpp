/*
 * Drives the connection group of TForm1 through the Tagtune fixture and checks four things: the
 * reader calls in the simulator's journal, the message log, the two status bar panels and which
 * buttons are enabled. Button1Click connects by selecting the station, opening the reader, setting
 * the baud rate for serial ports and then querying two versions. Button2Click disconnects, and
 * Button3Click sends an update and closes. sim::failCall makes a named call fail so the failure
 * paths can be followed. Tests clear the journal between steps when only the calls of the later
 * step matter.
 */
#include "Fit.h"
#include "Fixture.h"

#include <QLineEdit>

namespace {

QStringList itemTexts(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out.append(box->itemText(i));
    return out;
}

bool readerControlsOn(const TForm1 &f)
{
    return f.Button2->isEnabled() && f.Button3->isEnabled() && f.BitBtn3->isEnabled() && f.BitBtn4->isEnabled();
}

// This is not the negation of readerControlsOn. Both need all four controls in the same state, so
// a mixed state fails both checks.
bool readerControlsOff(const TForm1 &f)
{
    return !f.Button2->isEnabled() && !f.Button3->isEnabled() && !f.BitBtn3->isEnabled() && !f.BitBtn4->isEnabled();
}

}  // namespace

class TestConnection : public QObject {
    Q_OBJECT
private slots:
    void groupControls()
    {
        Tagtune t;
        TForm1 &f = *t.form;
        QCOMPARE(f.Label1->text(), QString("通信口"));
        QCOMPARE(itemTexts(f.ComboBox1),
                 (QStringList{"TCP/IP", "USB", "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8"}));
        // Index 2 is COM1, so a fresh window starts on the first serial port.
        QCOMPARE(f.ComboBox1->currentIndex(), 2);
        QVERIFY(!f.ComboBox1->isEditable() && !f.ComboBox2->isEditable());
        QCOMPARE(itemTexts(f.ComboBox2), (QStringList{"2400   bps", "4800   bps", "9600   bps", "19200  bps",
                                                      "38400  bps", "57600  bps", "115200 bps"}));
        QCOMPARE(f.ComboBox2->currentText(), QString("9600   bps"));
        // Edit71 takes the IP address in the same place as the baud list and stays hidden while a
        // serial port is chosen.
        QVERIFY(f.ComboBox2->isVisible() && !f.Edit71->isVisible());
        QCOMPARE(f.Edit71->pos(), f.ComboBox2->pos());
        QCOMPARE(f.Edit71->height(), f.ComboBox2->height());
        QVERIFY(showsWhole(f.Edit71, "255.255.255.255"));  // in the window's font
        QVERIFY(f.GroupBox2->contentsRect().contains(f.Edit71->geometry()));
        QCOMPARE(f.Label2->text(), QString("波特率"));
        QCOMPARE(f.Label23->text(), QString("站地址"));
        QVERIFY(f.ComboBox7->isEditable());
        QCOMPARE(f.ComboBox7->count(), 21);
        QCOMPARE(f.ComboBox7->itemText(0), QString("任意站"));
        QCOMPARE(f.ComboBox7->itemText(20), QString("站20"));
        // No item is selected, yet the box shows the text of item 0.
        QCOMPARE(f.ComboBox7->currentIndex(), -1);
        QCOMPARE(f.ComboBox7->currentText(), QString("任意站"));
        QCOMPARE(f.Button1->text(), QString("联机"));
        QCOMPARE(f.Button2->text(), QString("断开连接"));
        QCOMPARE(f.Button3->text(), QString("更新数据"));
        QVERIFY(f.Button1->isEnabled() && readerControlsOff(f));
    }

    void serialConnect()
    {
        Tagtune t;
        sim::setVersions(ReaderVersion{{1, 2, 3, 4}}, ReaderVersion{{2, 0, 1, 17}});
        t.form->ComboBox1->setCurrentIndex(4);  // COM3
        // Item 6 is 115200 bps; SetBaudRate receives this index, not the rate.
        t.form->ComboBox2->setCurrentIndex(6);
        t.form->Button1Click();
        QCOMPARE(Tagtune::callNames(), (QStringList{"SelectStation", "OpenReader", "SetBaudRate",
                                                    "GetFirmwareVersion", "GetSdkVersion"}));
        const sim::Call open = sim::calls("OpenReader").at(0);
        // Kind 1 marks a serial port, and the port name is passed along as text.
        QCOMPARE(open.args.at(0), 1);
        QCOMPARE(open.text, std::optional<std::string>("COM3"));
        QCOMPARE(sim::calls("SetBaudRate").at(0).args, (std::vector<std::int64_t>{t.form->readerHandle, 6}));
        QCOMPARE(t.messages(), (QStringList{"程序正常运行 !", "打开读写器成功 !", "设置波特率成功 !",
                                            "读写器固件程序版本是V1.2.3.4 !", "读写器SDK版本是V2.0.1.17 !"}));
        QCOMPARE(t.form->StatusBar1->panelText(0), QString("COM3:打开"));
        QCOMPARE(t.form->StatusBar1->panelText(1), QString("通信正常"));
        QVERIFY(!t.form->Button1->isEnabled() && readerControlsOn(*t.form));
        // The port list's tag keeps the index of the port that was opened; the failure tests below
        // see it reset to 0.
        QCOMPARE(ui::tag(t.form->ComboBox1), 4);
        QVERIFY(sim::isOpen(t.form->readerHandle));
    }

    // As in Tagdesk, an empty IP box is passed as no text at all.
    void emptyIpBoxPassesNoText()
    {
        Tagtune t;
        t.form->Edit71->clear();
        t.connectOn(0);
        const sim::Call open = sim::calls("OpenReader").at(0);
        QCOMPARE(open.args.at(0), 2);
        QVERIFY(!open.text);
    }

    void portKinds_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");  // "<null>" for no text
        // TCP/IP opens with kind 2 and the IP text, USB with kind 3 and no text, and any COM item
        // with kind 1 and its own name.
        QTest::newRow("TCP/IP") << 0 << "10.0.0.7" << 2 << "10.0.0.7";
        QTest::newRow("USB") << 1 << "10.0.0.7" << 3 << "<null>";
        QTest::newRow("COM1") << 2 << "10.0.0.7" << 1 << "COM1";
        QTest::newRow("COM8") << 9 << "10.0.0.7" << 1 << "COM8";
    }
    void portKinds()
    {
        QFETCH(int, item);
        QFETCH(QString, ip);
        QFETCH(int, kind);
        QFETCH(QString, text);
        Tagtune t;
        t.form->Edit71->setText(ip);
        t.connectOn(item);
        const sim::Call open = sim::calls("OpenReader").at(0);
        QCOMPARE(open.args.at(0), kind);
        QCOMPARE(open.text ? QString::fromStdString(*open.text) : QString("<null>"), text);
        // Only serial opens set the baud rate, so for the other kinds the third message is already
        // the firmware version.
        QCOMPARE(sim::calls("SetBaudRate").size(), size_t(kind == 1 ? 1 : 0));
        QVERIFY(readerControlsOn(*t.form));
        QCOMPARE(ui::tag(t.form->ComboBox1), item);
        QCOMPARE(t.messages().at(1), QString("打开读写器成功 !"));
        QCOMPARE(t.messages().at(2), kind == 1 ? QString("设置波特率成功 !") : QString("读写器固件程序版本是V1.2.3.4 !"));
    }

    void stations()
    {
        Tagtune t;
        TForm1 &f = *t.form;
        f.Button1Click();  // before any pick
        f.Button2Click();
        pick(f.ComboBox7, 0);  // "任意站"
        f.Button1Click();
        f.Button2Click();
        pick(f.ComboBox7, 5);
        f.Button1Click();
        f.Button2Click();
        // Typing appends to the text of item 5, giving 站59, which matches no item.
        QTest::keyClicks(f.ComboBox7->lineEdit(), "9");  // typed text: no item selected
        QCOMPARE(f.ComboBox7->currentIndex(), -1);
        QCOMPARE(f.ComboBox7->currentText(), QString("站59"));
        f.Button1Click();
        std::vector<std::int64_t> passed;
        for (const sim::Call &c : sim::calls("SelectStation"))
            passed.push_back(c.args.at(0));
        // There are seven values for four connects. The disconnect tests show that Button2Click
        // makes no SelectStation call, so the extra calls come from picking and typing in the
        // station box.
        QCOMPARE(passed, (std::vector<std::int64_t>{255, 255, 0, 5, 5, 255, 255}));
    }

    // A typed station name that matches an item selects nothing, also when the box is left.
    void typedStationMatchingAnItem()
    {
        Tagtune t;
        TForm1 &f = *t.form;
        f.ComboBox7->setFocus();
        f.ComboBox7->lineEdit()->selectAll();
        typeText(f.ComboBox7, "站3");
        f.Edit71->setFocus();
        QCOMPARE(f.ComboBox7->currentIndex(), -1);
        QCOMPARE(f.ComboBox7->currentText(), QString("站3"));
        sim::clearJournal();
        f.Button1Click();
        const auto stations = sim::calls("SelectStation");
        QCOMPARE(stations.size(), size_t(1));
        // The text equals item 3, but no index is selected, so the connect passes 255 just as it
        // does before any pick.
        QCOMPARE(stations.at(0).args.at(0), 255);
    }

    void failedOpen_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("panel");
        // A failed open writes the port text after two spaces and with an English word, unlike the
        // panel written on disconnect.
        QTest::newRow("TCP/IP") << 0 << "  TCP/IP:Closed";
        QTest::newRow("COM1") << 2 << "  COM1:Closed";
    }
    void failedOpen()
    {
        QFETCH(int, item);
        QFETCH(QString, panel);
        Tagtune t;
        sim::failCall("OpenReader");
        t.connectOn(item);
        QCOMPARE(t.messages(), (QStringList{"程序正常运行 !", "打开读写器不成功 !"}));
        QCOMPARE(t.form->StatusBar1->panelText(0), panel);
        QCOMPARE(t.form->StatusBar1->panelText(1), QString());
        // A failed open is not followed by CloseReader, and no version is queried.
        QCOMPARE(Tagtune::callNames(), (QStringList{"SelectStation", "OpenReader"}));
        QVERIFY(t.form->Button1->isEnabled() && readerControlsOff(*t.form));
        QCOMPARE(ui::tag(t.form->ComboBox1), 0);
    }

    void failedLinkCheck()
    {
        Tagtune t;
        sim::failCall("SetBaudRate");
        t.connectOn(3);
        QCOMPARE(t.messages(), (QStringList{"程序正常运行 !", "打开读写器成功 !", "设置波特率不成功 !"}));
        // A failed baud rate set closes the reader again, yet the first panel still reads as open
        // while the second reports the fault.
        QCOMPARE(t.form->StatusBar1->panelText(0), QString("COM2:打开"));
        QCOMPARE(t.form->StatusBar1->panelText(1), QString("通信异常"));
        QCOMPARE(Tagtune::callNames(), (QStringList{"SelectStation", "OpenReader", "SetBaudRate", "CloseReader"}));
        QVERIFY(!sim::isOpen(t.form->readerHandle));
        QVERIFY(t.form->Button1->isEnabled() && readerControlsOff(*t.form));
        QCOMPARE(ui::tag(t.form->ComboBox1), 0);
    }

    void firmwareResultIsNotTested()
    {
        Tagtune t;
        sim::failCall("GetFirmwareVersion");
        sim::failCall("GetSdkVersion");
        t.connectOn(1);
        QVERIFY(readerControlsOn(*t.form));
        // Failed version queries leave zeros in the messages, and the controls still turn on.
        QCOMPARE(t.messages().mid(2), (QStringList{"读写器固件程序版本是V0.0.0.0 !", "读写器SDK版本是V0.0.0.0 !"}));
    }

    void disconnect_data()
    {
        QTest::addColumn<int>("item");
        QTest::newRow("TCP/IP") << 0;
        QTest::newRow("USB") << 1;
        QTest::newRow("COM5") << 6;
    }
    void disconnect()
    {
        QFETCH(int, item);
        Tagtune t;
        t.connectOn(item);
        const int lines = t.messages().size();
        sim::clearJournal();
        t.form->Button2Click();
        QCOMPARE(Tagtune::callNames(), (QStringList{"SetBaudRate", "CloseReader"}));
        // Disconnecting sets the baud index back to 2 (9600 bps) for every port kind, TCP/IP and
        // USB included, before closing.
        QCOMPARE(sim::calls("SetBaudRate").at(0).args.at(1), 2);
        QCOMPARE(t.form->StatusBar1->panelText(0), t.form->ComboBox1->currentText() + ":关闭");
        QCOMPARE(t.form->StatusBar1->panelText(1), QString());
        QVERIFY(t.form->Button1->isEnabled() && readerControlsOff(*t.form));
        // A disconnect logs no message.
        QCOMPARE(t.messages().size(), lines);
    }

    void update_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("TCP/IP") << 0 << QStringList{"ResetReader", "CloseReader"};
        QTest::newRow("USB") << 1 << QStringList{"ResetReader", "CloseReader"};
        QTest::newRow("COM1") << 2 << QStringList{"SetBaudRate", "ResetReader", "CloseReader"};
    }
    void update()
    {
        QFETCH(int, item);
        QFETCH(QStringList, calls);
        Tagtune t;
        t.connectOn(item);
        sim::clearJournal();
        t.form->Button3Click();
        QCOMPARE(Tagtune::callNames(), calls);
        // Only a serial update resets the baud rate before the reset call.
        if (item >= 2)
            QCOMPARE(sim::calls("SetBaudRate").at(0).args.at(1), 2);
        QCOMPARE(t.messages().last(), QString("更新读写器工作参数成功 !"));
        QCOMPARE(t.form->StatusBar1->panelText(0), t.form->ComboBox1->currentText() + ":关闭");
        QCOMPARE(t.form->StatusBar1->panelText(1), QString());
        QVERIFY(t.form->Button1->isEnabled() && readerControlsOff(*t.form));
        QVERIFY(!sim::isOpen(t.form->readerHandle));
    }

    void updateFailures_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<bool>("panelsKept");
        QTest::newRow("SetBaudRate") << "SetBaudRate" << false;
        QTest::newRow("ResetReader") << "ResetReader" << false;
        QTest::newRow("CloseReader") << "CloseReader" << true;
    }
    void updateFailures()
    {
        QFETCH(QString, failing);
        QFETCH(bool, panelsKept);
        Tagtune t;
        t.connectOn(2);
        sim::failCall(failing.toStdString());
        t.form->Button3Click();
        QCOMPARE(sim::calls("CloseReader").size(), size_t(1));  // the calls go on after a failure
        QCOMPARE(t.messages().last(), QString("更新读写器工作参数不成功 !"));
        QCOMPARE(t.messages().count("更新读写器工作参数不成功 !"), 1);
        // A failed close leaves the panels showing the link as open and working, while a failed
        // rate set or reset marks it closed. In every row the reader controls end up off.
        QCOMPARE(t.form->StatusBar1->panelText(0), panelsKept ? QString("COM1:打开") : QString("COM1:关闭"));
        QCOMPARE(t.form->StatusBar1->panelText(1), panelsKept ? QString("通信正常") : QString());
        QVERIFY(t.form->Button1->isEnabled() && readerControlsOff(*t.form));
    }

    // The panels show the port list's text at the time, not the port that was opened.
    void changedPortListInThePanels()
    {
        Tagtune t;
        t.connectOn(2);
        pick(t.form->ComboBox1, 0);
        t.form->Button2Click();
        QCOMPARE(t.form->StatusBar1->panelText(0), QString("TCP/IP:关闭"));
        t.connectOn(1);
        // Item 7 is COM6.
        pick(t.form->ComboBox1, 7);
        sim::clearJournal();
        t.form->Button3Click();
        QCOMPARE(t.form->StatusBar1->panelText(0), QString("COM6:关闭"));
        // the update goes by the port that was opened (USB): no rate reset
        QCOMPARE(Tagtune::callNames(), (QStringList{"ResetReader", "CloseReader"}));
    }

    void portListSwitchesBoxes()
    {
        Tagtune t;
        TForm1 &f = *t.form;
        pick(f.ComboBox1, 0);
        QVERIFY(f.Edit71->isVisible() && !f.ComboBox2->isVisible());
        QCOMPARE(f.Label2->text(), QString("IP地址"));
        f.ComboBox2->setCurrentIndex(5);
        pick(f.ComboBox1, 1);
        QVERIFY(!f.Edit71->isVisible() && f.ComboBox2->isVisible());
        QCOMPARE(f.Label2->text(), QString("波特率"));
        // Leaving TCP/IP resets the rate list to 9600 bps even though index 5 was chosen earlier.
        QCOMPARE(f.ComboBox2->currentText(), QString("9600   bps"));
        f.ComboBox2->setCurrentIndex(6);
        pick(f.ComboBox1, 5);
        // Moving between serial ports resets the rate as well: index 6 becomes 2.
        QCOMPARE(f.ComboBox2->currentIndex(), 2);
        // Changing ports only changes the form; no reader call is made.
        QVERIFY(sim::journal().empty());
    }

    void closingTheWindowEndsTheConnection()
    {
        Tagtune t;
        t.connectOn(0);
        const int lines = t.messages().size();
        sim::clearJournal();
        t.form->close();
        // Closing the window ends an open connection the same way Button2Click does, rate reset
        // included, and logs nothing.
        QCOMPARE(Tagtune::callNames(), (QStringList{"SetBaudRate", "CloseReader"}));
        QCOMPARE(sim::calls("SetBaudRate").at(0).args.at(1), 2);
        QCOMPARE(t.messages().size(), lines);
        // a connection already ended is not closed again
        t.connectOn(0);
        t.form->Button2Click();
        sim::clearJournal();
        t.form->close();
        QVERIFY(sim::journal().empty());
    }
};

QTEST_MAIN(TestConnection)
#include "tst_connection.moc"
