// Control interface of the simulated reader, for tests and benchmarks only.
// The programs never include this header.
#pragma once

#include "Reader.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#define READER_SIM_API __attribute__((visibility("default")))

namespace sim {

// One call as the library saw it.
struct Call {
    std::string name;                 // function name, e.g. "OpenReader"
    std::vector<std::int64_t> args;   // scalar arguments in order; the handle first where the
                                      // function takes one; a preset count as its value on entry
    std::optional<std::string> text;  // OpenReader's port text; nullopt for a null pointer
    std::vector<std::uint8_t> data;   // bytes passed in through pointers, in argument order
                                      // (tag ID in, password, data written, entries, date-time)
    std::int64_t result = -1;         // the status returned; -1 for functions without a result
};

struct Tag {
    std::uint8_t type = 1;
    std::uint8_t flags = TagFlagBatteryOk | TagFlagRssiValid;
    std::int8_t rssi = -60;
    LongTagId longId{};                  // bytes 4..7 are the TagId
    TagPassword password{};              // checked when memoryProtected is set
    bool memoryProtected = false;
    std::vector<std::uint8_t> memory = std::vector<std::uint8_t>(4000, 0);  // user memory 0..3999
};

// Makes a tag whose TagId is the given 32-bit number.
READER_SIM_API Tag makeTag(std::uint32_t id, std::uint8_t type = 1);

// Back to a quiet, deterministic reader: no handles open, an empty static field, factory
// parameters, no offline records, an empty matched-ID list, relays open, the clock frozen at
// 2009-06-15 10:20:30, firmware V1.2.3.4, SDK V2.0.1.7, no failures, an empty journal.
READER_SIM_API void reset();

// The drifting demo field the library starts with when no test has called reset().
READER_SIM_API void startDemo();

// Field. GetTagIds reports the tags in the field; queued batches are returned first, one per
// call, exactly as given (up to the caller's capacity).
READER_SIM_API void setField(const std::vector<Tag> &tags);
READER_SIM_API std::vector<Tag> &field();
READER_SIM_API void queueTagReports(const std::vector<TagReport> &batch);

// Failures. A failing function returns `status` (ReaderStatus or TagStatus) and does nothing else;
// `times` < 0 means until cleared. failParameter applies to GetParameter/SetParameter calls whose
// range covers `address`.
READER_SIM_API void failCall(const std::string &function, int status = 1, int times = -1);
READER_SIM_API void failParameter(std::uint16_t address, int status = 1, int times = -1);
READER_SIM_API void clearFailures();
// Makes the next call of a counted function (GetTagIds, GetOLData, GetIdmData) report `count`
// although it writes at most the caller's capacity: a misbehaving library.
READER_SIM_API void overrideCount(const std::string &function, std::uint32_t count);

// Journal of every call since reset() or clearJournal().
READER_SIM_API const std::vector<Call> &journal();
READER_SIM_API std::vector<Call> calls(const std::string &function);
READER_SIM_API void clearJournal();

// Connection state.
READER_SIM_API bool isOpen(ReaderHandle handle);
READER_SIM_API std::uint32_t tcpPort();         // last SelectPort
READER_SIM_API int station();                   // last SelectStation, -1 before any
READER_SIM_API int baudCode();                  // last SetBaudRate on an open handle, -1 before any
READER_SIM_API void setVersions(ReaderVersion firmware, ReaderVersion sdk);

// I/O state.
READER_SIM_API std::uint8_t relayBits();
READER_SIM_API void setRelayBits(std::uint8_t bits);
struct Ptz {
    std::uint32_t action = 0;
    std::uint8_t direction = 0;
};
READER_SIM_API Ptz ptz();

// Offline function and clock. While the offline function is on, every GetTagIds stores one
// record per reported tag, stamped with the reader's clock. GetOLData hands out the stored
// records oldest first and forgets what it handed out.
READER_SIM_API bool offlineEnabled();
READER_SIM_API std::vector<OfflineRecord> &offlineRecords();
READER_SIM_API void setClock(const ReaderDateTime &time, bool running = false);
READER_SIM_API ReaderDateTime clock();

// Matched-ID list and parameter memory.
READER_SIM_API std::vector<IdmEntry> &idmList();
READER_SIM_API std::array<std::uint8_t, 256> &parameters();
READER_SIM_API std::array<std::uint8_t, 256> factoryParameters();

// Helpers for building records.
READER_SIM_API TagReport report(std::uint32_t id, std::uint8_t type = 1,
                                std::uint8_t flags = TagFlagBatteryOk | TagFlagRssiValid,
                                std::int8_t rssi = -60);
READER_SIM_API ReaderDateTime dateTime(int year, int month, int day, int hour, int minute, int second);

}  // namespace sim
