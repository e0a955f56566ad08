/*
 * Opens and closes the reader connection and keeps the controls and status bar in step with it.
 * Button1Click chooses the port kind from ComboBox1, opens the reader and, on a serial port only,
 * sets the baud rate. It then enables the connected controls and stores the opened item in
 * ComboBox1's tag. Button2Click, Button3Click and FormClose close the connection again. Whether a
 * connection is open is read back from Button2's enabled state.
 */
#include "Main.h"

#include "ReaderReset.h"

#include "Records.h"

namespace {

// ComboBox1's items.
constexpr int TcpIpItem = 0;
// ComboBox1's items from FirstComItem on are serial ports, so any tag value of 2 or more means the
// open port was serial.
constexpr int UsbItem = 1;
constexpr int FirstComItem = 2;

// On a change of the station list, item 0 and no selection both send 255.
constexpr std::uint8_t AnyStationNow = 255;  // no station chosen, or "任意站" on a change of the list

}  // namespace

// Only setConnectionControls changes Button2, so this stays true from a successful open until the
// next close.
bool TForm1::connectionOpen() const
{
    return Button2->isEnabled();
}

void TForm1::setConnectionControls(bool on)
{
    Button1->setEnabled(!on);
    for (QWidget *control : {(QWidget *)Button2, (QWidget *)Button3, (QWidget *)BitBtn3, (QWidget *)BitBtn4})
        control->setEnabled(on);
}

void TForm1::Button1Click()
{
    // The baud list's index is sent as the baud code; ComboBox1Change also sets this list's index
    // to the Baud9600 code.
    const std::uint32_t baudCode = std::uint32_t(ComboBox2->currentIndex());
    const int station = ComboBox7->currentIndex();
    // Index -1, the constructor's starting state, sends 255; any other index is sent as the
    // station number.
    SelectStation(station < 0 ? AnyStationNow : std::uint8_t(station));

    const int item = ComboBox1->currentIndex();
    std::uint8_t portKind;
    QByteArray portText;
    if (item == TcpIpItem) {
        portKind = PortTcpIp;
        // For TCP/IP, the address typed in Edit71 is passed in code page 936.
        portText = ui::toCodePage936(Edit71->text());
    } else if (item == UsbItem) {
        portKind = PortUsb;
    } else {
        portKind = PortSerial;
        portText = ui::toCodePage936(ComboBox1->currentText());
    }
    // A nonzero return means failure. An empty port text, as for USB, is passed as a null pointer.
    if (OpenReader(&readerHandle, portKind, portText.isEmpty() ? nullptr : portText.constData()) != 0) {
        AddLog(QStringLiteral("打开读写器不成功 !"));
        StatusBar1->setPanelText(0, QStringLiteral("  ") + ComboBox1->currentText() + QStringLiteral(":Closed"));
        return;
    }
    AddLog(QStringLiteral("打开读写器成功 !"));
    StatusBar1->setPanelText(0, ComboBox1->currentText() + QStringLiteral(":打开"));

    // When the baud rate cannot be set, the reader is closed again and the controls stay in their
    // closed state.
    if (portKind == PortSerial) {
        if (SetBaudRate(readerHandle, baudCode) != 0) {
            AddLog(QStringLiteral("设置波特率不成功 !"));
            StatusBar1->setPanelText(1, QStringLiteral("通信异常"));
            CloseReader(readerHandle);
            return;
        }
        AddLog(QStringLiteral("设置波特率成功 !"));
    }

    StatusBar1->setPanelText(1, QStringLiteral("通信正常"));
    setConnectionControls(true);
    // Button3Click reads this tag to learn whether the opened port was serial.
    ui::setTag(ComboBox1, item);  // OpenPortIndex

    ReaderVersion version{};
    GetFirmwareVersion(readerHandle, &version);
    AddLog(QStringLiteral("读写器固件程序版本是") + records::versionText(version) + QStringLiteral(" !"));
    GetSdkVersion(readerHandle, &version);
    AddLog(QStringLiteral("读写器SDK版本是") + records::versionText(version) + QStringLiteral(" !"));
}

void TForm1::Button2Click()
{
    // The reader is set back to the 9600 code before closing, whatever kind of port is open.
    SetBaudRate(readerHandle, Baud9600);
    CloseReader(readerHandle);
    setConnectionControls(false);
    StatusBar1->setPanelText(0, ComboBox1->currentText() + QStringLiteral(":关闭"));
    StatusBar1->setPanelText(1, QString());
}

void TForm1::Button3Click()
{
    // The flag tells resetAndClose whether the opened port was serial.
    const ResetOutcome outcome = resetAndClose(readerHandle, ui::tag(ComboBox1) >= FirstComItem);
    if (outcome.closed) {
        StatusBar1->setPanelText(0, ComboBox1->currentText() + QStringLiteral(":关闭"));
        StatusBar1->setPanelText(1, QString());
    }
    setConnectionControls(false);
    AddLog(outcome.ok ? QStringLiteral("更新读写器工作参数成功 !") : QStringLiteral("更新读写器工作参数不成功 !"));
}

void TForm1::FormClose()
{
    // This runs on every window close, so it acts only while a connection is open.
    if (!connectionOpen())
        return;
    SetBaudRate(readerHandle, Baud9600);
    CloseReader(readerHandle);
    setConnectionControls(false);
}

void TForm1::ComboBox1Change()
{
    if (ComboBox1->currentIndex() == TcpIpItem) {
        Label2->setText(QStringLiteral("IP地址"));
        Edit71->show();
        ComboBox2->hide();
    } else {
        Label2->setText(QStringLiteral("波特率"));
        Edit71->hide();
        ComboBox2->show();
        // Serial and USB always start at the 9600 item whenever the port list changes.
        ComboBox2->setCurrentIndex(Baud9600);
    }
}

void TForm1::ComboBox7Change()
{
    const int station = ComboBox7->currentIndex();
    // Item 0 ("任意站") sends 255, like no selection; item 3 sends station 3.
    SelectStation(station <= 0 ? AnyStationNow : std::uint8_t(station));
}
