// Radio (page 4): RfBasicGroup, ChannelGroup 1 and ChannelGroup 2 on the inner pages.
#include "Main.h"

#include "ParaTable.h"

using namespace param;

void TForm1::connectRadioPages()
{
}

void TForm1::GetRfBasicParams()
{
}

void TForm1::SetRfBasicParams()
{
}

void TForm1::GetChannel1Params()
{
}

void TForm1::SetChannel1Params()
{
}

void TForm1::GetChannel2Params()
{
}

void TForm1::SetChannel2Params()
{
}

void TForm1::fillRssiList()
{
}

void TForm1::fillAttenuationLists()
{
}

void TForm1::fillFrequencyLists()
{
}
