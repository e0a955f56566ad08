// Port parameters (page 2): CommGroup.
#include "Main.h"

#include "CommCodec.h"
#include "Events.h"
#include "Lists.h"
#include "ParaTable.h"

using namespace param;

namespace {

using Boxes = std::array<QLineEdit *, 4>;

// The boxes are read in the order passed, first octet first, and each text goes through
// ui::StrToInt.
TcpIpBlock::Address addressOf(const Boxes &boxes)
{
    TcpIpBlock::Address out{};
    for (int i = 0; i < 4; ++i)
        out[i] = ui::StrToInt(boxes[i]->text());
    return out;
}

void showAddress(const Boxes &boxes, const TcpIpBlock::Address &address)
{
    for (int i = 0; i < 4; ++i)
        boxes[i]->setText(QString::number(address[i]));
}

// parts needs at least four entries. Each default below has exactly four.
void setAddress(const Boxes &boxes, const QStringList &parts)
{
    for (int i = 0; i < 4; ++i)
        boxes[i]->setText(parts[i]);
}

// A MAC box gives the byte of its first two characters; with fewer nothing is guessed.
std::uint8_t macByte(QLineEdit *box)
{
    // An empty or one-character box throws. SetCommParams reads all the MAC boxes before its first
    // write, so a short box stops it before anything reaches the reader.
    if (box->text().size() < 2)
        throw ui::Exception(QStringLiteral("MAC地址每格须为两位十六进制数!"));
    return HexPairToByte(box->text());
}

// The private defaults of the address boxes.
const QStringList DefaultIp{"192", "168", "1", "200"};
// Only commTcpIpDefaults uses these.
const QStringList DefaultGateway{"192", "168", "1", "1"};
const QStringList DefaultMask{"255", "255", "255", "0"};

}  // namespace

void TForm1::connectCommPage()
{
    // Each click recomputes which boxes are enabled.
    ui::onClick(CheckBox11, this, &TForm1::CheckBox11Click);
    ui::onClick(CheckBox12, this, &TForm1::CheckBox12Click);
    ui::useTypedListText(ComboBox27);
}

std::array<QLineEdit *, 6> TForm1::macBoxes() const
{
    // The boxes are in MAC byte order, with Edit8 as byte 0. GetCommParams and SetCommParams both
    // use this list, so they agree.
    return {Edit8, Edit9, Edit10, Edit11, Edit12, Edit13};
}

void TForm1::CheckBox11Click()
{
    // When client mode is checked, the target address, target port and client port boxes are
    // enabled, together with their labels.
    enableControls({Label56, Label57, Label58, Edit16, Edit19, Edit20, Edit35, Edit36, Edit39},
                   CheckBox11->isChecked());
}

void TForm1::CheckBox12Click()
{
    // When the automatic address is checked, the twelve IP, mask and gateway boxes are disabled.
    enableControls({Edit22, Edit23, Edit24, Edit25, Edit26, Edit27, Edit28, Edit29, Edit30, Edit31, Edit32, Edit33},
                   !CheckBox12->isChecked());
}

void TForm1::GetCommParams()
{
    // Every read goes through g. At the end, finish shows its success or failure message for the
    // whole group.
    ParameterGroup g = parameterGroup();
    const QString tcpFailed = QStringLiteral("查询TCP/IP参数失败 !");
    // read returns whether the block arrived. Only then are the two click handlers rerun, so the
    // enabled boxes match the check states just set.
    const bool block = g.read(ParaTcpIp, tcpFailed, [this](const std::uint8_t *bytes) {
        const TcpIpBlock b = TcpIpBlock::fromBytes(bytes);
        CheckBox11->setChecked(b.clientMode);
        CheckBox12->setChecked(b.autoAddress);
        const auto mac = macBoxes();
        for (int i = 0; i < 6; ++i)
            mac[i]->setText(hexText(std::span(&b.mac[i], 1)));
        showAddress({Edit22, Edit23, Edit24, Edit25}, b.ip);
        showAddress({Edit26, Edit27, Edit28, Edit29}, b.mask);
        showAddress({Edit30, Edit31, Edit32, Edit33}, b.gateway);
        Edit21->setText(QString::number(b.port));
        // Edit20, Edit19, Edit16, Edit35 is the target's octet order. SetCommParams uses the same
        // order, and the two must stay in step.
        showAddress({Edit20, Edit19, Edit16, Edit35}, b.target);
        Edit36->setText(QString::number(b.targetPort));
    }, ParameterGroup::LoggedOnly);
    if (block) {
        CheckBox11Click();
        CheckBox12Click();
    }
    g.read(ParaClientPort, tcpFailed, [this](const std::uint8_t *b) { Edit39->setText(wordText(b)); },
           ParameterGroup::LoggedOnly);
    g.read(ParaKeepAlive, tcpFailed, [this](const std::uint8_t *b) { Edit40->setText(wordText(b)); },
           ParameterGroup::LoggedOnly);
    g.read(ParaRs485Baud, QStringLiteral("查询RS-485波特率参数失败！"),
           [this](const std::uint8_t *b) { ui::selectItem(ComboBox12, b[0]); });
    g.read(ParaIdAnswer, QStringLiteral("查询ID应答传输参数失败！"),
           [this](const std::uint8_t *b) { CheckBox6->setChecked(b[0] == 1); });
    // The protocol and interval bytes are 1-based and the lists are 0-based. Byte 1 selects item
    // 0, and SetCommParams adds the 1 back.
    g.read(ParaWiegandProtocol, QStringLiteral("查询Wiegand协议参数失败！"),
           [this](const std::uint8_t *b) { ui::selectItem(ComboBox11, b[0] - 1); });
    g.read(ParaWiegandInterval, QStringLiteral("查询Wiegand输出间隔参数失败！"),
           [this](const std::uint8_t *b) { ui::selectItem(ComboBox9, b[0] - 1); });
    g.read(ParaWiegandPulseWidth, QStringLiteral("查询Wiegand输出脉冲宽度参数失败！"),
           [this](const std::uint8_t *b) { Edit1->setText(byteText(b[0])); });
    g.read(ParaWiegandPulsePeriod, QStringLiteral("查询Wiegand输出脉冲周期参数失败！"),
           [this](const std::uint8_t *b) { Edit2->setText(byteText(b[0])); });
    // The start byte is the list index itself.
    g.read(ParaWiegandStartByte, QStringLiteral("查询Wiegand输出起始字节参数失败！"),
           [this](const std::uint8_t *b) { ui::selectItem(ComboBox27, b[0]); });
    g.finish(QStringLiteral("查询通信口参数成功!"), QStringLiteral("查询通信口参数失败!"));
}

