// Positioning read (page 5): LocateGroup.
#include "Main.h"

#include "ParaTable.h"

using namespace param;

void TForm1::connectLocatePage()
{
}

void TForm1::GetLocateParams()
{
}

void TForm1::SetLocateParams()
{
}

void TForm1::fillLocateLists()
{
}

void TForm1::locateDefaults()
{
}
