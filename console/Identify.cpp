#include "Main.h"

void TForm1::connectPage0()
{
    ui::onKeyPress(Edit11, this, &TForm1::Edit2KeyPress);
    ui::onKeyPress(Edit12, this, &TForm1::Edit2KeyPress);
}
