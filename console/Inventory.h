// Tag identification: report decoding, the ID filter, the table's row texts and the list file line.
#pragma once

#include "Reader.h"

#include <QString>

#include <array>
#include <cstdint>

namespace inventory {

// GetTagIds from the identification poll: 500 reports asked for, room for 501.
constexpr std::uint32_t PollCapacity = 500;
constexpr int PollBufferSize = 501;

// Timer2's interval for each item of the interval list, in milliseconds.
constexpr std::array<int, 5> PollIntervals{100, 200, 500, 1000, 2000};

// What the poll takes from one TagReport.
struct Reading {
    std::int32_t id = 0;  // the TagId, signed
    std::uint8_t type = 0;
    std::uint8_t flags = 0;
    int rssi = 0;  // meaningful only with TagFlagRssiValid
};
Reading decode(const TagReport &report);

// Both bounds belong to the range; a low bound above the high one passes nothing.
inline bool inRange(std::int32_t id, std::int32_t low, std::int32_t high) { return id >= low && id <= high; }

// Sub-items of a row, after the caption.
enum SubItem { Type, Time, Count, Rssi, Battery, Temperature, Vibration, Tamper, SubItemCount };

// One row of the table as it shows: the caption (the ID) and the sub-items.
struct Row {
    QString caption;
    std::array<QString, SubItemCount> subItems;
};

QString batteryText(std::uint8_t flags);  // "正常" or "异常"
QString yesNo(bool set);                  // "是" or "否"

// A row for a tag no row shows yet, taken at `time`.
Row newRow(const Reading &reading, const QString &time);
// Another report of the tag: time, count, RSSI when valid, battery, vibration and tamper.
void updateRow(Row &row, const Reading &reading, const QString &time);

// One line of the list file (without its line end): ID, type, time, count, RSSI, battery.
QString listLine(const Row &row);

}  // namespace inventory
