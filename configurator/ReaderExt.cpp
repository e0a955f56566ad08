// Reader extended functions (page 1, inner page 1): ReaderExtGroup.
#include "Main.h"

#include "ParaTable.h"

void TForm1::connectReaderExtPage()
{
}

void TForm1::GetReaderExtParams()
{
}

void TForm1::SetReaderExtParams()
{
}
