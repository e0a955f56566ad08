// A Tagdesk main window on a quiet simulated reader.
#pragma once

#include "Main.h"
#include "WindowFixture.h"

struct Tagdesk : WindowFixture<TForm1> {
    Tagdesk() : WindowFixture(&TForm1::Memo2, QStringLiteral("^\\d+ : \\S+ ")) {}
};
