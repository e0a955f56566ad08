// Page 2's text formats, without widgets.
#pragma once

#include "Reader.h"

#include <QString>

#include <cstdint>

namespace offline {

// Records in the buffer that GetOLData fills, and the count it is asked for.
constexpr int RecordBufferSize = 201;
constexpr std::uint32_t RecordsAsked = 100;

// How many records of the buffer to show for the count the library returned: none for a count
// of 0 or less (read as signed), never more than the buffer holds.
int recordsToShow(std::uint32_t count);

// "<date-time text>  <type>*<signed TagId>"; throws ui::ConvertError for an impossible date or time.
QString recordLine(const OfflineRecord &record);

}  // namespace offline
