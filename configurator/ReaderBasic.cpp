// Reader basic functions (page 1, inner page 0): ReaderBasicGroup.
#include "Main.h"

#include "Events.h"
#include "Lists.h"
#include "ParaTable.h"
#include "ReaderBasicCodec.h"

using namespace param;
using readerbasic::IdMatchControl;

namespace {

// Parses the box with ui::StrToInt. Callers then keep the low byte or the low two bytes, so 300 in
// a one-byte box sends 44.
int number(const QLineEdit *box)
{
    return ui::StrToInt(box->text());
}

}  // namespace

void TForm1::connectReaderBasicPage()
{
    // Both radio buttons share one handler, which reads only RadioButton1's state.
    ui::onClick(RadioButton1, this, &TForm1::RadioButton1Click);
    ui::onClick(RadioButton2, this, &TForm1::RadioButton1Click);
    ui::onClick(CheckBox2, this, &TForm1::CheckBox2Click);
    ui::onClick(CheckBox4, this, &TForm1::CheckBox4Click);
    ui::onClick(CheckBox19, this, &TForm1::CheckBox19Click);
    ui::onClick(CheckBox21, this, &TForm1::CheckBox21Click);
}

void TForm1::GetReaderBasicParams()
{
    ParameterGroup g = parameterGroup();
    g.read(ParaTrigger, QStringLiteral("查询触发参数失败 !"), [this](const std::uint8_t *v) {
        // Only bit 0 counts: a set bit checks RadioButton1, a clear bit checks RadioButton2.
        const bool on = v[0] & 1;
        ui::setRadioChecked(RadioButton1, on);
        ui::setRadioChecked(RadioButton2, !on);
    });
    // Single-byte values show as unsigned decimal, 0 to 255.
    g.read(ParaTriggerDelay, QStringLiteral("查询触发延时工作时间参数失败 !"),
           [this](const std::uint8_t *v) { Edit34->setText(byteText(v[0])); });
    g.read(ParaAutoOffDelay, QStringLiteral("查询触发自动关机延时参数失败 !"),
           [this](const std::uint8_t *v) { Edit4->setText(byteText(v[0])); });
    g.read(ParaResidualClear, QStringLiteral("查询触发清除残留数据使能参数失败 !"),
           [this](const std::uint8_t *v) { CheckBox25->setChecked(v[0] & 1); });
    g.read(ParaResidualWait, QStringLiteral("查询触发清除残留数据等待时间参数失败 !"),
           [this](const std::uint8_t *v) { Edit41->setText(byteText(v[0])); });
    // With LoggedOnly, a failed buzzer read is logged but does not clear the flag, so the summary
    // can still be success. Only a byte of exactly 1 checks the box.
    g.read(ParaBuzzer, QStringLiteral("查询蜂鸣器参数失败 !"),
           [this](const std::uint8_t *v) { CheckBox1->setChecked(v[0] == 1); }, ParameterGroup::LoggedOnly);
    // Two bytes are read as one unsigned number, high byte first: 3 and 232 show "1000".
    g.read(ParaUserCode, QStringLiteral("查询用户编码参数失败 !"),
           [this](const std::uint8_t *v) { Edit3->setText(wordText(v)); });
    g.read(ParaTagRefresh, QStringLiteral("查询标签刷新时间间隔参数失败 !"),
           [this](const std::uint8_t *v) { Edit14->setText(wordText(v)); });
    // Bit 0 goes to CheckBox3 and bit 1 to CheckBox14. The same two boxes go back through
    // readerbasic::relayBits on write.
    g.read(ParaRelayAutoClose, QStringLiteral("查询继电器自动闭合参数失败 ! "), [this](const std::uint8_t *v) {
        CheckBox3->setChecked(v[0] & 1);
        CheckBox14->setChecked(v[0] & 2);
    });
    g.read(ParaRelayAutoOpen, QStringLiteral("查询继电器自动断开参数失败 ! "), [this](const std::uint8_t *v) {
        CheckBox2->setChecked(v[0] & 1);
        CheckBox4->setChecked(v[0] & 2);
    });
    g.read(ParaRelay1Delay, QStringLiteral("查询继电器1延时参数失败！"),
           [this](const std::uint8_t *v) { Edit37->setText(byteText(v[0])); });
    g.read(ParaRelay2Delay, QStringLiteral("查询继电器2延时参数失败！"),
           [this](const std::uint8_t *v) { Edit38->setText(byteText(v[0])); });
    g.read(ParaMismatchInterval, QStringLiteral("查询ID匹配检测时间间隔参数失败 !"),
           [this](const std::uint8_t *v) { Edit15->setText(byteText(v[0])); });
    g.read(ParaIdMatch, QStringLiteral("查询ID匹配控制参数失败 !"), [this](const std::uint8_t *v) {
        // One at a time, in this order: the interlocks leave only the mismatch box of the two checked.
        const IdMatchControl c = readerbasic::idMatchOf(v[0]);
        CheckBox19->setChecked(c.match);
        CheckBox21->setChecked(c.mismatch);
        CheckBox20->setChecked(c.relay1);
        CheckBox22->setChecked(c.relay2);
        ui::setRadioChecked(RadioButton7, c.continuousAlarm);
        ui::setRadioChecked(RadioButton8, !c.continuousAlarm);
    });
    g.finish(QStringLiteral("查询读写器参数成功 !"), QStringLiteral("查询读写器参数失败 !"));
}

