// The reader library's C interface: functions, records and status types.
// Every record is packed; multi-byte identifiers are most significant byte first.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(_WIN32) && !defined(_WIN64)
// On 32-bit Windows these functions use stdcall, where the callee cleans the stack; a convention
// that differs from the library's corrupts the stack.
#define READER_CALL __stdcall
#else
#define READER_CALL
#endif

#if defined(_WIN32)
#define READER_EXPORT
#else
// Default visibility keeps the symbols exported even when the build hides symbols by default.
#define READER_EXPORT __attribute__((visibility("default")))
#endif

using ReaderHandle = std::uint32_t;  // stored by OpenReader, passed by value to every per-reader call
using ReaderStatus = std::uint16_t;  // 0 success, anything else failure
using TagStatus = std::uint8_t;      // tag memory and password calls: 0 success, see tagStatusMessage

// TagStatus codes.
enum : TagStatus {
    // Any nonzero code is a failure. Code 4 and codes 6 to 15 have no names here.
    TagOk = 0,
    TagCommandError = 1,
    TagRangeError = 2,
    TagPasswordError = 3,
    TagNotFound = 5,
    TagCommandError16 = 16,
};

// OpenReader's port kind: what the port text means.
enum PortKind : std::uint8_t {
    PortSerial = 1,  // a serial port name such as "COM3" or "\\.\COM12"
    // The TCP port is set by SelectPort, so SelectPort is called before OpenReader with this kind.
    PortTcpIp = 2,   // an IPv4 address; the TCP port comes from SelectPort
    PortUsb = 3,
};

// Index of the serial rate, 0..7.
enum BaudCode : std::uint32_t {
    // These are indices passed to SetBaudRate, not the rates themselves. They follow no formula:
    // index 5 is 57600, not twice index 4.
    Baud2400 = 0,
    Baud4800 = 1,
    Baud9600 = 2,
    Baud19200 = 3,
    Baud38400 = 4,
    Baud57600 = 5,
    Baud115200 = 6,
    Baud230400 = 7,
};

// TagFlags bits.
enum : std::uint8_t {
    // Bits are tested with &. Bits 0x02, 0x08, 0x20 and 0x40 have no names.
    TagFlagVibration = 0x01,
    TagFlagTamper = 0x04,
    TagFlagRssiValid = 0x10,
    // A clear bit means the battery was not reported good.
    TagFlagBatteryOk = 0x80,
};

#pragma pack(push, 1)

// Most significant byte first: bytes 00 12 34 56 give 0x00123456.
struct TagId {
    std::uint8_t bytes[4];
};

struct TagPassword {
    std::uint8_t bytes[4];
};

struct LongTagId {
    // longId.bytes[4..7] equal the TagId that the tag memory calls take.
    std::uint8_t bytes[8];  // the last four are the TagId
};

struct ReaderVersion {
    std::uint8_t b[4];
};

struct TagReport {
    std::uint8_t type;
    std::uint8_t reserved1;
    std::uint8_t flags;
    // Signed, -128..127. Without TagFlagRssiValid in flags the value means nothing.
    std::int8_t rssi;  // valid only with TagFlagRssiValid
    std::uint8_t reserved4[5];
    LongTagId longId;
    std::uint8_t reserved17;
};

// Same layout as TagReport; only type and longId are used.
struct IdmEntry {
    std::uint8_t type;
    std::uint8_t reserved1[8];
    LongTagId longId;
    std::uint8_t reserved17;
};

struct ReaderDateTime {
    // The one field stored least significant byte first: the value 0x07D0 is stored as D0 07 00
    // 00.
    std::uint8_t year[4];  // 32-bit, least significant byte first
    std::uint8_t month;
    std::uint8_t day;
    std::uint8_t hour;
    std::uint8_t minute;
    std::uint8_t second;
    std::uint8_t reserved9[3];
};

// 24 bytes: time at 0..11, type at 12, reserved at 13..16, id at 17..20, reserved at 21..23.
struct OfflineRecord {
    ReaderDateTime time;
    std::uint8_t type;
    std::uint8_t reserved13[4];
    TagId id;
    std::uint8_t reserved21[3];
};

#pragma pack(pop)

static_assert(sizeof(TagId) == 4 && sizeof(TagPassword) == 4 && sizeof(LongTagId) == 8);
static_assert(sizeof(ReaderVersion) == 4);
static_assert(sizeof(TagReport) == 18);
static_assert(offsetof(TagReport, type) == 0 && offsetof(TagReport, flags) == 2 &&
              offsetof(TagReport, rssi) == 3 && offsetof(TagReport, longId) == 9 &&
              offsetof(TagReport, reserved17) == 17);
static_assert(sizeof(IdmEntry) == 18);
static_assert(offsetof(IdmEntry, type) == 0 && offsetof(IdmEntry, longId) == 9 &&
              offsetof(IdmEntry, reserved17) == 17);
static_assert(sizeof(ReaderDateTime) == 12);
static_assert(offsetof(ReaderDateTime, month) == 4 && offsetof(ReaderDateTime, day) == 5 &&
              offsetof(ReaderDateTime, hour) == 6 && offsetof(ReaderDateTime, minute) == 7 &&
              offsetof(ReaderDateTime, second) == 8 && offsetof(ReaderDateTime, reserved9) == 9);
