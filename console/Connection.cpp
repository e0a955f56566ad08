/*
 * Opens, closes and resets the reader connection from the main window and keeps the controls in
 * step with it. Button1Click opens the port chosen in ComboBox1, stores its port class in the
 * combo's tag and checks the link by reading the firmware version. Button2Click and Button3Click
 * read that tag to decide whether the serial baud rate is restored before closing. The station
 * from ComboBox12 is selected before each open and on every change of the combo, and closing or
 * resetting stops a running ID collection.
 */
#include "Main.h"

#include "ReaderReset.h"

#include "Records.h"

#include <QTimer>

namespace {

// PortClass values kept in ComboBox1's tag.
constexpr int PortClassSerial = 1;
constexpr int PortClassNetwork = 2;  // TCP/IP or USB

constexpr int TcpIpItem = 0;
constexpr int UsbItem = 1;
constexpr int FirstComItem = 2;
constexpr int FirstPrefixedComItem = 10;  // COM9 and up need the device prefix

}  // namespace

// On enables every control that needs an open reader and disables Button1; off also disables
// Button6 and BitBtn40, which on leaves as they were.
void TForm1::setConnectionControls(bool on)
{
    Button1->setEnabled(!on);
    const QList<QWidget *> controls{Button2, Button3, Button5, BitBtn2,  BitBtn3,  BitBtn4,  BitBtn6,  BitBtn7,
                                    BitBtn9, BitBtn10, BitBtn11, BitBtn30, BitBtn32, BitBtn36, BitBtn37, BitBtn39};
    for (QWidget *control : controls)
        control->setEnabled(on);
    if (!on) {
        Button6->setEnabled(false);
        BitBtn40->setEnabled(false);
    }
}

void TForm1::Button1Click()
{
    // The baud combo's item index is passed directly as the rate code.
    const std::uint32_t baudCode = std::uint32_t(ComboBox2->currentIndex());
    SelectStation(std::uint8_t(ComboBox12->currentIndex()));

    const int item = ComboBox1->currentIndex();
    std::uint8_t portKind;
    QString portText;
    if (item == TcpIpItem || item == UsbItem) {
        ui::setTag(ComboBox1, PortClassNetwork);
        portKind = item == TcpIpItem ? PortTcpIp : PortUsb;
        portText = Edit1->text();
    } else {
        ui::setTag(ComboBox1, PortClassSerial);
        portKind = PortSerial;
        // Items 10 and up are opened as "\\.\" followed by the item text; lower serial items use
        // the text as it is.
        portText = (item >= FirstPrefixedComItem ? QStringLiteral("\\\\.\\") : QString()) + ComboBox1->currentText();
    }
    const QByteArray portBytes = ui::toCodePage936(portText);
    // An empty port text is passed as a null pointer.
    if (OpenReader(&readerHandle, portKind, portBytes.isEmpty() ? nullptr : portBytes.constData()) != 0) {
        AddLog(QStringLiteral("打开通信口失败 !"));
        StatusBar1->setPanelText(0, ComboBox1->currentText() + QStringLiteral(":关闭"));
        return;
    }
    AddLog(QStringLiteral("打开读写器成功 !"));
    StatusBar1->setPanelText(0, ComboBox1->currentText() + QStringLiteral(":打开"));

    // Only serial ports set the baud rate, and a failure there is not fatal; the version read
    // below decides.
    if (portKind == PortSerial && SetBaudRate(readerHandle, baudCode) == 0)
        AddLog(QStringLiteral("通信正常 !"));

    ReaderVersion version{};
    // The firmware version read is the link check; on failure the reader is closed again and the
    // controls are not switched on.
    if (GetFirmwareVersion(readerHandle, &version) != 0) {
        AddLog(QStringLiteral("通信异常 !"));
        StatusBar1->setPanelText(1, QStringLiteral("通信异常"));
        CloseReader(readerHandle);
        return;
    }
    StatusBar1->setPanelText(1, QStringLiteral("通信正常"));
    setConnectionControls(true);
    AddLog(QStringLiteral("读写器固件版本是 ") + records::versionText(version) + QStringLiteral(" !"));
    // The SDK version reuses the same struct, and its result is not checked.
    GetSdkVersion(readerHandle, &version);
    AddLog(QStringLiteral("读写器开发包版本是 ") + records::versionText(version) + QStringLiteral(" !"));
}

void TForm1::Button2Click()
{
    // A serial link is set back to 9600 baud before closing, using the class stored by the last
    // open.
    if (ui::tag(ComboBox1) != PortClassNetwork)
        SetBaudRate(readerHandle, Baud9600);
    CloseReader(readerHandle);
    setConnectionControls(false);
    StatusBar1->setPanelText(0, ComboBox1->currentText() + QStringLiteral(":关闭"));
    StatusBar1->setPanelText(1, QString());
    endIdCollection();
}

void TForm1::Button3Click()
{
    // resetAndClose is told whether the link is serial and reports separately whether the reader
    // closed and whether the reset succeeded.
    const ResetOutcome outcome = resetAndClose(readerHandle, ui::tag(ComboBox1) != PortClassNetwork);
    if (outcome.closed) {
        StatusBar1->setPanelText(0, ComboBox1->currentText() + QStringLiteral(":关闭"));
        StatusBar1->setPanelText(1, QString());
    }
    // The controls go off and collection ends even when the reader did not close.
    setConnectionControls(false);
    endIdCollection();
    AddLog(outcome.ok ? QStringLiteral("复位读写器成功 !") : QStringLiteral("复位读写器失败 !"));
}

void TForm1::endIdCollection()
{
    // Tag 1 marks a running collection timer; stopping it clears the tag so a second call does
    // nothing.
    if (ui::tag(Timer1) == 1) {
        Timer1->stop();
        ui::setTag(Timer1, 0);
    }
}

void TForm1::ComboBox1Change()
{
    const int item = ComboBox1->currentIndex();
    if (item == TcpIpItem) {
        Edit1->show();
        Edit1->setEnabled(true);
        ComboBox2->hide();
        Label2->setText(QStringLiteral("IP 地址"));
    } else if (item == UsbItem) {
        Edit1->setEnabled(false);
        ComboBox2->setEnabled(false);
    } else if (item >= FirstComItem) {
        Edit1->hide();
        ComboBox2->show();
        ComboBox2->setEnabled(true);
        Label2->setText(QStringLiteral("波特率"));
    }
}

void TForm1::ComboBox12Change()
{
    const int item = ComboBox12->currentIndex();
    // Item 0 selects station 255 and every other item its own index.
    SelectStation(item == 0 ? 255 : std::uint8_t(item));
}
