// Reader extended functions (page 1, inner page 1): ReaderExtGroup.
#include "Main.h"

#include "ParaTable.h"

using namespace param;

void TForm1::connectReaderExtPage()
{
}

void TForm1::GetReaderExtParams()
{
}

void TForm1::SetReaderExtParams()
{
}
