// The simulated reader: the 28 library functions and the control interface of ReaderSim.h.
// Single-threaded; everything that depends on time (the demo field, a running clock) is
// brought up to date from the wall clock when a call arrives.
#include "ReaderSim.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <deque>
#include <initializer_list>
#include <map>
#include <random>
#include <string_view>
#include <utility>

namespace {

using SteadyClock = std::chrono::steady_clock;

// ReaderStatus values.
constexpr ReaderStatus kOk = 0;
constexpr ReaderStatus kNotOpen = 1;      // handle never opened or already closed
constexpr ReaderStatus kBadArgument = 2;  // null pointer, value or range out of bounds
constexpr ReaderStatus kNoPort = 3;       // port kind or port text not accepted


// Tag user memory is 4000 bytes, of which one call moves 1 to 96 bytes. The parameter memory has
// 256 bytes.
constexpr std::size_t kTagMemorySize = 4000;
constexpr std::size_t kTagMaxLength = 96;
constexpr std::size_t kParameterSize = 256;
// The matched-ID list holds at most 2048 entries, and GetTagIds keeps the newest 100000 offline
// records.
constexpr std::size_t kIdmCapacity = 2048;
constexpr std::size_t kOfflineCapacity = 100000;
// In demo mode the journal is halved each time it reaches 200000 calls; otherwise it grows without
// bound.
constexpr std::size_t kDemoJournalLimit = 200000;
// Parameter byte 87 is the offline switch: SetOLEnable writes it and offlineEnabled tests it for
// 1.
constexpr std::uint16_t kParaOfflineEnable = 87;

// The demo field changes once per 500 ms of steady-clock time.
constexpr auto kDemoStep = std::chrono::milliseconds(500);
constexpr int kDemoMaxCatchUp = 120;  // steps replayed at most after a long pause

// ---- Byte helpers ----

std::uint32_t tagIdValue(const std::uint8_t *b) {
    // Big-endian: bytes {0x00, 0x01, 0x86, 0xA1} give 100001.
    return std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | b[3];
}

void putBigEndian32(std::uint8_t *b, std::uint32_t v) {
    b[0] = std::uint8_t(v >> 24);
    b[1] = std::uint8_t(v >> 16);
    b[2] = std::uint8_t(v >> 8);
    b[3] = std::uint8_t(v);
}

void putBigEndian16(std::uint8_t *b, std::uint16_t v) {
    b[0] = std::uint8_t(v >> 8);
    b[1] = std::uint8_t(v);
}

// A TagId is the last four bytes of the eight-byte LongTagId.
bool sameTagId(const LongTagId &longId, const TagId &id) {
    return std::memcmp(longId.bytes + 4, id.bytes, 4) == 0;
}

// ---- Calendar ----

bool leapYear(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(std::int64_t y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // m must be 1 to 12; validDateTime checks this before calling.
    return m == 2 && leapYear(y) ? 29 : days[m - 1];
}

std::uint32_t yearOf(const ReaderDateTime &t) {
    // Year bytes are little-endian: 2009 is stored as {0xD9, 0x07, 0, 0}.
    return std::uint32_t(t.year[0]) | std::uint32_t(t.year[1]) << 8 | std::uint32_t(t.year[2]) << 16 |
           std::uint32_t(t.year[3]) << 24;
}

bool validDateTime(const ReaderDateTime &t) {
    const std::uint32_t year = yearOf(t);
    // Example: 2023-02-29 fails the day test because 2023 is no leap year. Hour 24 or second 60
    // fail too.
    if (year < 1 || year > 9999 || t.month < 1 || t.month > 12) return false;
    return t.day >= 1 && t.day <= daysInMonth(year, t.month) && t.hour < 24 && t.minute < 60 &&
           t.second < 60;
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years start in March here, so the leap day ends a year. Tracing 1970-01-01: y becomes 1969,
    // era 4, yoe 369, doy 306, doe 135080, and 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + std::int64_t(doe) - 719468;
}

void civilFromDays(std::int64_t z, std::int64_t &y, unsigned &m, unsigned &d) {
    // This is the inverse of daysFromCivil: 0 gives 1970-01-01, and negative day counts give
    // earlier dates.
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = std::int64_t(yoe) + era * 400 + (m <= 2);
}

std::int64_t secondsOf(const ReaderDateTime &t) {
    // Seconds since 1970-01-01 00:00:00 of the record as written, with no time zone applied.
    return daysFromCivil(yearOf(t), t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

ReaderDateTime dateTimeOf(std::int64_t seconds) {
    // Division truncates toward zero, so a negative remainder borrows a day. For example, -1 gives
    // day -1 and 86399 seconds, which is 1969-12-31 23:59:59.
    std::int64_t days = seconds / 86400, rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    std::int64_t y;
    unsigned m, d;
    civilFromDays(days, y, m, d);
    return sim::dateTime(int(y), int(m), int(d), int(rest / 3600), int(rest / 60 % 60), int(rest % 60));
}

// The reader's clock. A record that is no valid date and time (only setClock accepts one)
// is kept as it is and does not advance.
struct ReaderClock {
    // The record last set, returned unchanged while it is no valid date.
    ReaderDateTime raw{};
    bool valid = false;
    // The seconds value at `since`; a running clock adds the whole steady-clock seconds elapsed
    // since then.
    std::int64_t seconds = 0;
    bool running = false;
    SteadyClock::time_point since{};

    void set(const ReaderDateTime &t, bool run) {
        raw = t;
        // reserved9 is zeroed, so a record read back carries none of the caller's bytes there.
        std::memset(raw.reserved9, 0, sizeof raw.reserved9);
        valid = validDateTime(t);
        // An invalid record counts as 0 seconds and never runs, whatever `run` asks.
        seconds = valid ? secondsOf(t) : 0;
        running = valid && run;
        since = SteadyClock::now();
    }

    ReaderDateTime now() const {
        if (!valid) return raw;
        std::int64_t s = seconds;
        if (running)
            s += std::chrono::duration_cast<std::chrono::seconds>(SteadyClock::now() - since).count();
        return dateTimeOf(s);
    }
};

// ---- Factory parameter memory ----

std::array<std::uint8_t, 256> makeFactoryParameters() {
    // Bytes that no put or memcpy writes stay 0.
    std::array<std::uint8_t, 256> p{};
    auto put = [&p](std::size_t address, std::initializer_list<std::uint8_t> bytes) {
        std::copy(bytes.begin(), bytes.end(), p.begin() + address);
    };
    const char serial[] = "QZX7325E23110017";
    // Copies 16 characters to address 32, without the string's terminator.
    std::memcpy(p.data() + 32, serial, 16);
    put(64, {0x00});                    // encryption off
    putBigEndian16(&p[80], 60);         // server keep-alive, s
    putBigEndian16(&p[84], 10);         // offline record interval, s
    put(kParaOfflineEnable, {0});       // offline function off
    put(96, {0x19, 0x3D});              // reader magic 6461
    putBigEndian16(&p[99], 1);          // user code
    put(101, {1});                      // buzzer on
    put(103, {20, 2, 20});              // board id, board version, second board code
    put(106, {0x5A, 0xA5, 0x3C, 0xC3});  // product marker
    put(110, {0});                      // tag value filter off
    putBigEndian32(&p[120], 0);         // tag value range
    putBigEndian32(&p[124], 0x00FFFFFF);
    put(129, {0});                      // installation side
    put(130, {0x13});                   // upload over RS-232, RS-485 and TCP/IP
    put(131, {Baud9600});               // RS-485 rate
    put(133, {0});                      // ID answer off
    put(135, {1, 10, 20});              // Wiegand protocol, pulse width, pulse period
    put(139, {3});                      // Wiegand interval
    put(140, {0, 5, 3, 0});             // residual clear, residual wait, suppression, Wiegand start
    put(144, {5, 0, 30});               // trigger delay, trigger off, auto power-off delay
    putBigEndian16(&p[148], 3);         // tag refresh interval, s
    put(150, {10, 0});                  // mismatch interval, ID match control
    put(154, {12, 3, 3, 0, 0, 0});      // invalid sensitivity, relay delays, relay auto, read mode
    // Stored as the byte 181, the two's complement of -75.
    put(161, {std::uint8_t(-75)});      // RSSI threshold
    put(167, {5});                      // positioning sensitivity
    // TCP/IP block at 169: server mode, fixed address, MAC, IP, mask, gateway, port, target.
    put(169, {1, 0, 0, 0x02, 0x00, 0x5E, 0x10, 0x00, 0x17, 192, 168, 1, 200, 255, 255, 255, 0,
              192, 168, 1, 1});
    putBigEndian16(&p[190], 4001);
    put(192, {192, 168, 1, 100});
    putBigEndian16(&p[196], 4002);
    put(198, {5, 5});                      // attenuation per channel
    put(200, {1, 1, 1, 1, 2, 2, 2, 2});    // tag type per RF module
    put(208, {0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F});  // rate 1, power 15
    put(216, {0, 1, 2, 3, 4, 5, 6, 7});    // frequency channel per module
    putBigEndian16(&p[236], 4002);         // client-mode port
    put(240, {0, 0x08});                   // HEX output, tag bytes 0..7
    put(244, {0});                         // instant upload
    putBigEndian16(&p[245], 20);           // timed upload period, s
    put(247, {0x60});                      // reader number and tag ID
    put(248, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});  // no preamble, no end code
    return p;
}

// ---- State ----

struct Failure {
    // times counts the remaining failures. -1, or any value not above 0, keeps the failure until
    // it is cleared.
    int status = 1;
    int times = -1;
};

// Matches any parameter call whose range [address, address + length) covers `address`.
struct ParameterFailure {
    std::uint16_t address = 0;
    int status = 1;
    int times = -1;
};

// rng drives every random choice of stepDemo; last is the steady-clock time up to which steps have
// been taken.
struct Demo {
    bool on = false;
    std::mt19937 rng;
    std::vector<sim::Tag> absent;  // tags of the demo that are out of the field
    SteadyClock::time_point last{};
};

// All simulator state lives in one object: state() holds the single instance and reset() replaces
// it whole.
struct State {
    // Open handles, each with the password entered for its next protected tag call.
    std::map<ReaderHandle, std::optional<TagPassword>> open;
    std::uint32_t tcpPort = 0;
    // station stays -1 until SelectStation stores a value, and baudCode likewise until
    // SetBaudRate.
    int station = -1;
    int baudCode = -1;
    ReaderVersion firmware{{1, 2, 3, 4}};
    ReaderVersion sdk{{2, 0, 1, 7}};

    std::vector<sim::Tag> field;
    // Report batches from queueTagReports, each served whole by one GetTagIds before the field is
    // reported again.
    std::deque<std::vector<TagReport>> queued;

    std::map<std::string, Failure> failures;
    std::vector<ParameterFailure> parameterFailures;
    // One-shot replacements of the *count a function writes back, keyed by function name.
    std::map<std::string, std::uint32_t> countOverrides;
    std::vector<sim::Call> journal;

    std::uint8_t relays = 0;
    sim::Ptz ptz;

    std::vector<OfflineRecord> offline;
    ReaderClock clock;
    std::vector<IdmEntry> idm;
    std::array<std::uint8_t, 256> parameters = makeFactoryParameters();

    Demo demo;

    // A fresh State has a frozen clock at a fixed date, an empty field and no demo. Only state()
    // starts the demo, on the first instance, so after reset() the demo stays off.
    State() { clock.set(sim::dateTime(2009, 6, 15, 10, 20, 30), false); }
};

// Never reused, also across reset(), so that a stale handle stays refused.
ReaderHandle g_nextHandle = 1;

// Declared ahead because state() starts the demo on the instance it creates.
void startDemoOn(State &s);

// The instance is made on the first call from any function, with the demo already running.
State &state() {
    // Never destroyed: a program may still call the library while it shuts down.
    static State *const s = [] {
        auto *p = new State;
        startDemoOn(*p);
        return p;
    }();
    return *s;
}

// ---- Demo field ----

bool demoTamperProne(const sim::Tag &t) { return tagIdValue(t.longId.bytes + 4) % 7 == 3; }
// Like demoTamperProne, this picks tags by numeric ID: those with remainder 2 modulo 11 may lose
// and regain their battery flag.
bool demoBatteryFlaky(const sim::Tag &t) { return tagIdValue(t.longId.bytes + 4) % 11 == 2; }

// Builds 36 tags: IDs 100001 + 37 * i for i below 32, then the four special IDs. Types cycle
// through the eight-entry table by i modulo 8.
std::vector<sim::Tag> demoPool() {
    static constexpr std::uint8_t types[] = {1, 1, 2, 3, 5, 10, 17, 20};
    static constexpr std::uint32_t special[] = {0x80000001u, 0xFFFFFFFEu, 12345u, 0x12345678u};
    std::vector<sim::Tag> pool;
    for (int i = 0; i < 36; ++i) {
        const std::uint32_t id = i < 32 ? 100001u + std::uint32_t(i) * 37u : special[i - 32];
        sim::Tag t = sim::makeTag(id, types[i % 8]);
        t.longId.bytes[0] = 0x20;
        t.longId.bytes[1] = 0x23;
        t.longId.bytes[2] = 0x0B;
        // Byte 3 of the long ID repeats the tag type.
        t.longId.bytes[3] = t.type;
        // RSSI runs from -45 down to -89: i = 4 gives 52 % 45 = 7, so -52.
        t.rssi = std::int8_t(-45 - (i * 13) % 45);
        t.flags = TagFlagBatteryOk | TagFlagRssiValid;
        if (t.type == 17) t.flags &= std::uint8_t(~TagFlagRssiValid);  // a type without RSSI
        // Tags i = 5, 18 and 31 start with the battery flag cleared. Tags i = 4, 13, 22 and 31 are
        // protected with password 1234 stored big-endian.
        if (i % 13 == 5) t.flags &= std::uint8_t(~TagFlagBatteryOk);
        if (i % 9 == 4) {
            t.memoryProtected = true;
            putBigEndian32(t.password.bytes, 1234);
        }
        const std::string label = "DEMO TAG " + std::to_string(id);
        std::copy(label.begin(), label.end(), t.memory.begin());
        // Bytes 32 to 127 hold their address plus the tag's index, so byte 32 of tag 5 is 37. The
        // label fills the bytes before them.
        for (std::size_t a = 32; a < 128; ++a) t.memory[a] = std::uint8_t(a + i);
        pool.push_back(std::move(t));
    }
    return pool;
}

void stepDemo(State &s) {
    auto &rng = s.demo.rng;
    // Counts in parts per thousand: chance(15) is true on about 1.5% of calls.
    auto chance = [&rng](unsigned perMille) { return rng() % 1000 < perMille; };
    auto &absent = s.demo.absent;
    // Each field tag leaves with chance 15 per mille and each absent tag returns with 30 per
    // mille. A tag that left in this step is already in `absent` and may come straight back.
    // Returning tags go to the end of the field, so the report order changes.
    for (auto it = s.field.begin(); it != s.field.end();) {
        if (chance(15)) {
            absent.push_back(std::move(*it));
            it = s.field.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = absent.begin(); it != absent.end();) {
        if (chance(30)) {
            s.field.push_back(std::move(*it));
            it = absent.erase(it);
        } else {
            ++it;
        }
    }
    for (auto &t : s.field) {
        // A random walk of -3 to +3 per step, kept within -96 to -38.
        t.rssi = std::int8_t(std::clamp(int(t.rssi) + int(rng() % 7) - 3, -96, -38));
        if (t.flags & TagFlagVibration) {
            // Vibration starts with chance 40 per mille and stops with 300 per mille. Tamper and
            // battery flags toggle only on tags picked by the two predicates.
            if (chance(300)) t.flags &= std::uint8_t(~TagFlagVibration);
        } else if (chance(40)) {
            t.flags |= TagFlagVibration;
        }
        if (demoTamperProne(t) && chance(20)) t.flags ^= TagFlagTamper;
        if (demoBatteryFlaky(t) && chance(10)) t.flags ^= TagFlagBatteryOk;
    }
}

void advanceDemo(State &s) {
    if (!s.demo.on) return;
    const auto now = SteadyClock::now();
    // Counts whole 500 ms steps since `last`. last advances by exactly those steps, so the
    // remainder carries over to the next call.
    const auto steps = (now - s.demo.last) / kDemoStep;
    if (steps <= 0) return;
    s.demo.last += steps * kDemoStep;
    // After a two-minute pause, 240 steps are due but only 120 are replayed, while `last` still
    // moves past all 240.
    for (long long i = 0; i < std::min<long long>(steps, kDemoMaxCatchUp); ++i) stepDemo(s);
}

ReaderDateTime localNow() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    // localtime_r is the POSIX reentrant form of localtime.
    localtime_r(&now, &tm);
    // tm_sec can be 60 during a leap second, which validDateTime refuses, so it is clamped to 59.
    return sim::dateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                         std::min(tm.tm_sec, 59));
}

IdmEntry idmEntryOf(const sim::Tag &t) {
    IdmEntry e{};
    e.type = t.type;
    e.longId = t.longId;
    return e;
}

OfflineRecord offlineRecordOf(const ReaderDateTime &time, std::uint8_t type, const LongTagId &longId) {
    OfflineRecord r{};
    r.time = time;
    r.type = type;
    // The offline record keeps only bytes 4 to 7 of the long ID.
    std::memcpy(r.id.bytes, longId.bytes + 4, 4);
    return r;
}

void startDemoOn(State &s) {
    s.demo = Demo{};
    s.demo.on = true;
    // With a fixed seed, every demo start shuffles the pool the same way, and steps taken at the
    // same times give the same changes.
    s.demo.rng.seed(20231117u);
    s.demo.last = SteadyClock::now();
    std::vector<sim::Tag> pool = demoPool();
    std::shuffle(pool.begin(), pool.end(), s.demo.rng);
    // 20 of the 36 shuffled tags start in the field, and the other 16 start absent.
    s.field.assign(pool.begin(), pool.begin() + 20);
    s.demo.absent.assign(pool.begin() + 20, pool.end());
    // The clock starts from the computer's local time and runs.
    s.clock.set(localNow(), true);
    s.idm.clear();
    // The matched-ID list starts with the first six tags of the initial field.
    for (std::size_t i = 0; i < 6; ++i) s.idm.push_back(idmEntryOf(pool[i]));
    // A few records as if stored during the last hour.
    s.offline.clear();
    const std::int64_t now = secondsOf(s.clock.now());
    // Eight records, oldest first: i = 8 is dated 3448 s back and i = 1 is dated 431 s back. They
    // use tags pool[24], pool[21] and so on down to pool[3].
    for (int i = 8; i > 0; --i) {
        const sim::Tag &t = pool[std::size_t(i) * 3 % pool.size()];
        s.offline.push_back(offlineRecordOf(dateTimeOf(now - i * 431), t.type, t.longId));
    }
}

State &live() {
    State &s = state();
    // Every library function goes through live(), so the demo catches up at each call. Most
    // control functions use state() and leave the demo as it is.
    advanceDemo(s);
    return s;
}

// ---- Journal and failures ----

sim::Call makeCall(const char *name, std::initializer_list<std::int64_t> args) {
    sim::Call c;
    c.name = name;
    c.args = args;
    return c;
}

void addBytes(sim::Call &c, const void *p, std::size_t n) {
    // A null pointer adds no bytes, so calls with null arguments are still journalled.
    if (!p) return;
    const auto *b = static_cast<const std::uint8_t *>(p);
    c.data.insert(c.data.end(), b, b + n);
}

void record(State &s, sim::Call &&c) {
    // Drops the oldest 100000 calls in one erase, after which 100000 more calls fit before the
    // next one.
    if (s.demo.on && s.journal.size() >= kDemoJournalLimit)
        s.journal.erase(s.journal.begin(), s.journal.begin() + kDemoJournalLimit / 2);
    s.journal.push_back(std::move(c));
}

template <typename R>
R finish(State &s, sim::Call &c, R result) {
    // The call is journalled with its result and the result is returned, so each exit can be
    // written as `return finish(...)`.
    c.result = result;
    record(s, std::move(c));
    return result;
}

void finish(State &s, sim::Call &c) { record(s, std::move(c)); }

// The status of an injected failure of this function, counting it down.
std::optional<int> injected(State &s, const std::string &function) {
    const auto it = s.failures.find(function);
    if (it == s.failures.end()) return std::nullopt;
    const int status = it->second.status;
    // A failure with times 2 fails two calls and is then erased; the last one still returns the
    // status.
    if (it->second.times > 0 && --it->second.times == 0) s.failures.erase(it);
    return status;
}

std::optional<int> injectedParameter(State &s, std::uint16_t address, std::uint8_t length) {
    for (auto it = s.parameterFailures.begin(); it != s.parameterFailures.end(); ++it) {
        // Compared in 32 bits, so address 65535 plus length 255 does not wrap. Example: a failure
        // at 87 matches a call at 80 with length 10, since 80 <= 87 < 90.
        if (it->address < address || it->address >= std::uint32_t(address) + length) continue;
        const int status = it->status;
        // The first matching entry in insertion order wins. Erase invalidates `it`, and the loop
        // returns right after.
        if (it->times > 0 && --it->times == 0) s.parameterFailures.erase(it);
        return status;
    }
    return std::nullopt;
}

std::uint32_t reportedCount(State &s, const std::string &function, std::uint32_t written) {
    const auto it = s.countOverrides.find(function);
    if (it == s.countOverrides.end()) return written;
    const std::uint32_t count = it->second;
    // Used once: the next call of that function reports the real count again.
    s.countOverrides.erase(it);
    return count;
}

bool isOpenHandle(const State &s, ReaderHandle h) { return s.open.count(h) != 0; }

// ---- Ports ----

bool validSerialName(std::string_view t) {
    // Accepts an optional device-path prefix, then COM and a number from 1 to 20 written in one or
    // two digits without a leading zero. COM3 passes; COM03 and COM21 fail.
    if (t.starts_with("\\\\.\\")) t.remove_prefix(4);
    if (!t.starts_with("COM")) return false;
    t.remove_prefix(3);
    if (t.empty() || t.size() > 2 || t[0] == '0') return false;
    int n = 0;
    for (char ch : t) {
        if (ch < '0' || ch > '9') return false;
        n = n * 10 + (ch - '0');
    }
    return n >= 1 && n <= 20;
}

bool validIpv4(std::string_view t) {
    int parts = 0;
    while (true) {
        std::size_t digits = 0;
        int value = 0;
        while (digits < t.size() && t[digits] >= '0' && t[digits] <= '9') {
            if (++digits > 3) return false;
            value = value * 10 + (t[digits - 1] - '0');
        }
        if (digits == 0 || value > 255) return false;
        ++parts;
        t.remove_prefix(digits);
        if (t.empty()) return parts == 4;
        if (t[0] != '.' || parts == 4) return false;
        t.remove_prefix(1);
    }
}

bool validPort(std::uint8_t kind, const char *text) {
    switch (kind) {
    case PortSerial: return text && validSerialName(text);
    case PortTcpIp: return text && validIpv4(text);
    // USB accepts any text, including null.
    case PortUsb: return true;
    default: return false;
    }
}

// ---- Tags ----

sim::Tag *tagById(State &s, const TagId &id) {
    // Returns the first tag in field order with that ID.
    for (auto &t : s.field)
        if (sameTagId(t.longId, id)) return &t;
    return nullptr;
}

// Checks the password entered on this handle against a protected tag; the entered password
// is used up by the check.
bool passwordAccepted(State &s, ReaderHandle h, const sim::Tag &t) {
    // An unprotected tag leaves an entered password in place for a later call.
    if (!t.memoryProtected) return true;
    auto &entered = s.open[h];
    const bool ok = entered && std::memcmp(entered->bytes, t.password.bytes, 4) == 0;
    // The password is cleared even when it does not match, so a retry needs another
    // EnterTagPassword.
    entered.reset();
    return ok;
}

bool validTagRange(std::uint16_t address, std::uint8_t length) {
    // Example: address 3950 with length 60 ends at 4010 and is refused; length 0 is refused too.
    return length >= 1 && length <= kTagMaxLength && std::size_t(address) + length <= kTagMemorySize;
}

TagStatus tagMemoryCall(const char *name, ReaderHandle h, TagId *id, std::uint16_t address,
                        std::uint8_t length, std::uint8_t *data, bool withId, bool write) {
    State &s = live();
    sim::Call c = makeCall(name, {h, address, length});
    if (withId) addBytes(c, id, sizeof(TagId));
    // The data to write is read only when the length is one the reader accepts.
    if (write && length >= 1 && length <= kTagMaxLength) addBytes(c, data, length);
    // Checks run in this order: injected failure, open handle and null pointers, range, tag
    // present, password. The first one that fails sets the status.
    if (const auto f = injected(s, c.name)) return finish(s, c, TagStatus(*f));
    if (!isOpenHandle(s, h) || !id || !data) return finish(s, c, TagCommandError);
    if (!validTagRange(address, length)) return finish(s, c, TagRangeError);
    // Without an ID, the first tag in the field answers, and its ID is written back to *id.
    sim::Tag *tag = withId ? tagById(s, *id) : (s.field.empty() ? nullptr : &s.field.front());
    if (!tag) return finish(s, c, TagNotFound);
    if (!passwordAccepted(s, h, *tag)) return finish(s, c, TagPasswordError);
    // Grows a tag's memory to the full 4000 bytes, zero-filled, so every accepted range lies
    // inside it.
    if (tag->memory.size() < kTagMemorySize) tag->memory.resize(kTagMemorySize, 0);
    if (write)
        std::memcpy(tag->memory.data() + address, data, length);
    else
        std::memcpy(data, tag->memory.data() + address, length);
    if (!withId) std::memcpy(id->bytes, tag->longId.bytes + 4, 4);
    return finish(s, c, TagOk);
}

TagReport reportOf(const sim::Tag &t) {
    TagReport r{};
    r.type = t.type;
    r.flags = t.flags;
    r.rssi = t.rssi;
    r.longId = t.longId;
    return r;
}

ReaderStatus parameterCall(const char *name, ReaderHandle h, std::uint16_t address, std::uint8_t length,
                           std::uint8_t *buffer, bool write) {
    State &s = live();
    sim::Call c = makeCall(name, {h, address, length});
    // Length 0 or a range past byte 256 is out of range. The written bytes are journalled only for
    // a range inside the memory.
    const bool inRange = length >= 1 && std::size_t(address) + length <= kParameterSize;
    if (write && inRange) addBytes(c, buffer, length);
    if (const auto f = injected(s, c.name)) return finish(s, c, ReaderStatus(*f));
    // A failure injected by name is checked before one injected by address.
    if (const auto f = injectedParameter(s, address, length)) return finish(s, c, ReaderStatus(*f));
    if (!isOpenHandle(s, h)) return finish(s, c, kNotOpen);
    if (!buffer || !inRange) return finish(s, c, kBadArgument);
    if (write)
        std::memcpy(s.parameters.data() + address, buffer, length);
    else
        std::memcpy(buffer, s.parameters.data() + address, length);
    return finish(s, c, kOk);
}

ReaderStatus versionCall(const char *name, ReaderHandle h, ReaderVersion *version, bool firmware) {
    State &s = live();
    sim::Call c = makeCall(name, {h});
    if (const auto f = injected(s, c.name)) return finish(s, c, ReaderStatus(*f));
    if (!isOpenHandle(s, h)) return finish(s, c, kNotOpen);
    if (!version) return finish(s, c, kBadArgument);
    *version = firmware ? s.firmware : s.sdk;
    return finish(s, c, kOk);
}

}  // namespace

// ---- The library functions ----

extern "C" {

void READER_CALL SelectPort(std::uint32_t tcpPort) {
    State &s = live();
    sim::Call c = makeCall("SelectPort", {tcpPort});
    // These functions return nothing, so an injected failure only leaves the stored value
    // unchanged.
    if (!injected(s, c.name)) s.tcpPort = tcpPort;
    finish(s, c);
}

void READER_CALL SelectStation(std::uint8_t station) {
    State &s = live();
    sim::Call c = makeCall("SelectStation", {station});
    if (!injected(s, c.name)) s.station = station;
    finish(s, c);
}

ReaderStatus READER_CALL OpenReader(ReaderHandle *handle, std::uint8_t portKind, const char *portText) {
    State &s = live();
    sim::Call c = makeCall("OpenReader", {portKind});
    if (portText) c.text = std::string(portText);
    if (const auto f = injected(s, c.name)) return finish(s, c, ReaderStatus(*f));
    if (!handle) return finish(s, c, kBadArgument);
    if (!validPort(portKind, portText)) return finish(s, c, kNoPort);
    // Handles count up from 1 and are never given out twice.
    const ReaderHandle h = g_nextHandle++;
    // A new handle has no entered password.
    s.open.emplace(h, std::nullopt);
    *handle = h;
    return finish(s, c, kOk);
}

ReaderStatus READER_CALL CloseReader(ReaderHandle handle) {
    State &s = live();
    sim::Call c = makeCall("CloseReader", {handle});
    if (const auto f = injected(s, c.name)) return finish(s, c, ReaderStatus(*f));
    if (!isOpenHandle(s, handle)) return finish(s, c, kNotOpen);
    s.open.erase(handle);
    return finish(s, c, kOk);
}

// A reset opens the relays, stops the pan-tilt head and forgets an entered password. What the
// reader keeps in non-volatile memory (parameters, clock, offline records, matched-ID list)
// stays, and so does the connection.
ReaderStatus READER_CALL ResetReader(ReaderHandle handle) {
    State &s = live();
    sim::Call c = makeCall("ResetReader", {handle});
    if (const auto f = injected(s, c.name)) return finish(s, c, ReaderStatus(*f));
    if (!isOpenHandle(s, handle)) return finish(s, c, kNotOpen);
    s.relays = 0;
    s.ptz = sim::Ptz{};
    // Forgets the entered password of every open handle, not only this one.
    for (auto &entry : s.open) entry.second.reset();
    return finish(s, c, kOk);
}

ReaderStatus READER_CALL SetBaudRate(ReaderHandle handle, std::uint32_t baudCode) {
    State &s = live();
    sim::Call c = makeCall("SetBaudRate", {handle, baudCode});
    if (const auto f = injected(s, c.name)) return finish(s, c, ReaderStatus(*f));
    if (!isOpenHandle(s, handle)) return finish(s, c, kNotOpen);
    // Codes above Baud230400 are refused and the stored code stays.
    if (baudCode > Baud230400) return finish(s, c, kBadArgument);
    s.baudCode = int(baudCode);
    return finish(s, c, kOk);
}

ReaderStatus READER_CALL GetFirmwareVersion(ReaderHandle handle, ReaderVersion *version) {
    return versionCall("GetFirmwareVersion", handle, version, true);
}

ReaderStatus READER_CALL GetSdkVersion(ReaderHandle handle, ReaderVersion *version) {
    return versionCall("GetSdkVersion", handle, version, false);
}

// Reports come from the field as it is at each call, so there is no list of seen tags to clear.
ReaderStatus READER_CALL ClearTagIds(ReaderHandle handle) {
    State &s = live();
    sim::Call c = makeCall("ClearTagIds", {handle});
    if (const auto f = injected(s, c.name)) return finish(s, c, ReaderStatus(*f));
    if (!isOpenHandle(s, handle)) return finish(s, c, kNotOpen);
    return finish(s, c, kOk);
}

// *output receives how many reports the reader had, also those beyond the capacity.
ReaderStatus READER_CALL GetTagIds(ReaderHandle handle, std::uint32_t *output, std::uint32_t *count,
                                   TagReport *reports) {
    State &s = live();
    sim::Call c = makeCall("GetTagIds", {handle});
    // The capacity passed in is journalled as a further argument.
    if (count) c.args.push_back(*count);
    if (const auto f = injected(s, c.name)) return finish(s, c, ReaderStatus(*f));
    if (!isOpenHandle(s, handle)) return finish(s, c, kNotOpen);
    if (!count || !reports) return finish(s, c, kBadArgument);

    std::vector<TagReport> available;
    // A queued batch replaces the field for this one call.
    if (!s.queued.empty()) {
        available = std::move(s.queued.front());
        s.queued.pop_front();
    } else {
        available.reserve(s.field.size());
        for (const auto &t : s.field) available.push_back(reportOf(t));
    }
    const auto written = std::uint32_t(std::min<std::size_t>(*count, available.size()));
    std::copy_n(available.begin(), written, reports);

    // With offline storage on, each delivered report is stored with the reader clock's current
    // time.
    if (sim::offlineEnabled()) {
        const ReaderDateTime now = s.clock.now();
        for (std::uint32_t i = 0; i < written; ++i)
            s.offline.push_back(offlineRecordOf(now, available[i].type, available[i].longId));
        // Keeps the newest records: with 100005 stored, the oldest 5 are dropped.
        if (s.offline.size() > kOfflineCapacity)
            s.offline.erase(s.offline.begin(), s.offline.end() - kOfflineCapacity);
    }
    // Example: 25 reports available with a capacity of 10 writes 10 reports and puts 25 in
    // *output.
    if (output) *output = std::uint32_t(available.size());
    *count = reportedCount(s, c.name, written);
    return finish(s, c, kOk);
}

TagStatus READER_CALL ReadTagUser(ReaderHandle handle, TagId *id, std::uint16_t address, std::uint8_t length,
                                  std::uint8_t *data) {
    return tagMemoryCall("ReadTagUser", handle, id, address, length, data, false, false);
}

TagStatus READER_CALL ReadTagUserWithID(ReaderHandle handle, TagId *id, std::uint16_t address,
                                        std::uint8_t length, std::uint8_t *data) {
    return tagMemoryCall("ReadTagUserWithID", handle, id, address, length, data, true, false);
}

TagStatus READER_CALL WriteTagUser(ReaderHandle handle, TagId *id, std::uint16_t address, std::uint8_t length,
                                   std::uint8_t *data) {
    return tagMemoryCall("WriteTagUser", handle, id, address, length, data, false, true);
}

TagStatus READER_CALL WriteTagUserWithID(ReaderHandle handle, TagId *id, std::uint16_t address,
                                         std::uint8_t length, std::uint8_t *data) {
    return tagMemoryCall("WriteTagUserWithID", handle, id, address, length, data, true, true);
}

void READER_CALL EnterTagPassword(ReaderHandle handle, TagPassword *password) {
    State &s = live();
    sim::Call c = makeCall("EnterTagPassword", {handle});
    addBytes(c, password, sizeof(TagPassword));
    // An unknown handle or an injected failure leaves the stored password unchanged. A new
    // password replaces an earlier one.
    if (!injected(s, c.name) && password) {
        const auto it = s.open.find(handle);
        if (it != s.open.end()) it->second = *password;
    }
    finish(s, c);
}

// On success the tag takes the new password and its memory is protected from then on.
TagStatus READER_CALL SetTagPassword(ReaderHandle handle, TagId *id, TagPassword *newPassword) {
    State &s = live();
    sim::Call c = makeCall("SetTagPassword", {handle});
    addBytes(c, id, sizeof(TagId));
    addBytes(c, newPassword, sizeof(TagPassword));
    if (const auto f = injected(s, c.name)) return finish(s, c, TagStatus(*f));
    if (!isOpenHandle(s, handle) || !id || !newPassword) return finish(s, c, TagCommandError);
    sim::Tag *tag = tagById(s, *id);
    if (!tag) return finish(s, c, TagNotFound);
    // The check uses the password entered before; a tag not yet protected accepts any.
    if (!passwordAccepted(s, handle, *tag)) return finish(s, c, TagPasswordError);
    tag->password = *newPassword;
    tag->memoryProtected = true;
    return finish(s, c, TagOk);
}

void READER_CALL SetTagLed(ReaderHandle handle, TagId *id, std::uint32_t seconds, std::uint32_t interval100ms) {
    State &s = live();
    sim::Call c = makeCall("SetTagLed", {handle, seconds, interval100ms});
    addBytes(c, id, sizeof(TagId));
    // Only journalled; an injected failure is counted down but changes nothing.
    injected(s, c.name);
    finish(s, c);
}

void READER_CALL SetRelayState(ReaderHandle handle, std::uint32_t mask, std::uint8_t bits) {
    State &s = live();
    sim::Call c = makeCall("SetRelayState", {handle, mask, bits});
    if (!injected(s, c.name) && isOpenHandle(s, handle)) {
        const auto m = std::uint8_t(mask);
        // Only bits in the mask change. Relays at 0x01 with mask 3 and bits 0x02 become 0x02; with
        // mask 1 and bits 0 they become 0x00.
        s.relays = std::uint8_t((s.relays & ~m) | (bits & m));
    }
    finish(s, c);
}

ReaderStatus READER_CALL GetRelayState(ReaderHandle handle, std::uint32_t *bits) {
    State &s = live();
    sim::Call c = makeCall("GetRelayState", {handle});
    if (const auto f = injected(s, c.name)) return finish(s, c, ReaderStatus(*f));
    if (!isOpenHandle(s, handle)) return finish(s, c, kNotOpen);
    if (!bits) return finish(s, c, kBadArgument);
    *bits = s.relays;
    return finish(s, c, kOk);
}

void READER_CALL SetPtzControl(ReaderHandle handle, std::uint32_t action, std::uint8_t direction) {
    State &s = live();
    sim::Call c = makeCall("SetPtzControl", {handle, action, direction});
    // Stores the action and direction as given, so a stop with direction 0 replaces a running
    // move.
    if (!injected(s, c.name) && isOpenHandle(s, handle)) s.ptz = sim::Ptz{action, direction};
    finish(s, c);
}

ReaderStatus READER_CALL SetOLEnable(ReaderHandle handle, std::uint8_t on) {
    State &s = live();
    sim::Call c = makeCall("SetOLEnable", {handle, on});
    if (const auto f = injected(s, c.name)) return finish(s, c, ReaderStatus(*f));
    if (!isOpenHandle(s, handle)) return finish(s, c, kNotOpen);
    // Only 0 and 1 are accepted; the value goes to parameter byte 87, the same byte GetParameter
    // reads.
    if (on > 1) return finish(s, c, kBadArgument);
    s.parameters[kParaOfflineEnable] = on;
    return finish(s, c, kOk);
}

// *output receives 1 while records remain after this call, else 0.
ReaderStatus READER_CALL GetOLData(ReaderHandle handle, std::uint8_t *output, std::uint32_t *count,
                                   OfflineRecord *records) {
    State &s = live();
    sim::Call c = makeCall("GetOLData", {handle});
    if (count) c.args.push_back(*count);
    if (const auto f = injected(s, c.name)) return finish(s, c, ReaderStatus(*f));
    if (!isOpenHandle(s, handle)) return finish(s, c, kNotOpen);
    if (!count || !records) return finish(s, c, kBadArgument);
    const auto written = std::uint32_t(std::min<std::size_t>(*count, s.offline.size()));
    std::copy_n(s.offline.begin(), written, records);
    // Delivered records are removed from the front. With 150 stored and a capacity of 100, 100 are
    // written, 50 remain and *output is 1.
    s.offline.erase(s.offline.begin(), s.offline.begin() + written);
    if (output) *output = s.offline.empty() ? 0 : 1;
    *count = reportedCount(s, c.name, written);
    return finish(s, c, kOk);
}

// The clock keeps its running state: a frozen clock takes the new value and stays frozen,
// a running one runs on from it.
ReaderStatus READER_CALL SetReaderDateTime(ReaderHandle handle, ReaderDateTime *time) {
    State &s = live();
    sim::Call c = makeCall("SetReaderDateTime", {handle});
    addBytes(c, time, sizeof(ReaderDateTime));
    if (const auto f = injected(s, c.name)) return finish(s, c, ReaderStatus(*f));
    if (!isOpenHandle(s, handle)) return finish(s, c, kNotOpen);
    // Unlike setClock, this refuses an invalid date and time.
    if (!time || !validDateTime(*time)) return finish(s, c, kBadArgument);
    s.clock.set(*time, s.clock.running);
    return finish(s, c, kOk);
}

ReaderStatus READER_CALL GetReaderDateTime(ReaderHandle handle, ReaderDateTime *time) {
    State &s = live();
    sim::Call c = makeCall("GetReaderDateTime", {handle});
    if (const auto f = injected(s, c.name)) return finish(s, c, ReaderStatus(*f));
    if (!isOpenHandle(s, handle)) return finish(s, c, kNotOpen);
    if (!time) return finish(s, c, kBadArgument);
    *time = s.clock.now();
    return finish(s, c, kOk);
}

// The preset byte is only journalled; the list is not changed by reading it.
ReaderStatus READER_CALL GetIdmData(ReaderHandle handle, std::uint8_t *preset, std::uint32_t *count,
                                    IdmEntry *entries) {
    State &s = live();
    sim::Call c = makeCall("GetIdmData", {handle});
    if (count) c.args.push_back(*count);
    addBytes(c, preset, 1);
    if (const auto f = injected(s, c.name)) return finish(s, c, ReaderStatus(*f));
    if (!isOpenHandle(s, handle)) return finish(s, c, kNotOpen);
    if (!count || !entries) return finish(s, c, kBadArgument);
    const auto written = std::uint32_t(std::min<std::size_t>(*count, s.idm.size()));
    std::copy_n(s.idm.begin(), written, entries);
    *count = reportedCount(s, c.name, written);
    return finish(s, c, kOk);
}

// Replaces the list; only the form (1, 8) is known. The reader holds at most kIdmCapacity entries.
ReaderStatus READER_CALL SetIdmData(ReaderHandle handle, std::uint32_t one, std::uint32_t eight,
                                    std::uint32_t count, IdmEntry *entries) {
    State &s = live();
    sim::Call c = makeCall("SetIdmData", {handle, one, eight, count});
    // The entries are journalled only for an acceptable count, so a count above capacity reads no
    // entry memory. A count of 0 with null entries clears the list.
    if (count <= kIdmCapacity) addBytes(c, entries, std::size_t(count) * sizeof(IdmEntry));
    if (const auto f = injected(s, c.name)) return finish(s, c, ReaderStatus(*f));
    if (!isOpenHandle(s, handle)) return finish(s, c, kNotOpen);
    if (one != 1 || eight != 8 || count > kIdmCapacity || (count > 0 && !entries))
        return finish(s, c, kBadArgument);
    s.idm.assign(entries, entries + count);
    return finish(s, c, kOk);
}

// Length 0 is refused like a range past the end of the memory.
ReaderStatus READER_CALL GetParameter(ReaderHandle handle, std::uint16_t address, std::uint8_t length,
                                      std::uint8_t *buffer) {
    return parameterCall("GetParameter", handle, address, length, buffer, false);
}

ReaderStatus READER_CALL SetParameter(ReaderHandle handle, std::uint16_t address, std::uint8_t length,
                                      std::uint8_t *buffer) {
    return parameterCall("SetParameter", handle, address, length, buffer, true);
}

}  // extern "C"

// ---- Control interface ----

namespace sim {

// Only bytes 4 to 7 of the long ID are set; the other four keep whatever sim::Tag starts with.
Tag makeTag(std::uint32_t id, std::uint8_t type) {
    Tag t;
    t.type = type;
    putBigEndian32(t.longId.bytes + 4, id);
    return t;
}

void reset() {
    State &s = state();
    // Everything returns to a fresh State: handles, field, failures, journal and lists.
    // g_nextHandle keeps counting, so handles from before stay refused.
    s = State{};
}

// Restarts the demo with the same seed, replacing the field, matched-ID list, offline records and
// clock.
void startDemo() { startDemoOn(state()); }

// A field set by hand is static: the demo stops.
void setField(const std::vector<Tag> &tags) {
    State &s = state();
    // Stopping the demo keeps stepDemo from moving these tags.
    s.demo.on = false;
    s.demo.absent.clear();
    s.field = tags;
}

// Goes through live(), so the demo is advanced before the field is returned.
std::vector<Tag> &field() { return live().field; }

void queueTagReports(const std::vector<TagReport> &batch) { state().queued.push_back(batch); }

void failCall(const std::string &function, int status, int times) {
    State &s = state();
    // times 0 removes the failure; otherwise it replaces any earlier one for that function.
    if (times == 0)
        s.failures.erase(function);
    else
        s.failures[function] = Failure{status, times};
}

void failParameter(std::uint16_t address, int status, int times) {
    // Appended after earlier entries, which are matched first.
    if (times != 0) state().parameterFailures.push_back(ParameterFailure{address, status, times});
}

void clearFailures() {
    State &s = state();
    s.failures.clear();
    s.parameterFailures.clear();
}

void overrideCount(const std::string &function, std::uint32_t count) { state().countOverrides[function] = count; }

const std::vector<Call> &journal() { return state().journal; }

std::vector<Call> calls(const std::string &function) {
    std::vector<Call> out;
    for (const auto &c : state().journal)
        if (c.name == function) out.push_back(c);
    return out;
}

void clearJournal() { state().journal.clear(); }

bool isOpen(ReaderHandle handle) { return isOpenHandle(state(), handle); }
std::uint32_t tcpPort() { return state().tcpPort; }
int station() { return state().station; }
int baudCode() { return state().baudCode; }

void setVersions(ReaderVersion firmware, ReaderVersion sdk) {
    State &s = state();
    s.firmware = firmware;
    s.sdk = sdk;
}

std::uint8_t relayBits() { return state().relays; }
void setRelayBits(std::uint8_t bits) { state().relays = bits; }
Ptz ptz() { return state().ptz; }

// True only for the value 1, though SetParameter can store other values there.
bool offlineEnabled() { return state().parameters[kParaOfflineEnable] == 1; }
std::vector<OfflineRecord> &offlineRecords() { return state().offline; }
// Unlike SetReaderDateTime, this accepts an invalid record, which then stays frozen as given.
void setClock(const ReaderDateTime &time, bool running) { state().clock.set(time, running); }
ReaderDateTime clock() { return state().clock.now(); }

std::vector<IdmEntry> &idmList() { return state().idm; }
std::array<std::uint8_t, 256> &parameters() { return state().parameters; }
// Returns a fresh copy, so later parameter changes do not affect it.
std::array<std::uint8_t, 256> factoryParameters() { return makeFactoryParameters(); }

TagReport report(std::uint32_t id, std::uint8_t type, std::uint8_t flags, std::int8_t rssi) {
    TagReport r{};
    r.type = type;
    r.flags = flags;
    r.rssi = rssi;
    putBigEndian32(r.longId.bytes + 4, id);
    return r;
}

ReaderDateTime dateTime(int year, int month, int day, int hour, int minute, int second) {
    ReaderDateTime t{};
    const auto y = std::uint32_t(year);
    // Year bytes are little-endian, as yearOf reads them; the other fields are cut to one byte.
    t.year[0] = std::uint8_t(y);
    t.year[1] = std::uint8_t(y >> 8);
    t.year[2] = std::uint8_t(y >> 16);
    t.year[3] = std::uint8_t(y >> 24);
    t.month = std::uint8_t(month);
    t.day = std::uint8_t(day);
    t.hour = std::uint8_t(hour);
    t.minute = std::uint8_t(minute);
    t.second = std::uint8_t(second);
    return t;
}

}  // namespace sim
