// Reader basic functions (page 1, inner page 0): ReaderBasicGroup.
#include "Main.h"

#include "ParaTable.h"

using namespace param;

void TForm1::connectReaderBasicPage()
{
}

void TForm1::GetReaderBasicParams()
{
}

void TForm1::SetReaderBasicParams()
{
}

void TForm1::readerBasicDefaults()
{
}
