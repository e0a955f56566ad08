// A Tagtune main window on a quiet simulated reader.
#pragma once

#include "GroupHarness.h"
#include "Main.h"
#include "WindowFixture.h"

struct Tagtune : WindowFixture<TForm1> {
    explicit Tagtune(int mainWindowMode = 0, int rfBandMode = 1)
        : WindowFixture(&TForm1::Memo1, QStringLiteral("^\\d+   \\S+  :  "), mainWindowMode, rfBandMode)
    {
    }

    // Runs a group routine as its button does (a conversion error ends it with the error box),
    // with the parameter at `failing` failing (none when negative).
    GroupRun run(TForm1::Routine routine, int failing = -1)
    {
        return runGroupRoutine([this] { return messages(); },
                               [this, routine] { ui::guarded([&] { (form.get()->*routine)(); }); }, failing);
    }
};
