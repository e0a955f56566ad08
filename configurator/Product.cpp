// Product page (page 0): ProductGroup.
#include "Main.h"

#include "Events.h"
#include "Lists.h"
#include "ParaTable.h"
#include "ProductCodec.h"

using namespace param;

void TForm1::connectProductPage()
{
    ui::onChange(ComboBox14, this, &TForm1::ComboBox14Change);
}

void TForm1::GetProductParams()
{
    ParameterGroup group = parameterGroup();
    group.read(ParaSerial, QStringLiteral("查询产品标志参数失败 !"), [this](const std::uint8_t *serial) {
        // An invalid serial is reported without failing the group.
        if (!product::serialIsValid(serial)) {
            AddLog(QStringLiteral("产品标志参数无效 !"));
            return;
        }
        // Decodes count bytes of the stored serial from offset from with ui::fromCodePage936.
        // Bytes 0 to 7 give the model ("QZX7315E" becomes "QZX-7315E"), bytes 0 to 11 the head box
        // and bytes 12 to 15 the sequence box.
        const auto text = [serial](int from, int count) {
            return ui::fromCodePage936(QByteArray(reinterpret_cast<const char *>(serial) + from, count));
        };
        ui::selectItemText(ComboBox14, product::modelText(text(0, 8)));
        Edit17->setText(text(0, 12));
        Edit18->setText(text(12, 4));
    });
    group.read(ParaPcbId, QStringLiteral("查询PCB主板标识参数失败 !"), [this](const std::uint8_t *bytes) {
        // A board id that is missing from PcbCodeTable leaves the list as it is.
        if (const int index = product::pcbIndexOf(bytes[0]); index >= 0)
            ui::selectItem(ComboBox16, index);
    });
    group.read(ParaPcbVersion, QStringLiteral("查询PCB板版本参数失败 !"),
               [this](const std::uint8_t *bytes) { ui::selectItem(ComboBox17, bytes[0]); });
    // There is no failure text: with Unlogged, a failed read only clears the flag.
    group.read(ParaMagic, {}, [this](const std::uint8_t *bytes) {
        ui::selectItemText(ComboBox20, QString::number(wordValue(bytes)));
    }, ParameterGroup::Unlogged);
    group.finish(QStringLiteral("查询产品参数成功 !"), QStringLiteral("查询产品参数失败 !"));
}

void TForm1::SetProductParams()
{
    ParameterGroup group = parameterGroup();
    // Normalizes the sequence box first, so "12" becomes "0012" and a non-number becomes "0001".
    // The serial and the MAC below both use this text.
    Edit18->setText(product::sequenceText(product::sequenceNumber(Edit18->text())));

    // The two box texts are joined and encoded. write cuts them to the piece's length, and an
    // empty text sends nothing and leaves the flag unchanged.
    const QByteArray serial = ui::toCodePage936(Edit17->text() + Edit18->text());
    group.write(ParaSerial, std::span(reinterpret_cast<const std::uint8_t *>(serial.data()), serial.size()),
                QStringLiteral("设置产品序列号参数失败 !"));

    // 105 only after 103 went through; one line for both.
    const int board = ComboBox16->currentIndex();
    // No selection (index -1) counts as a failure without any call. Because of &&, the second code
    // is sent only after the id went through.
    bool boardWritten = board >= 0 && board < int(product::PcbCodeTable.size());
    if (boardWritten) {
        const product::PcbCode code = product::PcbCodeTable[board];
        boardWritten = group.set(ParaPcbId, std::span(&code.boardId, 1)) == 0 &&
                       group.set(ParaPcbCode, std::span(&code.secondCode, 1)) == 0;
    }
    group.check(boardWritten, QStringLiteral("设置PCB主板标识参数失败 !"));

    group.write(ParaPcbVersion, byteOf(ComboBox17->currentIndex()), QStringLiteral("设置PCB主板版本参数失败 !"));

    const std::uint32_t r = random.bounded(0x7FFFFFFFu);
    // Four random bytes come first, then the sequence's two bytes; sequence 12 ends the address
    // with 0 and 12.
    group.write(ParaMac, product::macBytes(r, product::sequenceNumber(Edit18->text())), {},
                ParameterGroup::Unlogged);

    // Without a selection the magic list offers no number: nothing is sent, and the group fails.
    if (ComboBox20->currentIndex() < 0)
        group.check(false, {}, ParameterGroup::Unlogged);
    else
        group.write(ParaMagic, wordBytes(ComboBox20->currentText().toInt()), {}, ParameterGroup::Unlogged);

    group.write(ParaProductMarker, product::ProductMarker, {}, ParameterGroup::Unlogged);
    group.finish(QStringLiteral("设置产品参数成功 !"), QStringLiteral("设置产品参数失败 !"));
}

void TForm1::ComboBox14Change()
{
    Edit17->setText(product::serialHead(ComboBox14->currentIndex(), QDate::currentDate()));
}

void TForm1::productDefaults()
{
    // Called directly so the head box shows model 1's prefix and the current year and month.
    ui::selectItem(ComboBox14, 1);
    ComboBox14Change();
}
