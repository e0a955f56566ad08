/*
 * Checks the connection group of the Tagdesk main window against the simulated reader. The tests
 * cover the port, rate and station lists, the order of reader calls when opening, checking,
 * closing and resetting, and the log lines and status-bar panels each step leaves. Each test
 * builds a fresh Tagdesk fixture, connects through connectOn with a ComboBox1 index, and reads
 * back the sim journal of recorded calls with their arguments and optional text. sim::failCall
 * makes a named call fail so the failure paths can be driven. sim::clearJournal drops earlier
 * calls so a step is judged only by its own.
 */
#include <QSignalSpy>
#include "Fixture.h"

#include "Unit2.h"

#include <QTimer>

namespace {

// Turns the journal into call names in the order the calls were made, so a whole sequence can be
// compared at once.
QStringList callNames()
{
    QStringList names;
    for (const sim::Call &c : sim::journal())
        names.append(QString::fromStdString(c.name));
    return names;
}

}  // namespace

class TestConnection : public QObject {
    Q_OBJECT
private slots:
    // Checks the design state: 22 port items from TCP/IP to COM20 with COM1 selected, eight rates
    // with index 2 (9600) selected, 11 stations, a hidden IP box and only Button1 enabled.
    void groupControls()
    {
        Tagdesk t;
        TForm1 &f = *t.form;
        QCOMPARE(f.GroupBox2->title(), QString("通信设置"));
        QCOMPARE(f.ComboBox1->count(), 22);
        QCOMPARE(f.ComboBox1->itemText(0), QString("TCP/IP"));
        QCOMPARE(f.ComboBox1->itemText(21), QString("COM20"));
        QCOMPARE(f.ComboBox1->currentText(), QString("COM1"));
        const QStringList rates{"2400   bps", "4800   bps", "9600   bps", "19200  bps",
                                "38400  bps", "57600  bps", "115200 bps", "230400 bps"};
        for (int i = 0; i < 8; ++i)
            QCOMPARE(f.ComboBox2->itemText(i), rates[i]);
        QCOMPARE(f.ComboBox2->currentIndex(), 2);
        QCOMPARE(f.ComboBox12->count(), 11);
        QCOMPARE(f.ComboBox12->itemText(0), QString("任意站 "));
        QCOMPARE(f.ComboBox12->itemText(10), QString("站10"));
        QVERIFY(!f.Edit1->isVisible());
        QCOMPARE(f.Label2->text(), QString("波特率"));
        QVERIFY(f.Button1->isEnabled() && !f.Button2->isEnabled() && !f.Button3->isEnabled());
    }

    void serialConnectLog()
    {
        Tagdesk t;
        sim::setVersions(ReaderVersion{{1, 2, 3, 4}}, ReaderVersion{{2, 0, 1, 17}});
        // Rate index 6 is chosen first, and SetBaudRate must receive that index, 6, as its second
        // argument rather than the rate itself.
        t.form->ComboBox2->setCurrentIndex(6);
        t.connectOn(4);  // COM3
        QCOMPARE(t.messages(), (QStringList{"打开读写器成功 !", "通信正常 !", "读写器固件版本是 V1.2.3.4 !",
                                            "读写器开发包版本是 V2.0.1.17 !"}));
        // The station is selected before the reader opens, and the rate is set before either
        // version is read.
        QCOMPARE(callNames(), (QStringList{"SelectStation", "OpenReader", "SetBaudRate", "GetFirmwareVersion",
                                           "GetSdkVersion"}));
        QCOMPARE(sim::calls("SetBaudRate").front().args[1], 6);
        QCOMPARE(t.form->StatusBar1->panelText(0), QString("COM3:打开"));
        QCOMPARE(t.form->StatusBar1->panelText(1), QString("通信正常"));
        QVERIFY(!t.form->Button1->isEnabled());
        // The casts let one initializer list hold buttons of different classes.
        for (QWidget *w : {(QWidget *)t.form->Button2, (QWidget *)t.form->Button3, (QWidget *)t.form->BitBtn6,
                           (QWidget *)t.form->BitBtn39, (QWidget *)t.form->Button5, (QWidget *)t.form->BitBtn37})
            QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(!t.form->Button6->isEnabled() && !t.form->BitBtn40->isEnabled());
    }

