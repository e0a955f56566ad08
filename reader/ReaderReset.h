#pragma once

#include "Reader.h"

// Ends a connection by resetting the reader: back to 9600 bps (serial ports only), reset, close.
struct ResetOutcome {
    bool ok;      // all calls succeeded
    bool closed;  // CloseReader succeeded
};
ResetOutcome resetAndClose(ReaderHandle handle, bool serial);
