// Reader extended functions (page 1, inner page 1): ReaderExtGroup.
#include "Main.h"

#include "Events.h"
#include "Lists.h"
#include "ParaTable.h"
#include "ReaderExtCodec.h"

using namespace param;

namespace {

// Pause in milliseconds between switching the offline function on and writing its record interval.
constexpr unsigned PauseBeforeOfflineInterval = 500;  // ms, after switching the offline function

}  // namespace

// Binds the three controls whose state enables other boxes; ComboBox15 also sets the key memo's
// length.
void TForm1::connectReaderExtPage()
{
    ui::onClick(CheckBox66, this, &TForm1::CheckBox66Click);
    ui::onChange(ComboBox15, this, &TForm1::ComboBox15Change);
    ui::onClick(CheckBox27, this, &TForm1::CheckBox27Click);
}

// Each read gets a failure text and a callback given the value's bytes; finish receives the texts
// for the whole group's success and failure.
void TForm1::GetReaderExtParams()
{
    ParameterGroup g = parameterGroup();
    g.read(ParaOfflineEnable, QStringLiteral("查询离线功能使能参数失败 !"),
           [this](const std::uint8_t *v) { CheckBox66->setChecked(v[0] == 1); });
    g.read(ParaOfflineInterval, QStringLiteral("查询离线功能保存记录时间间隔参数失败 !"),
           [this](const std::uint8_t *v) { Edit72->setText(wordText(v)); });
    g.read(ParaEncryptMode, QStringLiteral("查询ID加密模式参数失败 !"), [this](const std::uint8_t *v) {
        ui::selectItem(ComboBox15, readerext::modeIndexOf(v[0]));
        // Runs the mode handler directly so the key controls are enabled and sized for the mode
        // just read.
        ComboBox15Change();
        CheckBox26->setChecked(readerext::staticStorageOf(v[0]));
    });
    g.read(ParaTagSuppression, QStringLiteral("查询标签抑制因子参数失败 !"),
           [this](const std::uint8_t *v) { ui::selectItem(ComboBox19, v[0]); });
    // The range is read only when the filter read returns true.
    if (g.read(ParaTagFilter, QStringLiteral("查询标签过滤标志参数失败 !"),
               [this](const std::uint8_t *v) { CheckBox27->setChecked(v[0] & 1); }))
        g.read(ParaTagRange, QStringLiteral("查询标签最小和最大值参数失败 !"), [this](const std::uint8_t *v) {
            // The minimum comes from bytes 0 to 3 and the maximum from bytes 4 to 7, the layout
            // tagRangeBytes writes.
            Edit42->setText(longText(v));
            Edit43->setText(longText(v + 4));
        });
    g.read(ParaInstallSide, QStringLiteral("查询读写器安装属性参数失败 !"), [this](const std::uint8_t *v) {
        // Bit 0 set checks RadioButton11 and clear checks RadioButton12; the write below maps them
        // back to 1 and 0.
        ui::setRadioChecked(v[0] & 1 ? RadioButton11 : RadioButton12, true);
    });
    g.finish(QStringLiteral("查询读写器参数成功 !"), QStringLiteral("查询读写器参数失败 !"));
}

// Writes the page's controls in this order; each write or check gets its own failure text, and
// finish gets the texts for the overall result.
void TForm1::SetReaderExtParams()
{
    ParameterGroup g = parameterGroup();
    const bool offline = CheckBox66->isChecked();
    // The offline enable goes through SetOLEnable rather than the parameter table; check gets
    // whether the call returned 0.
    g.check(SetOLEnable(readerHandle, offline ? 1 : 0) == 0, QStringLiteral("设置离线功能使能参数失败 !"));
    if (offline) {
        // With offline off, no interval is written and the pause is skipped.
        const int interval = ui::StrToInt(Edit72->text());
        pauseFor(PauseBeforeOfflineInterval);
        g.write(ParaOfflineInterval, wordBytes(interval), QStringLiteral("设置离线功能保存记录时间间隔参数失败 !"));
    }
    // Example: mode index 3 with static storage checked gives 3 + 128 = 131.
    const std::uint8_t mode = readerext::modeByte(ComboBox15->currentIndex(), CheckBox26->isChecked());
    g.write(ParaEncryptMode, mode, QStringLiteral("设置ID加密模式参数失败 !"));
    // The mode byte decides, not the selected mode: the key goes out also from a disabled box.
    // A key without a byte makes no call.
    if (mode != 0)
        g.write(ParaKey, readerext::keyBytes(ui::MemoLines(Memo2).text()), QStringLiteral("设置密钥参数失败 !"));
    g.write(ParaTagSuppression, byteOf(ComboBox19->currentIndex()), QStringLiteral("设置标签抑制因子参数失败 !"));
    // With filtering on, flag 1 is written before the range; with it off, only flag 0 goes out and
    // the range boxes are not read.
    if (CheckBox27->isChecked()) {
        g.write(ParaTagFilter, 1, QStringLiteral("设置标签过滤标志参数失败 !"));
        const int minimum = ui::StrToInt(Edit42->text());
        const int maximum = ui::StrToInt(Edit43->text());
        g.write(ParaTagRange, readerext::tagRangeBytes(minimum, maximum), QStringLiteral("设置标签最小和最大值失败 !"));
    } else {
        g.write(ParaTagFilter, 0, QStringLiteral("设置标签过滤标志参数失败 !"));
    }
    g.write(ParaInstallSide, RadioButton11->isChecked() ? 1 : 0, QStringLiteral("设置读写器安装属性参数失败 !"));
    g.finish(QStringLiteral("设置读写器参数成功 !"), QStringLiteral("设置读写器参数失败 !"));
}

// Enables the interval box and its two labels while offline is checked.
void TForm1::CheckBox66Click()
{
    enableControls({Edit72, Label33, Label102}, CheckBox66->isChecked());
}

void TForm1::ComboBox15Change()
{
    const int mode = ComboBox15->currentIndex();
    // Index -1, nothing selected, leaves every control as it is.
    if (mode < 0)
        return;
    // Switching the mode keeps the key text and the static box as they are.
    const int limit = readerext::keyDigitLimit(mode);
    // Modes 2 and 3 enable the key label, static box and memo; every other mode disables them.
    enableControls({Label43, CheckBox26, Memo2}, limit > 0);
    if (limit == 0)
        return;
    // Mode 2 limits the memo to 16 characters and mode 3 to 32, then moves the focus into it.
    Memo2->setMaxLength(limit);
    Memo2->setFocus();
}

void TForm1::CheckBox27Click()
{
    // Enables the two range boxes and their labels while filtering is checked.
    enableControls({Label87, Label88, Edit42, Edit43}, CheckBox27->isChecked());
}
