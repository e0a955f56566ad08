/*
 * Page 4 handlers pass the widgets' choices to the reader on readerHandle: the two relays, the
 * pan-tilt head and a tag's LED. The value encodings come from Io.h.
 */
#include "Main.h"
#include "Io.h"

#include "Records.h"

void TForm1::connectPage4()
{
    ui::on(BitBtn9, &QPushButton::clicked, this, &TForm1::BitBtn9Click);
    ui::on(BitBtn7, &QPushButton::clicked, this, &TForm1::BitBtn7Click);
    ui::on(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    ui::on(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    for (QLineEdit *edit : {Edit13, Edit14, Edit15})
        ui::onKeyPress(edit, this, &TForm1::Edit2KeyPress);
}

void TForm1::BitBtn9Click()
{
    // Item 0 of each radio group means closed. Mask 3 writes both relay bits at once, so closed
    // for Relay1 and open for Relay2 sends bits 0x01.
    const std::uint8_t bits = io::relayBits(RadioGroup1->itemIndex() == 0, RadioGroup2->itemIndex() == 0);
    SetRelayState(readerHandle, io::RelayMask, bits);
}

void TForm1::BitBtn7Click()
{
    std::uint32_t slot = 0;
    // On a failed read the radio groups keep their previous choice.
    if (GetRelayState(readerHandle, &slot) != 0)
        return;
    const auto bits = std::uint8_t(slot);
    RadioGroup1->setItemIndex(io::relayClosed(bits, io::Relay1) ? 0 : 1);
    RadioGroup2->setItemIndex(io::relayClosed(bits, io::Relay2) ? 0 : 1);
}

void TForm1::Button5Click()
{
    // Only one of start and stop is enabled at a time. The direction is the item index plus one,
    // so the first item sends 1.
    Button5->setEnabled(false);
    Button6->setEnabled(true);
    SetPtzControl(readerHandle, io::PtzStart, io::ptzDirection(RadioGroup3->itemIndex()));
}

void TForm1::Button6Click()
{
    Button5->setEnabled(true);
    Button6->setEnabled(false);
    SetPtzControl(readerHandle, io::PtzStop, 0);
}

void TForm1::BitBtn2Click()
{
    // A pasted minus sign gives the two's complement bytes, which show as the same signed number.
    TagId id = records::tagIdFromValue(std::uint32_t(ui::StrToInt(Edit13->text())));
    const int interval = ui::StrToInt(Edit15->text());
    const int seconds = ui::StrToInt(Edit14->text());
    // Edit14 gives the seconds and Edit15 the interval, passed in that argument order.
    SetTagLed(readerHandle, &id, std::uint32_t(seconds), std::uint32_t(interval));
}
