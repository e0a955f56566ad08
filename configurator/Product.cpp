// Product page (page 0): ProductGroup.
#include "Main.h"

#include "ParaTable.h"

using namespace param;

void TForm1::connectProductPage()
{
}

void TForm1::GetProductParams()
{
}

void TForm1::SetProductParams()
{
}

void TForm1::ComboBox14Change()
{
}

void TForm1::productDefaults()
{
}