static_assert(sizeof(OfflineRecord) == 24);
static_assert(offsetof(OfflineRecord, type) == 12 && offsetof(OfflineRecord, id) == 17 &&
              offsetof(OfflineRecord, reserved21) == 21);

// Counts are in-out: the caller presets its capacity, the library returns how many it wrote.
extern "C" {

// Connection
READER_EXPORT void READER_CALL SelectPort(std::uint32_t tcpPort);
READER_EXPORT void READER_CALL SelectStation(std::uint8_t station);
// On success the handle is stored through the pointer and then passed by value to every later
// call.
READER_EXPORT ReaderStatus READER_CALL OpenReader(ReaderHandle *handle, std::uint8_t portKind,
                                                  const char *portText);
READER_EXPORT ReaderStatus READER_CALL CloseReader(ReaderHandle handle);
READER_EXPORT ReaderStatus READER_CALL ResetReader(ReaderHandle handle);
READER_EXPORT ReaderStatus READER_CALL SetBaudRate(ReaderHandle handle, std::uint32_t baudCode);
READER_EXPORT ReaderStatus READER_CALL GetFirmwareVersion(ReaderHandle handle, ReaderVersion *version);
READER_EXPORT ReaderStatus READER_CALL GetSdkVersion(ReaderHandle handle, ReaderVersion *version);

// Tags
READER_EXPORT ReaderStatus READER_CALL ClearTagIds(ReaderHandle handle);
// count is in-out: reports must have room for the preset *count entries, and on return *count
// holds how many were filled.
READER_EXPORT ReaderStatus READER_CALL GetTagIds(ReaderHandle handle, std::uint32_t *output,
                                                 std::uint32_t *count, TagReport *reports);
// length is 8-bit, so one call moves at most 255 bytes. data must hold length bytes.
READER_EXPORT TagStatus READER_CALL ReadTagUser(ReaderHandle handle, TagId *id, std::uint16_t address,
                                                std::uint8_t length, std::uint8_t *data);
READER_EXPORT TagStatus READER_CALL ReadTagUserWithID(ReaderHandle handle, TagId *id,
                                                      std::uint16_t address, std::uint8_t length,
                                                      std::uint8_t *data);
READER_EXPORT TagStatus READER_CALL WriteTagUser(ReaderHandle handle, TagId *id, std::uint16_t address,
                                                 std::uint8_t length, std::uint8_t *data);
READER_EXPORT TagStatus READER_CALL WriteTagUserWithID(ReaderHandle handle, TagId *id,
                                                       std::uint16_t address, std::uint8_t length,
                                                       std::uint8_t *data);
READER_EXPORT void READER_CALL EnterTagPassword(ReaderHandle handle, TagPassword *password);
READER_EXPORT TagStatus READER_CALL SetTagPassword(ReaderHandle handle, TagId *id,
                                                   TagPassword *newPassword);
// The interval is in units of 100 ms: 5 flashes every 500 ms.
READER_EXPORT void READER_CALL SetTagLed(ReaderHandle handle, TagId *id, std::uint32_t seconds,
                                         std::uint32_t interval100ms);

// I/O
READER_EXPORT void READER_CALL SetRelayState(ReaderHandle handle, std::uint32_t mask, std::uint8_t bits);
READER_EXPORT ReaderStatus READER_CALL GetRelayState(ReaderHandle handle, std::uint32_t *bits);
READER_EXPORT void READER_CALL SetPtzControl(ReaderHandle handle, std::uint32_t action,
                                             std::uint8_t direction);

// Offline records, clock, ID matching
READER_EXPORT ReaderStatus READER_CALL SetOLEnable(ReaderHandle handle, std::uint8_t on);
// As with GetTagIds, records must hold the preset *count entries, and *count comes back as the
// number written.
READER_EXPORT ReaderStatus READER_CALL GetOLData(ReaderHandle handle, std::uint8_t *output,
                                                 std::uint32_t *count, OfflineRecord *records);
READER_EXPORT ReaderStatus READER_CALL SetReaderDateTime(ReaderHandle handle, ReaderDateTime *time);
READER_EXPORT ReaderStatus READER_CALL GetReaderDateTime(ReaderHandle handle, ReaderDateTime *time);
READER_EXPORT ReaderStatus READER_CALL GetIdmData(ReaderHandle handle, std::uint8_t *preset,
                                                  std::uint32_t *count, IdmEntry *entries);
READER_EXPORT ReaderStatus READER_CALL SetIdmData(ReaderHandle handle, std::uint32_t one,
                                                  std::uint32_t eight, std::uint32_t count,
                                                  IdmEntry *entries);

// Parameter memory, 256 bytes
READER_EXPORT ReaderStatus READER_CALL GetParameter(ReaderHandle handle, std::uint16_t address,
                                                    std::uint8_t length, std::uint8_t *buffer);
READER_EXPORT ReaderStatus READER_CALL SetParameter(ReaderHandle handle, std::uint16_t address,
                                                    std::uint8_t length, std::uint8_t *buffer);
}