    void portTexts_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");  // "<null>" for no text
        QTest::newRow("COM8") << 9 << "" << 1 << "COM8";
        QTest::newRow("COM9") << 10 << "" << 1 << "\\\\.\\COM9";
        QTest::newRow("COM20") << 21 << "" << 1 << "\\\\.\\COM20";
        QTest::newRow("TCP/IP") << 0 << "10.0.0.7" << 2 << "10.0.0.7";
        QTest::newRow("TCP/IP empty") << 0 << "" << 2 << "<null>";
        QTest::newRow("USB") << 1 << "192.168.1.9" << 3 << "192.168.1.9";
        QTest::newRow("USB empty") << 1 << "" << 3 << "<null>";
    }
    void portTexts()
    {
        QFETCH(int, item);
        QFETCH(QString, ip);
        QFETCH(int, kind);
        QFETCH(QString, text);
        Tagdesk t;
        t.form->Edit1->setText(ip);
        t.connectOn(item);
        const sim::Call open = sim::calls("OpenReader").at(0);
        QCOMPARE(open.args.at(0), kind);
        QCOMPARE(open.text ? QString::fromStdString(*open.text) : QString("<null>"), text);
        // The list's tag holds 1 for serial kinds and 2 for both TCP/IP and USB.
        QCOMPARE(ui::tag(t.form->ComboBox1), kind == 1 ? 1 : 2);
    }

    void networkPortsNeverSetTheRate_data()
    {
        QTest::addColumn<int>("item");
        QTest::newRow("TCP/IP") << 0;
        QTest::newRow("USB") << 1;
    }
    // Connect, disconnect, connect and reset on a network item: neither closing route calls
    // SetBaudRate, and each connect opens the reader once.
    void networkPortsNeverSetTheRate()
    {
        QFETCH(int, item);
        Tagdesk t;
        t.connectOn(item);
        QVERIFY(t.form->Button2->isEnabled());
        t.form->Button2Click();
        t.connectOn(item);
        t.form->Button3Click();
        QVERIFY(sim::calls("SetBaudRate").empty());
        QCOMPARE(sim::calls("OpenReader").size(), size_t(2));
    }

    void disconnectSerial()
    {
        Tagdesk t;
        t.connectOn(2);
        sim::clearJournal();
        t.form->ComboBox1->setCurrentIndex(0);  // the list changes during the connection
        t.form->ComboBox1Change();
        t.form->Button2Click();
        // SetBaudRate is still called, with index 2, although the list now shows TCP/IP, and the
        // status panel already uses the new list text.
        QCOMPARE(callNames(), (QStringList{"SetBaudRate", "CloseReader"}));
        QCOMPARE(sim::calls("SetBaudRate").front().args[1], 2);
        QCOMPARE(t.form->StatusBar1->panelText(0), QString("TCP/IP:关闭"));
        QCOMPARE(t.form->StatusBar1->panelText(1), QString());
        QVERIFY(t.form->Button1->isEnabled() && !t.form->Button2->isEnabled() && !t.form->BitBtn6->isEnabled());
        QCOMPARE(t.messages().size(), 4);  // nothing logged by the disconnect
    }

    // The change handler maps index 0 to 255 and other indexes to themselves. Trace: change to 0
    // sends 255, change to 3 sends 3 and Button1Click sends 3. After the disconnect, setting 0
    // without calling the handler and connecting sends 0, so the connect passes the raw index.
    void stations()
    {
        Tagdesk t;
        t.form->ComboBox12->setCurrentIndex(0);
        t.form->ComboBox12Change();
        t.form->ComboBox12->setCurrentIndex(3);
        t.form->ComboBox12Change();
        t.form->Button1Click();
        t.form->Button2Click();
        t.form->ComboBox12->setCurrentIndex(0);
        t.form->Button1Click();
        const auto picks = sim::calls("SelectStation");
        QCOMPARE(picks.size(), size_t(4));
        QCOMPARE(picks[0].args[0], 255);
        QCOMPARE(picks[1].args[0], 3);
        QCOMPARE(picks[2].args[0], 3);
        QCOMPARE(picks[3].args[0], 0);
    }

    void failedOpen()
    {
        Tagdesk t;
        sim::failCall("OpenReader");
        // Item 5 is COM4. A failed open logs only the one message, leaves the port closed with tag
        // 1, and keeps the form ready to connect again.
        t.connectOn(5);
        QCOMPARE(t.messages(), QStringList{"打开通信口失败 !"});
        QCOMPARE(t.form->StatusBar1->panelText(0), QString("COM4:关闭"));
        QCOMPARE(ui::tag(t.form->ComboBox1), 1);
        QVERIFY(t.form->Button1->isEnabled() && !t.form->Button2->isEnabled());
    }

    // With SetBaudRate and GetFirmwareVersion both failing, the link counts as abnormal. The
    // reader that did open is closed exactly once and its handle is no longer open, yet panel 0
    // still reads COM1:打开.
    void failedLinkCheck()
    {
        Tagdesk t;
        sim::failCall("SetBaudRate");
        sim::failCall("GetFirmwareVersion");
        t.connectOn(2);
        QCOMPARE(t.messages(), (QStringList{"打开读写器成功 !", "通信异常 !"}));
        QCOMPARE(t.form->StatusBar1->panelText(0), QString("COM1:打开"));
        QCOMPARE(t.form->StatusBar1->panelText(1), QString("通信异常"));
        QVERIFY(t.form->Button1->isEnabled() && !t.form->Button2->isEnabled() && !t.form->BitBtn6->isEnabled());
        QCOMPARE(sim::calls("CloseReader").size(), size_t(1));
        QVERIFY(!sim::isOpen(t.form->readerHandle));
    }

    void reset()
    {
        Tagdesk t;
        t.connectOn(2);
        sim::clearJournal();
        t.form->Button3Click();
        // Reset sets the rate, resets the reader and then closes it, in that order.
        QCOMPARE(callNames(), (QStringList{"SetBaudRate", "ResetReader", "CloseReader"}));
        QCOMPARE(t.messages().last(), QString("复位读写器成功 !"));
        QCOMPARE(t.form->StatusBar1->panelText(0), QString("COM1:关闭"));
        QVERIFY(t.form->Button1->isEnabled() && !t.form->Button3->isEnabled());
    }

    // When CloseReader fails during a reset, the failure is logged and both panels keep their open
    // state, while the buttons go back to the disconnected set.
    void resetWhoseCloseFails()
    {
        Tagdesk t;
        t.connectOn(2);
        sim::failCall("CloseReader");
        t.form->Button3Click();
        QCOMPARE(t.messages().last(), QString("复位读写器失败 !"));
        QCOMPARE(t.form->StatusBar1->panelText(0), QString("COM1:打开"));
        QCOMPARE(t.form->StatusBar1->panelText(1), QString("通信正常"));
        QVERIFY(t.form->Button1->isEnabled() && !t.form->Button2->isEnabled() && !t.form->BitBtn39->isEnabled());
    }

    void disconnectEndsIdCollection()
    {
        Tagdesk t;
        t.connectOn(2);
        // Puts Timer1 into a running state with tag 1 and BitBtn40 enabled. The disconnect must
        // clear the tag, stop the timer and disable BitBtn40, and a later connect must not enable
        // it again.
        ui::setTag(t.form->Timer1, 1);
        t.form->Timer1->start();
        t.form->BitBtn40->setEnabled(true);
        t.form->Button2Click();
        QCOMPARE(ui::tag(t.form->Timer1), 0);
        QVERIFY(!t.form->Timer1->isActive() && !t.form->BitBtn40->isEnabled());
        t.connectOn(2);
        QVERIFY(t.form->BitBtn39->isEnabled() && !t.form->BitBtn40->isEnabled());
    }

    // Item 0 shows an editable IP box in place of the rate list. Item 1 shows the same box
    // disabled, with the rate list also disabled. A COM item hides the box and brings back the
    // rate list and its label.
    void portListSwitchesBoxes()
    {
        Tagdesk t;
        TForm1 &f = *t.form;
        f.ComboBox1->setCurrentIndex(0);
        f.ComboBox1Change();
        QVERIFY(f.Edit1->isVisible() && f.Edit1->isEnabled() && !f.ComboBox2->isVisible());
        QCOMPARE(f.Label2->text(), QString("IP 地址"));
        f.ComboBox1->setCurrentIndex(1);
        f.ComboBox1Change();
        QVERIFY(f.Edit1->isVisible() && !f.Edit1->isEnabled() && !f.ComboBox2->isEnabled());
        QCOMPARE(f.Label2->text(), QString("IP 地址"));
        f.ComboBox1->setCurrentIndex(7);
        f.ComboBox1Change();
        QVERIFY(!f.Edit1->isVisible() && f.ComboBox2->isVisible() && f.ComboBox2->isEnabled());
        QCOMPARE(f.Label2->text(), QString("波特率"));
    }

    void portDialog_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::newRow("F1") << int(Qt::NoModifier);
        QTest::newRow("Shift+F1") << int(Qt::ShiftModifier);
        QTest::newRow("Ctrl+F1") << int(Qt::ControlModifier);
        QTest::newRow("Ctrl+Alt+Shift+F1") << int(Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    }
    // Each modifier combination with F1 must open the port dialog. The first answer, 5000 with
    // true, finds the box showing 4001 and sets the simulated TCP port to 5000. The second answer,
    // with false, again finds 4001, so no value carries over between dialogs, and SelectPort stays
    // at one call.
    void portDialog()
    {
        QFETCH(int, modifiers);
        Tagdesk t;
        QString shown;
        answerPortDialog("5000", true, &shown);
        QTest::keyClick(t.form->windowHandle(), Qt::Key_F1, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(shown, QString("4001"));
        QCOMPARE(sim::tcpPort(), 5000u);
        // a fresh dialog every time
        answerPortDialog("6000", false, &shown);
        QTest::keyClick(t.form->windowHandle(), Qt::Key_F1, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(shown, QString("4001"));
        QCOMPARE(sim::calls("SelectPort").size(), size_t(1));
    }

    void portDialogDesign()
    {
        TForm2 dialog;
        QCOMPARE(dialog.windowTitle(), QString("选择端口"));
        QCOMPARE(dialog.Label1->text(), QString("端口号"));
        QCOMPARE(dialog.Edit1->text(), QString("4001"));
        QCOMPARE(dialog.BitBtn1->text(), QString("确定"));
        QCOMPARE(dialog.BitBtn2->text(), QString("取消"));
        // The box's position and size are fixed values the design must keep.
        QCOMPARE(dialog.Edit1->geometry(), QRect(104, 24, 57, 21));

        dialog.show();
        QSignalSpy cancelled(&dialog, &QDialog::rejected);
        // Escape pressed in the number box must reject the dialog exactly once.
        QTest::keyClick(dialog.Edit1, Qt::Key_Escape);
        QCOMPARE(cancelled.count(), 1);
    }

    void portDialogWithNoNumber()
    {
        Tagdesk t;
        answerPortDialog("40a1", true);
        // FormKeyDown is called directly inside ui::guarded. The conversion error for "40a1" must
        // end up in t.errors with no SelectPort call.
        ui::guarded([&] { t.form->FormKeyDown(Qt::Key_F1, Qt::NoModifier); });
        QVERIFY(sim::calls("SelectPort").empty());
        QCOMPARE(t.errors.texts, QStringList{"'40a1' is not a valid integer value."});
    }
};

// QTEST_MAIN builds a main that runs every private slot. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestConnection)
#include "tst_connection.moc"
