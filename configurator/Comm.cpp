// Port parameters (page 2): CommGroup.
#include "Main.h"

#include "ParaTable.h"

using namespace param;

void TForm1::connectCommPage()
{
}

void TForm1::GetCommParams()
{
}

void TForm1::SetCommParams()
{
}

void TForm1::commSerialDefaults()
{
}

void TForm1::commTcpIpDefaults()
{
}