void TForm1::SetReaderBasicParams()
{
    // Each box is converted just before its call: a box without a number ends the routine there.
    ParameterGroup g = parameterGroup();
    // The values 1 and 0 pick the one-byte overload of write.
    g.write(ParaTrigger, RadioButton1->isChecked() ? 1 : 0, QStringLiteral("设置触发参数失败 !"));
    g.write(ParaTriggerDelay, byteOf(number(Edit34)), QStringLiteral("设置触发延时工作时间参数失败 !"));
    g.write(ParaAutoOffDelay, byteOf(number(Edit4)), QStringLiteral("设置触发自动关机延时参数失败 !"));
    // The wait time is written, and Edit41 parsed, only while clearing is enabled; otherwise the
    // stored wait stays as it was.
    if (CheckBox25->isChecked()) {
        g.write(ParaResidualClear, 1, QStringLiteral("设置触发残留数据清除使能参数失败 !"));
        g.write(ParaResidualWait, byteOf(number(Edit41)), QStringLiteral("设置触发残留数据清除等待时间参数失败 !"));
    } else {
        g.write(ParaResidualClear, 0, QStringLiteral("设置触发残留数据清除使能参数失败 !"));
    }
    // Written with LoggedOnly, like its read.
    g.write(ParaBuzzer, CheckBox1->isChecked() ? 1 : 0, QStringLiteral("设置蜂鸣器参数失败 !"),
            ParameterGroup::LoggedOnly);
    // Two bytes, high byte first: 1000 sends 3 and 232, and values of 65536 or more lose their
    // high part.
    g.write(ParaUserCode, wordBytes(number(Edit3)), QStringLiteral("设置用户编码参数失败 !"));
    g.write(ParaTagRefresh, wordBytes(number(Edit14)), QStringLiteral("设置标签刷新时间间隔参数失败 !"));
    g.write(ParaRelayAutoClose, readerbasic::relayBits(CheckBox3->isChecked(), CheckBox14->isChecked()),
            QStringLiteral("设置继电器自动闭合参数失败 ! "));
    g.write(ParaRelayAutoOpen, readerbasic::relayBits(CheckBox2->isChecked(), CheckBox4->isChecked()),
            QStringLiteral("设置继电器自动断开参数失败 ! "));
    g.write(ParaRelay1Delay, byteOf(number(Edit37)), QStringLiteral("设置继电器1延时参数失败 !"));
    g.write(ParaRelay2Delay, byteOf(number(Edit38)), QStringLiteral("设置继电器2延时参数失败 !"));
    // Brace order fills IdMatchControl's members in their declaration order, so this list must
    // follow that order.
    const IdMatchControl idMatch{CheckBox19->isChecked(), CheckBox21->isChecked(), RadioButton7->isChecked(),
                                 CheckBox20->isChecked(), CheckBox22->isChecked()};
    // Here the id match byte is written before the interval, while the read fetches the interval
    // first.
    g.write(ParaIdMatch, readerbasic::idMatchByte(idMatch), QStringLiteral("设置ID匹配控制参数失败 !"));
    g.write(ParaMismatchInterval, byteOf(number(Edit15)), QStringLiteral("设置ID匹配检测时间间隔参数失败 !"));
    g.finish(QStringLiteral("设置读写器参数成功 !"), QStringLiteral("设置读写器参数失败 !"));
}

void TForm1::readerBasicDefaults()
{
    // Only the buzzer box gets a default here.
    CheckBox1->setChecked(true);
}

void TForm1::RadioButton1Click()
{
    // The delay, auto-off and residual-clear controls are usable only while RadioButton1 is
    // checked.
    enableControls({Label45, Edit34, Label55, Label7, Edit4, Label5, CheckBox25, Edit41, Label85},
                   RadioButton1->isChecked());
}

// Relay 1's delay controls follow CheckBox2, the auto-open box whose bit 0 the read sets.
void TForm1::CheckBox2Click()
{
    enableControls({Label51, Edit37, Label53}, CheckBox2->isChecked());
}

void TForm1::CheckBox4Click()
{
    enableControls({Label52, Edit38, Label54}, CheckBox4->isChecked());
}

void TForm1::CheckBox19Click()
{
    // Unchecking the match box changes nothing else. Checking it clears the mismatch box and runs
    // that box's handler directly, so the mismatch controls are disabled.
    if (!CheckBox19->isChecked())
        return;
    CheckBox21->setChecked(false);
    CheckBox21Click();
}

void TForm1::CheckBox21Click()
{
    // Match and mismatch exclude each other. The interval, relay and alarm controls follow the
    // mismatch box alone.
    if (CheckBox21->isChecked())
        CheckBox19->setChecked(false);
    enableControls({Label41, Edit15, Label42, CheckBox20, CheckBox22, RadioButton7, RadioButton8},
                   CheckBox21->isChecked());
}