void TForm1::SetCommParams()
{
    ParameterGroup g = parameterGroup();

    // Every box is converted, also the disabled ones.
    TcpIpBlock b;
    b.clientMode = CheckBox11->isChecked();
    b.autoAddress = CheckBox12->isChecked();
    const auto mac = macBoxes();
    for (int i = 0; i < 6; ++i)
        b.mac[i] = macByte(mac[i]);
    b.ip = addressOf({Edit22, Edit23, Edit24, Edit25});
    b.mask = addressOf({Edit26, Edit27, Edit28, Edit29});
    b.gateway = addressOf({Edit30, Edit31, Edit32, Edit33});
    b.port = ui::StrToInt(Edit21->text());
    b.target = addressOf({Edit20, Edit19, Edit16, Edit35});
    b.targetPort = ui::StrToInt(Edit36->text());
    // The whole TCP/IP block is written first. The client port and keep-alive are then written as
    // separate words.
    g.write(ParaTcpIp, b.bytes(), QStringLiteral("设置TCP/IP参数失败!"));

    const QString tcpFailed = QStringLiteral("设置TCP/IP参数失败! ");
    g.write(ParaClientPort, wordBytes(ui::StrToInt(Edit39->text())), tcpFailed);
    g.write(ParaKeepAlive, wordBytes(ui::StrToInt(Edit40->text())), tcpFailed);
    g.write(ParaRs485Baud, byteOf(ComboBox12->currentIndex()), QStringLiteral("设置RS-485波特率参数失败! "));
    // 1 when checked, matching the read, which checks the box only when the byte is 1.
    g.write(ParaIdAnswer, CheckBox6->isChecked() ? 1 : 0, QStringLiteral("设置ID应答传输参数失败! "));
    g.write(ParaWiegandProtocol, byteOf(ComboBox11->currentIndex() + 1), QStringLiteral("设置Wiegand协议参数失败！"));
    g.write(ParaWiegandInterval, byteOf(ComboBox9->currentIndex() + 1),
            QStringLiteral("设置Wiegand输出间隔参数失败！"));
    g.write(ParaWiegandPulseWidth, byteOf(ui::StrToInt(Edit1->text())),
            QStringLiteral("设置Wiegand输出脉冲宽度参数失败！"));
    g.write(ParaWiegandPulsePeriod, byteOf(ui::StrToInt(Edit2->text())),
            QStringLiteral("设置Wiegand输出脉冲周期参数失败！"));
    g.write(ParaWiegandStartByte, byteOf(ComboBox27->currentIndex()),
            QStringLiteral("设置Wiegand输出起始字节参数失败！"));
    g.finish(QStringLiteral("设置通信口参数成功 !"), QStringLiteral("设置通信口参数失败 !"));
}

void TForm1::commSerialDefaults()
{
    // Under SetCommParams' +1, item 0 here is protocol byte 1 and item 9 of ComboBox9 is interval
    // byte 10.
    ui::selectItem(ComboBox11, 0);
    ui::selectItem(ComboBox12, 2);
    CheckBox6->setChecked(false);
    CheckBox6->setEnabled(false);
    ui::selectItem(ComboBox9, 9);
    Edit1->setText(QStringLiteral("8"));
    Edit2->setText(QStringLiteral("12"));
    ui::selectItem(ComboBox27, 0);
}

void TForm1::commTcpIpDefaults()
{
    // Only the port and the three local addresses are reset. The MAC, the check boxes and the
    // target boxes keep their values.
    Edit21->setText(QStringLiteral("4001"));
    setAddress({Edit22, Edit23, Edit24, Edit25}, DefaultIp);
    setAddress({Edit26, Edit27, Edit28, Edit29}, DefaultMask);
    setAddress({Edit30, Edit31, Edit32, Edit33}, DefaultGateway);
}
