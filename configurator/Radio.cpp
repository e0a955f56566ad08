// Radio (page 4): RfBasicGroup, ChannelGroup 1 and ChannelGroup 2 on the inner pages.
#include "Main.h"

#include "Lists.h"
#include "ParaTable.h"
#include "RadioCodec.h"

#include <array>

using namespace param;

namespace {

// All six routines end with the same summaries.
const QString SetSuccess = QStringLiteral("设置射频参数成功！");
const QString SetFailure = QStringLiteral("设置射频参数失败！");
const QString GetSuccess = QStringLiteral("查询射频参数成功！");
const QString GetFailure = QStringLiteral("查询射频参数失败！");

// The four lists of one module. channel1 and channel2 give them per module in the order frequency,
// power, rate, tag type.
struct Module {
    QComboBox *frequency;
    QComboBox *power;
    QComboBox *rate;
    QComboBox *tagType;
};
using Channel = std::array<Module, 4>;

// The three parameters of a channel, each holding one byte per module in module order.
struct ChannelPieces {
    ParameterPiece frequency;
    ParameterPiece rateLevel;
    ParameterPiece tagType;
};
constexpr ChannelPieces Channel1Pieces{ParaFrequency1, ParaRateLevel1, ParaTagType1};
constexpr ChannelPieces Channel2Pieces{ParaFrequency2, ParaRateLevel2, ParaTagType2};

Channel channel1(const TForm1 &f)
{
    return {{{f.ComboBox34, f.ComboBox25, f.ComboBox35, f.ComboBox3},
             {f.ComboBox40, f.ComboBox43, f.ComboBox41, f.ComboBox42},
             {f.ComboBox22, f.ComboBox29, f.ComboBox23, f.ComboBox24},
             {f.ComboBox30, f.ComboBox33, f.ComboBox31, f.ComboBox32}}};
}

Channel channel2(const TForm1 &f)
{
    return {{{f.ComboBox36, f.ComboBox39, f.ComboBox37, f.ComboBox38},
             {f.ComboBox44, f.ComboBox47, f.ComboBox45, f.ComboBox46},
             {f.ComboBox48, f.ComboBox51, f.ComboBox49, f.ComboBox50},
             {f.ComboBox52, f.ComboBox55, f.ComboBox53, f.ComboBox54}}};
}

// One byte per module, made from its lists.
template <typename Encode>
std::array<std::uint8_t, 4> moduleBytes(const Channel &modules, Encode encode)
{
    std::array<std::uint8_t, 4> bytes{};
    // Byte i comes from module i, so the byte order follows the module order of channel1 and
    // channel2.
    for (std::size_t i = 0; i < modules.size(); ++i)
        bytes[i] = encode(modules[i]);
    return bytes;
}

// The group arrives by value, so each call starts with its own ok flag. All three writes run even
// after a failure, and the summary covers them all.
void setChannel(ParameterGroup group, const Channel &modules, const ChannelPieces &pieces)
{
    group.write(pieces.frequency,
                moduleBytes(modules, [](const Module &m) { return byteOf(m.frequency->currentIndex()); }),
                QStringLiteral("设置频率参数失败！"));
    // Rate goes in the high half and power in the low half: rate 2 and power 5 give 0x25.
    group.write(pieces.rateLevel, moduleBytes(modules, [](const Module &m) {
                    return radio::rateLevelByte(m.rate->currentIndex(), m.power->currentIndex());
                }),
                QStringLiteral("设置功率和速率参数失败！"));
    group.write(pieces.tagType,
                moduleBytes(modules, [](const Module &m) { return radio::tagTypeByte(m.tagType->currentIndex()); }),
                QStringLiteral("设置标签类型参数失败！"));
    group.finish(SetSuccess, SetFailure);
}

void getChannel(ParameterGroup group, const Channel &modules, const ChannelPieces &pieces)
{
    // The show lambdas capture modules by reference, which holds because read calls them before it
    // returns. Byte i selects the frequency item of module i.
    group.read(pieces.frequency, QStringLiteral("查询频率参数失败！"), [&](const std::uint8_t *bytes) {
        for (std::size_t i = 0; i < modules.size(); ++i)
            ui::selectItem(modules[i].frequency, bytes[i]);
    });
    // Byte 0x25 selects power 5 and rate 2 for its module.
    group.read(pieces.rateLevel, QStringLiteral("查询功率和速率参数失败！"), [&](const std::uint8_t *bytes) {
        for (std::size_t i = 0; i < modules.size(); ++i)
            ui::selectItem(modules[i].power, radio::powerIndexOf(bytes[i]));
        for (std::size_t i = 0; i < modules.size(); ++i)
            ui::selectItem(modules[i].rate, radio::rateIndexOf(bytes[i]));
    });
    // Byte 10 selects item 9; byte 0 gives -1.
    group.read(pieces.tagType, QStringLiteral("查询标签类型参数失败！"), [&](const std::uint8_t *bytes) {
        for (std::size_t i = 0; i < modules.size(); ++i)
            ui::selectItem(modules[i].tagType, radio::tagTypeIndexOf(bytes[i]));
    });
    group.finish(GetSuccess, GetFailure);
}

}  // namespace

