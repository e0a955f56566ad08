// Data format (page 3, inner pages 主动上传 and 数据格式): DataFormatGroup.
#include "Main.h"

#include "ParaTable.h"

using namespace param;

void TForm1::connectDataFormatPage()
{
}

void TForm1::GetDataFormatParams()
{
}

void TForm1::SetDataFormatParams()
{
}
