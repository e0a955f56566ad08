// Positioning read (page 5): LocateGroup.
#include "Main.h"

#include "Lists.h"
#include "ParaTable.h"
#include "RadioCodec.h"

using namespace param;

namespace {

// The lists' first items: sensitivity 1 and invalid judgement 6.
constexpr int LocateSensitivityFirst = 1;
// A list item's index is the stored value minus the list's first value: a sensitivity byte of 3
// selects item 2.
constexpr int InvalidSensitivityFirst = 6;

}  // namespace

void TForm1::connectLocatePage()
{
}

// Read mode 1 checks RadioButton9; any other value checks RadioButton6.
void TForm1::GetLocateParams()
{
    ParameterGroup group = parameterGroup();
    group.read(ParaReadMode, QStringLiteral("查询读写器读卡模式参数失败！"), [this](const std::uint8_t *bytes) {
        ui::setRadioChecked(bytes[0] == 1 ? RadioButton9 : RadioButton6, true);
    });
    group.read(ParaLocateSensitivity, QStringLiteral("查询定位灵敏读参数失败！"), [this](const std::uint8_t *bytes) {
        // A byte below the first value gives a negative index.
        ui::selectItem(ComboBox13, bytes[0] - LocateSensitivityFirst);
    });
    group.read(ParaInvalidSensitivity, QStringLiteral("查询标签失效判定灵敏度参数失败！"),
               [this](const std::uint8_t *bytes) { ui::selectItem(ComboBox18, bytes[0] - InvalidSensitivityFirst); });
    group.finish(QStringLiteral("查询Kaldra参数成功！"), QStringLiteral("查询Kaldra参数失败！"));
}

void TForm1::SetLocateParams()
{
    ParameterGroup group = parameterGroup();
    // The index is turned back into a value by adding the first value, which undoes the offset
    // used when reading.
    group.write(ParaLocateSensitivity, byteOf(ComboBox13->currentIndex() + LocateSensitivityFirst),
                QStringLiteral("设置定位灵敏读参数失败！"));
    group.write(ParaInvalidSensitivity, byteOf(ComboBox18->currentIndex() + InvalidSensitivityFirst),
                QStringLiteral("设置标签失效判定灵敏度参数失败！"));
    // Read mode is queried here, but only the two sensitivities are written.
    group.finish(QStringLiteral("设置Kaldra参数成功！"), QStringLiteral("设置Kaldra参数失败！"));
}

void TForm1::fillLocateLists()
{
    // Both lists start at item 0, which is the first value.
    ui::fillList(ComboBox13, radio::numberTexts(LocateSensitivityFirst, 10));
    ui::selectItem(ComboBox13, 0);
    ui::fillList(ComboBox18, radio::numberTexts(InvalidSensitivityFirst, 30));
    ui::selectItem(ComboBox18, 0);
}

void TForm1::locateDefaults()
{
    // The defaults are read mode RadioButton9 and each list's first value.
    ui::setRadioChecked(RadioButton9, true);
    ui::selectItem(ComboBox13, 0);
    ui::selectItem(ComboBox18, 0);
}
