// Data format (page 3, inner pages 主动上传 and 数据格式): DataFormatGroup.
#include "Main.h"

#include "DataFormatCodec.h"
#include "Events.h"
#include "Lists.h"
#include "ParaTable.h"

using namespace param;

// Both radio buttons go to RadioButton4Click, so switching either way updates the period controls.
void TForm1::connectDataFormatPage()
{
    ui::onClick(RadioButton3, this, &TForm1::RadioButton4Click);
    ui::onClick(RadioButton4, this, &TForm1::RadioButton4Click);
    ui::onClick(CheckBox15, this, &TForm1::CheckBox15Click);
    ui::onClick(CheckBox17, this, &TForm1::CheckBox17Click);
    ui::onClick(CheckBox18, this, &TForm1::CheckBox18Click);
}

// Box i stands for bit i of the interface mask.
std::array<QCheckBox *, 8> TForm1::uploadPortBoxes() const
{
    return {CheckBox7, CheckBox8, CheckBox5, CheckBox10, CheckBox9, CheckBox13, CheckBox24, CheckBox23};
}

std::array<QCheckBox *, 8> TForm1::outputFieldBoxes() const
{
    // Bits 0 to 3 have no box. maskOf writes them as 0, and showMask leaves their values unshown.
    return {nullptr, nullptr, nullptr, nullptr, CheckBox18, CheckBox17, CheckBox16, CheckBox15};
}

void TForm1::RadioButton4Click()
{
    // The period edit and its labels are enabled only for timed upload.
    enableControls({Label6, Edit5, Label14}, RadioButton4->isChecked());
}

void TForm1::CheckBox15Click()
{
    enableControls({Label25, Edit6}, CheckBox15->isChecked());
}

void TForm1::CheckBox17Click()
{
    enableControls({Label29, ComboBox4, Label30, ComboBox10}, CheckBox17->isChecked());
}

void TForm1::CheckBox18Click()
{
    enableControls({Label27, Edit7}, CheckBox18->isChecked());
}

namespace {

std::uint8_t maskOf(const std::array<QCheckBox *, 8> &boxes)
{
    std::array<bool, 8> bits{};
    for (int i = 0; i < 8; ++i)
        bits[i] = boxes[i] && boxes[i]->isChecked();
    // Bit i comes from box i. A null entry counts as unchecked.
    return bitMask(bits);
}

void showMask(const std::array<QCheckBox *, 8> &boxes, std::uint8_t mask)
{
    const auto bits = maskBits(mask);
    for (int i = 0; i < 8; ++i)
        if (boxes[i])
            boxes[i]->setChecked(bits[i]);
}

}  // namespace

void TForm1::SetDataFormatParams()
{
    ParameterGroup g = parameterGroup();
    // 1 means timed upload (RadioButton4) and 0 means instant.
    g.write(ParaUploadMode, RadioButton4->isChecked() ? 1 : 0, QStringLiteral("设置即时/定时发送参数失败 !"));
    // The period text goes out as a two-byte word.
    g.write(ParaUploadPeriod, wordBytes(ui::StrToInt(Edit5->text())), QStringLiteral("定时发送时间参数失败 !"));
    // Each write is queued on the same group, and finish logs one overall result after the
    // separate failure messages.
    g.write(ParaUploadPorts, maskOf(uploadPortBoxes()), QStringLiteral("设置通信口参数失败 !"));
    g.write(ParaOutputFormat, RadioButton10->isChecked() ? 1 : 0, QStringLiteral("设置输出数据格式参数失败 !"));
    g.write(ParaOutputFields, maskOf(outputFieldBoxes()), QStringLiteral("设置数据格式标志参数失败 !"));
    // The start list's index goes in the high nibble and the count index plus one in the low
    // nibble.
    g.write(ParaTagWindow, tagWindowByte(ComboBox10->currentIndex(), ComboBox4->currentIndex()),
            QStringLiteral("设置输出标签起始字节和字节数参数失败 !"));
    // Sent whatever the check boxes show; a text without a whole byte sends nothing.
    g.write(ParaPreamble, codeBytes(Edit6->text()), QStringLiteral("设置前导码参数失败 !"));
    g.write(ParaEndCode, codeBytes(Edit7->text()), QStringLiteral("设置结束码参数失败 !"));
    g.finish(QStringLiteral("设置数据帧参数成功 !"), QStringLiteral("设置数据帧参数失败 !"));
}

void TForm1::GetDataFormatParams()
{
    ParameterGroup g = parameterGroup();
    g.read(ParaUploadMode, QStringLiteral("查询即时/定时发送参数失败！"), [this](const std::uint8_t *b) {
        // Only bit 0 decides the mode. The two radio buttons are set to opposite states.
        const bool timed = b[0] & 0x01;
        ui::setRadioChecked(RadioButton4, timed);
        ui::setRadioChecked(RadioButton3, !timed);
        // This is called directly so the period controls follow the value read.
        RadioButton4Click();
    });
    g.read(ParaUploadPeriod, QStringLiteral("查询定时发送时间参数失败 !"),
           [this](const std::uint8_t *b) { Edit5->setText(wordText(b)); });
    g.read(ParaUploadPorts, QStringLiteral("查询通信口参数失败！"),
           [this](const std::uint8_t *b) { showMask(uploadPortBoxes(), b[0]); });
    g.read(ParaOutputFormat, QStringLiteral("查询输出数据格式参数失败 !"), [this](const std::uint8_t *b) {
        // Only the value 1 selects RadioButton10; every other value selects RadioButton5.
        const bool ascii = b[0] == 1;
        ui::setRadioChecked(RadioButton10, ascii);
        ui::setRadioChecked(RadioButton5, !ascii);
    });
    g.read(ParaOutputFields, QStringLiteral("查询数据格式标志参数失败 !"),
           [this](const std::uint8_t *b) { showMask(outputFieldBoxes(), b[0]); });
    g.read(ParaTagWindow, QStringLiteral("查询输出标签起始字节和字节数参数失败 !"), [this](const std::uint8_t *b) {
        // A byte of 0x23 gives start index 2 and count index 2. A low nibble of 0 gives count
        // index -1.
        const TagWindowIndices window = tagWindowIndices(b[0]);
        ui::selectItem(ComboBox10, window.start);
        ui::selectItem(ComboBox4, window.count);
    });
    g.read(ParaPreamble, QStringLiteral("查询前导码参数失败 !"),
           [this](const std::uint8_t *b) { Edit6->setText(codeText(b)); });
    g.read(ParaEndCode, QStringLiteral("查询结束码参数失败 !"),
           [this](const std::uint8_t *b) { Edit7->setText(codeText(b)); });
    g.finish(QStringLiteral("查询数据帧参数成功 !"), QStringLiteral("查询数据帧参数失败 !"));
}