void TForm1::connectRadioPages()
{
}

void TForm1::GetRfBasicParams()
{
    ParameterGroup group = parameterGroup();
    // Byte n selects item n, which the attenuation lists show as "n dB". Byte 0 goes to ComboBox5
    // and byte 1 to ComboBox8.
    group.read(ParaAttenuation, QStringLiteral("查询通道衰减系数失败 !"), [this](const std::uint8_t *bytes) {
        ui::selectItem(ComboBox5, bytes[0]);
        ui::selectItem(ComboBox8, bytes[1]);
    });
    group.read(ParaRssiThreshold, QStringLiteral("查询RSSI参数失败！"),
               [this](const std::uint8_t *bytes) { ui::selectItemText(ComboBox6, radio::rssiText(bytes[0])); });
    group.finish(GetSuccess, GetFailure);
}

void TForm1::SetRfBasicParams()
{
    ParameterGroup group = parameterGroup();
    // List index n is n dB, so the index itself is the byte.
    const std::array<std::uint8_t, 2> attenuation{byteOf(ComboBox5->currentIndex()), byteOf(ComboBox8->currentIndex())};
    group.write(ParaAttenuation, attenuation, QStringLiteral("设置衰减系数失败 !"));
    // Without a selection the list offers no threshold: nothing is sent, and the group fails.
    if (ComboBox6->currentIndex() < 0)
        group.check(false, QStringLiteral("未选择RSSI参数，RSSI参数未设置！"));
    else
        group.write(ParaRssiThreshold, byteOf(ComboBox6->currentText().toInt()), QStringLiteral("设置RSSI参数失败！"));
    group.finish(SetSuccess, SetFailure);
}

void TForm1::GetChannel1Params()
{
    // Each page routine works on its own group from parameterGroup, so its summary covers only
    // this channel.
    getChannel(parameterGroup(), channel1(*this), Channel1Pieces);
}

void TForm1::SetChannel1Params()
{
    setChannel(parameterGroup(), channel1(*this), Channel1Pieces);
}

void TForm1::GetChannel2Params()
{
    getChannel(parameterGroup(), channel2(*this), Channel2Pieces);
}

void TForm1::SetChannel2Params()
{
    setChannel(parameterGroup(), channel2(*this), Channel2Pieces);
}

void TForm1::fillRssiList()
{
    ui::fillList(ComboBox6, radio::rssiItems());
    // Item 0 is -110.
    ui::selectItem(ComboBox6, 0);
}

void TForm1::fillAttenuationLists()
{
    const QStringList items = radio::attenuationItems();
    // Both attenuation lists get the same items and start at 0 dB.
    for (QComboBox *list : {ComboBox5, ComboBox8}) {
        ui::fillList(list, items);
        ui::selectItem(list, 0);
    }
}

void TForm1::fillFrequencyLists()
{
    // The band comes from the tag of PageControl4. Any value other than 0 or 1 gives no items, and
    // the lists stay as they are.
    const int band = ui::tag(PageControl4);
    const QStringList items = radio::frequencyItems(band);
    if (items.isEmpty())
        return;
    // Start indexes: 46 in band 0 is 387 + 46 = 433 MHz, and 50 to 80 in band 1 are 2450 to 2480
    // MHz.
    const auto &start = band == 0 ? radio::Band433Frequencies : radio::Band2400Frequencies;
    for (const Channel &modules : {channel1(*this), channel2(*this)}) {
        for (std::size_t i = 0; i < modules.size(); ++i) {
            ui::fillList(modules[i].frequency, items);
            ui::selectItem(modules[i].frequency, start[i]);
            if (band == 0)
                ui::selectItem(modules[i].tagType, radio::Band433TagType);
        }
    }
}
