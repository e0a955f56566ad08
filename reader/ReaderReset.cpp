/*
 * Tries the baud change (serial only), the reset and then the close in that order, and reports
 * overall success and the close on their own.
 */
#include "ReaderReset.h"

ResetOutcome resetAndClose(ReaderHandle handle, bool serial)
{
    bool ok = true;
    if (serial && SetBaudRate(handle, Baud9600) != 0)
        ok = false;
    if (ResetReader(handle) != 0)
        ok = false;
    const bool closed = CloseReader(handle) == 0;
    return {ok && closed, closed};
}
