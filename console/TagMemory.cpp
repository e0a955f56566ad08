#include "Main.h"

void TForm1::connectPage1()
{
}
