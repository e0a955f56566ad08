// The simulated reader library: validation, capacities, failures and journal.
#include "ReaderSim.h"

#include <QtTest>

#include <cstring>
#include <functional>
#include <map>
#include <vector>

namespace {

// Fill byte for output buffers. Any byte still equal to it after a call was never written, which
// is how tests catch a read, a parameter fetch or a counted call writing past the length or count
// it used.
constexpr std::uint8_t kGuard = 0xAA;

// Packs v into a four-byte TagId with the most significant byte first, so tagId(0x01020304) gives
// bytes 01 02 03 04 and idValue on those bytes gives 0x01020304 back.
TagId tagId(std::uint32_t v) {
    return TagId{{std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)}};
}

// Uses the same big-endian packing for a TagPassword, so password(0xCAFEF00D) gives bytes CA FE F0
// 0D, the bytes journalRecordsArguments expects EnterTagPassword to record.
TagPassword password(std::uint32_t v) {
    return TagPassword{{std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)}};
}

// Reads four bytes at b as a big-endian value, the inverse of tagId and password. Callers point it
// at a field plus an offset, e.g. longId.bytes + 4, where idmEntry places the four-byte ID.
std::uint32_t idValue(const std::uint8_t *b) {
    return std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | b[3];
}

// Copies the object's raw bytes, padding included. Two records then compare equal only when every
// byte matches, which is what the date, version and record comparisons rely on.
template <typename T>
QByteArray bytesOf(const T &record) {
    return QByteArray(reinterpret_cast<const char *>(&record), sizeof record);
}

// Overload for byte vectors such as journal data: it copies the vector's contents, not the vector
// object, so the result can be compared with a literal byte string.
QByteArray bytesOf(const std::vector<std::uint8_t> &v) {
    return QByteArray(reinterpret_cast<const char *>(v.data()), qsizetype(v.size()));
}

// Opens a reader on the USB kind, whose text openAcceptsPortTexts shows is never checked. It
// yields 0 on any non-zero status so tests can simply assert h != 0.
ReaderHandle openReader() {
    ReaderHandle h = 0;
    return OpenReader(&h, PortUsb, "USB1") == 0 ? h : 0;
}

// Builds a tag whose memory byte a holds a * 7 + seed truncated to eight bits, e.g. seed 1 gives
// memory[0] == 1 and memory[1] == 8. Tests compare against this pattern to spot unwanted writes.
sim::Tag tagWithMemory(std::uint32_t id, std::uint8_t seed) {
    sim::Tag t = sim::makeTag(id);
    for (std::size_t a = 0; a < t.memory.size(); ++a) t.memory[a] = std::uint8_t(a * 7 + seed);
    return t;
}

// Builds an entry with the four-byte tag ID in longId bytes 4 to 7 and 0x20 in byte 0, all else
// zero; the counted-call and list tests read the ID back from offset 4.
IdmEntry idmEntry(std::uint32_t id, std::uint8_t type) {
    IdmEntry e{};
    e.type = type;
    const TagId t = tagId(id);
    std::memcpy(e.longId.bytes + 4, t.bytes, 4);
    e.longId.bytes[0] = 0x20;
    return e;
}

// Calls one per-reader function on a handle; true when the reader accepted it (status 0, or
// the effect of a function without a result is visible).
using HandleCall = std::function<bool(ReaderHandle)>;

// Maps each per-reader function name, the same name the journal records, to a lambda that calls it
// once. The map is a function-local static, so the data function and the test body see the same
// entries. Every lambda must succeed on an open handle with tag 7 in the field, which is the setup
// perReaderCallsNeedAnOpenHandle provides.
const std::map<QString, HandleCall> &handleCalls() {
    static const std::map<QString, HandleCall> calls = {
        {"CloseReader", [](ReaderHandle h) { return CloseReader(h) == 0; }},
        {"ResetReader", [](ReaderHandle h) { return ResetReader(h) == 0; }},
        {"SetBaudRate", [](ReaderHandle h) { return SetBaudRate(h, Baud9600) == 0; }},
        {"GetFirmwareVersion",
         [](ReaderHandle h) {
             ReaderVersion v{};
             return GetFirmwareVersion(h, &v) == 0;
         }},
        {"GetSdkVersion",
         [](ReaderHandle h) {
             ReaderVersion v{};
             return GetSdkVersion(h, &v) == 0;
         }},
        {"ClearTagIds", [](ReaderHandle h) { return ClearTagIds(h) == 0; }},
        {"GetTagIds",
         [](ReaderHandle h) {
             // count carries the capacity in and the number written out; 4 matches the length of
             // r.
             std::uint32_t out = 0, count = 4;
             TagReport r[4];
             return GetTagIds(h, &out, &count, r) == 0;
         }},
        {"ReadTagUser",
         [](ReaderHandle h) {
             // A zeroed ID makes the call act on whichever tag answers first, here tag 7.
             TagId id{};
             std::uint8_t d[4];
             return ReadTagUser(h, &id, 0, 4, d) == 0;
         }},
        {"ReadTagUserWithID",
         [](ReaderHandle h) {
             // Tag 7 is the one the test puts in the field, so the WithID form finds its tag.
             TagId id = tagId(7);
             std::uint8_t d[4];
             return ReadTagUserWithID(h, &id, 0, 4, d) == 0;
         }},
        {"WriteTagUser",
         [](ReaderHandle h) {
             TagId id{};
             std::uint8_t d[4] = {1, 2, 3, 4};
             return WriteTagUser(h, &id, 0, 4, d) == 0;
         }},
        {"WriteTagUserWithID",
         [](ReaderHandle h) {
             TagId id = tagId(7);
             std::uint8_t d[4] = {1, 2, 3, 4};
             return WriteTagUserWithID(h, &id, 0, 4, d) == 0;
         }},
        {"SetTagPassword",
         [](ReaderHandle h) {
             TagId id = tagId(7);
             TagPassword p = password(99);
             return SetTagPassword(h, &id, &p) == 0;
         }},
        {"SetRelayState",
         [](ReaderHandle h) {
             // SetRelayState has no result, so acceptance is judged by its effect. Mask 3 with
             // bits 3 leaves relayBits at 3, and the test has already checked that the refused
             // calls left it at 0.
             SetRelayState(h, 3, 3);
             return sim::relayBits() == 3;
         }},
        {"GetRelayState",
         [](ReaderHandle h) {
             std::uint32_t bits = 0;
             return GetRelayState(h, &bits) == 0;
         }},
        {"SetPtzControl",
         [](ReaderHandle h) {
             // With no result to check, acceptance shows in the simulator's PTZ state taking
             // action 1 and direction 4.
             SetPtzControl(h, 1, 4);
             return sim::ptz().action == 1 && sim::ptz().direction == 4;
         }},
        {"SetOLEnable", [](ReaderHandle h) { return SetOLEnable(h, 1) == 0; }},
        {"GetOLData",
         [](ReaderHandle h) {
             std::uint8_t out = 0;
             std::uint32_t count = 4;
             OfflineRecord r[4];
             return GetOLData(h, &out, &count, r) == 0;
         }},
        {"SetReaderDateTime",
         [](ReaderHandle h) {
             // 29 February 2020 is a valid leap day, so a refusal can only come from the handle.
             ReaderDateTime t = sim::dateTime(2020, 2, 29, 1, 2, 3);
             return SetReaderDateTime(h, &t) == 0;
         }},
        {"GetReaderDateTime",
         [](ReaderHandle h) {
             ReaderDateTime t{};
             return GetReaderDateTime(h, &t) == 0;
         }},
        {"GetIdmData",
         [](ReaderHandle h) {
             std::uint8_t preset = 1;
             std::uint32_t count = 4;
             IdmEntry e[4];
             return GetIdmData(h, &preset, &count, e) == 0;
         }},
        {"SetIdmData",
         [](ReaderHandle h) {
             IdmEntry e = idmEntry(7, 1);
             // (1, 8) is the only form matchedIdListIsReplaced shows SetIdmData accepting; here it
             // carries one entry for tag 7.
             return SetIdmData(h, 1, 8, 1, &e) == 0;
         }},
        {"GetParameter",
         [](ReaderHandle h) {
             std::uint8_t b[2];
             // Address 80 with length 2 lies inside the 0 to 255 parameter space that
             // parameterRange accepts.
             return GetParameter(h, 80, 2, b) == 0;
         }},
        {"SetParameter",
         [](ReaderHandle h) {
             std::uint8_t b[2] = {0, 30};
             return SetParameter(h, 80, 2, b) == 0;
         }},
    };
    return calls;
}

// Calls one function with a null pointer where it needs one; returns its status.
const std::map<QString, std::function<int(ReaderHandle)>> &nullPointerCalls() {
    // Static buffers let the capture-free lambdas pass valid pointers for every argument not under
    // test, so each entry leaves exactly one pointer null and that null pointer is the only reason
    // it can fail.
    static TagReport reports[2];
    static OfflineRecord records[2];
    static IdmEntry entries[2];
    static std::uint8_t data[8];
    // Keys name the function and, where it has several pointers, which one is null;
    // nullPointersFail expects a non-zero status from every entry.
    static const std::map<QString, std::function<int(ReaderHandle)>> calls = {
        {"OpenReader null handle", [](ReaderHandle) { return int(OpenReader(nullptr, PortUsb, "USB")); }},
        {"GetFirmwareVersion", [](ReaderHandle h) { return int(GetFirmwareVersion(h, nullptr)); }},
        {"GetSdkVersion", [](ReaderHandle h) { return int(GetSdkVersion(h, nullptr)); }},
        {"GetTagIds null count",
         [](ReaderHandle h) {
             std::uint32_t out = 0;
             return int(GetTagIds(h, &out, nullptr, reports));
         }},
        {"GetTagIds null reports",
         [](ReaderHandle h) {
             std::uint32_t out = 0, count = 2;
             return int(GetTagIds(h, &out, &count, nullptr));
         }},
        {"ReadTagUser null id", [](ReaderHandle h) { return int(ReadTagUser(h, nullptr, 0, 4, data)); }},
        {"ReadTagUser null data",
         [](ReaderHandle h) {
             TagId id{};
             return int(ReadTagUser(h, &id, 0, 4, nullptr));
         }},
        {"ReadTagUserWithID null id",
         [](ReaderHandle h) { return int(ReadTagUserWithID(h, nullptr, 0, 4, data)); }},
        {"WriteTagUser null data",
         [](ReaderHandle h) {
             TagId id{};
             return int(WriteTagUser(h, &id, 0, 4, nullptr));
         }},
        {"WriteTagUserWithID null id",
         [](ReaderHandle h) { return int(WriteTagUserWithID(h, nullptr, 0, 4, data)); }},
        {"SetTagPassword null id",
         [](ReaderHandle h) {
             TagPassword p{};
             return int(SetTagPassword(h, nullptr, &p));
         }},
        {"SetTagPassword null password",
         [](ReaderHandle h) {
             TagId id = tagId(7);
             return int(SetTagPassword(h, &id, nullptr));
         }},
        {"GetRelayState", [](ReaderHandle h) { return int(GetRelayState(h, nullptr)); }},
        {"GetOLData null count",
         [](ReaderHandle h) {
             std::uint8_t out = 0;
             return int(GetOLData(h, &out, nullptr, records));
         }},
        {"GetOLData null records",
         [](ReaderHandle h) {
             std::uint8_t out = 0;
             std::uint32_t count = 2;
             return int(GetOLData(h, &out, &count, nullptr));
         }},
        {"SetReaderDateTime", [](ReaderHandle h) { return int(SetReaderDateTime(h, nullptr)); }},
        {"GetReaderDateTime", [](ReaderHandle h) { return int(GetReaderDateTime(h, nullptr)); }},
        {"GetIdmData null count",
         [](ReaderHandle h) {
             std::uint8_t preset = 1;
             return int(GetIdmData(h, &preset, nullptr, entries));
         }},
        {"GetIdmData null entries",
         [](ReaderHandle h) {
             std::uint8_t preset = 1;
             std::uint32_t count = 2;
             return int(GetIdmData(h, &preset, &count, nullptr));
         }},
        {"SetIdmData null entries", [](ReaderHandle h) { return int(SetIdmData(h, 1, 8, 2, nullptr)); }},
        {"GetParameter", [](ReaderHandle h) { return int(GetParameter(h, 0, 4, nullptr)); }},
        {"SetParameter", [](ReaderHandle h) { return int(SetParameter(h, 0, 4, nullptr)); }},
    };
    return calls;
}

// Sets up `available` records for one counted function and calls it with `capacity` preset,
// into a buffer of whole records; returns the status and the count it reported.
struct CountedCall {
    // Size of one record; buffers are sized in whole records, and record i is found at i *
    // recordSize.
    std::size_t recordSize;
    // Stores `available` records where the function will find them, with IDs 1000, 1001, ... in
    // that order.
    std::function<void(int available)> prepare;
    // Calls the function with count as capacity on entry and as the number of records written on
    // return.
    std::function<ReaderStatus(ReaderHandle, std::uint32_t *count, std::uint8_t *buffer)> call;
    // Extracts the ID from a raw record so tests can check which records came back and in what
    // order.
    std::function<std::uint32_t(const std::uint8_t *record)> idOfRecord;
};

// Holds the three functions that share one contract: *count is the capacity on entry and the count
// written on return, and records come back as IDs 1000 + i in order. The contract tests use these
// entries to run the same checks on all three.
const std::map<QString, CountedCall> &countedCalls() {
    static const std::map<QString, CountedCall> calls = {
        {"GetTagIds",
         {sizeof(TagReport),
          [](int available) {
              std::vector<TagReport> batch;
              // Every record goes into one queued batch of reports;
              // overrideCountReportsMoreThanWritten queues a second batch by calling this twice.
              for (int i = 0; i < available; ++i) batch.push_back(sim::report(std::uint32_t(1000 + i)));
              sim::queueTagReports(batch);
          },
          [](ReaderHandle h, std::uint32_t *count, std::uint8_t *buffer) {
              std::uint32_t out = 0;
              return GetTagIds(h, &out, count, reinterpret_cast<TagReport *>(buffer));
          },
          [](const std::uint8_t *r) { return idValue(r + offsetof(TagReport, longId) + 4); }}},
        {"GetOLData",
         {sizeof(OfflineRecord),
          [](int available) {
              for (int i = 0; i < available; ++i) {
                  OfflineRecord r{};
                  // Each record gets its own second, so records differ in time as well as in ID.
                  r.time = sim::dateTime(2010, 1, 1, 0, 0, i);
                  r.id = tagId(std::uint32_t(1000 + i));
                  sim::offlineRecords().push_back(r);
              }
          },
          [](ReaderHandle h, std::uint32_t *count, std::uint8_t *buffer) {
              std::uint8_t out = 0;
              return GetOLData(h, &out, count, reinterpret_cast<OfflineRecord *>(buffer));
          },
          [](const std::uint8_t *r) { return idValue(r + offsetof(OfflineRecord, id)); }}},
        {"GetIdmData",
         {sizeof(IdmEntry),
          [](int available) {
              // Entries are appended with type 1, so calling this twice adds to the list rather
              // than replacing it.
              for (int i = 0; i < available; ++i) sim::idmList().push_back(idmEntry(std::uint32_t(1000 + i), 1));
          },
          [](ReaderHandle h, std::uint32_t *count, std::uint8_t *buffer) {
              std::uint8_t preset = 1;
              return GetIdmData(h, &preset, count, reinterpret_cast<IdmEntry *>(buffer));
          },
          [](const std::uint8_t *r) { return idValue(r + offsetof(IdmEntry, longId) + 4); }}},
    };
    return calls;
}

}  // namespace

// Each slot is one test. A slot with a _data twin runs once per row that the twin adds, and every
// run begins from a reset simulator.
class TestReaderSim : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before every test function and before every data row. Each case therefore
    // starts with no open handles, an empty journal and the defaults that resetGivesQuietReader
    // checks.
    void init() { sim::reset(); }

    void resetGivesQuietReader();
    void openAcceptsPortTexts_data();
    void openAcceptsPortTexts();
    void handlesAreFreshAndRefusedOnceClosed();
    void perReaderCallsNeedAnOpenHandle_data();
    void perReaderCallsNeedAnOpenHandle();
    void nullPointersFail_data();
    void nullPointersFail();
    void baudCodes_data();
    void baudCodes();

    void tagMemoryRange_data();
    void tagMemoryRange();
    void tagMemoryReadsAndWrites();
    void missingTagGivesNoTag();
    void tagPasswords_data();
    void tagPasswords();
    void enteredPasswordServesOneCall();
    void setTagPassword();

    void parameterRange_data();
    void parameterRange();

    void countsNeverPassCapacity_data();
    void countsNeverPassCapacity();
    void overrideCountReportsMoreThanWritten_data();
    void overrideCountReportsMoreThanWritten();
    void failCallCountsDown_data();
    void failCallCountsDown();
    void failedCallHasNoEffect_data();
    void failedCallHasNoEffect();
    void failParameterByAddress_data();
    void failParameterByAddress();

    void journalRecordsArguments();
    void offlineRecordsWhileEnabled();
    void matchedIdListIsReplaced();
    void relayBits_data();
    void relayBits();
    void readerDateTimeValidation_data();
    void readerDateTimeValidation();
    void resetReaderKeepsConnection();
    void demoFieldHasTags();
};

// Checks the defaults after reset: fixed version bytes, a frozen clock, an empty field and empty
// lists, offline storage off, relays open and factory parameters. It then checks that reset also
// closes handles and empties the journal.
void TestReaderSim::resetGivesQuietReader() {
    const ReaderHandle h = openReader();
    QVERIFY(h != 0);

    ReaderVersion v{};
    QCOMPARE(GetFirmwareVersion(h, &v), ReaderStatus(0));
    // Fixed default version bytes. setVersions replaces them, and the firmware value is read again
    // to check that.
    QCOMPARE(bytesOf(v), QByteArray("\x01\x02\x03\x04", 4));
    QCOMPARE(GetSdkVersion(h, &v), ReaderStatus(0));
    QCOMPARE(bytesOf(v), QByteArray("\x02\x00\x01\x07", 4));
    sim::setVersions(ReaderVersion{{9, 8, 7, 6}}, ReaderVersion{{5, 4, 3, 2}});
    QCOMPARE(GetFirmwareVersion(h, &v), ReaderStatus(0));
    QCOMPARE(bytesOf(v), QByteArray("\x09\x08\x07\x06", 4));

    // The frozen clock 2009-06-15 10:20:30: year least significant byte first, bytes 9-11 zero.
    ReaderDateTime t;
    // Fills t with 0xFF so every byte, the three reserved ones included, must be written by
    // GetReaderDateTime.
    std::memset(&t, 0xFF, sizeof t);
    QCOMPARE(GetReaderDateTime(h, &t), ReaderStatus(0));
    QCOMPARE(bytesOf(t), QByteArray("\xD9\x07\x00\x00\x06\x0F\x0A\x14\x1E\x00\x00\x00", 12));

    // With nothing in the field, a capacity of 10 comes back as a count of 0.
    std::uint32_t out = 0, count = 10;
    TagReport reports[10];
    QCOMPARE(GetTagIds(h, &out, &count, reports), ReaderStatus(0));
    QCOMPARE(count, 0u);
    QVERIFY(sim::idmList().empty());
    QVERIFY(sim::offlineRecords().empty());
    QVERIFY(!sim::offlineEnabled());
    QCOMPARE(sim::relayBits(), std::uint8_t(0));
    QVERIFY(sim::parameters() == sim::factoryParameters());

    // A second reset inside the test closes h and drops the journal entries the calls above made.
    sim::reset();
    QVERIFY(!sim::isOpen(h));
    QVERIFY(sim::journal().empty());
}

void TestReaderSim::openAcceptsPortTexts_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("text");  // a null QByteArray stands for a null pointer
    QTest::addColumn<bool>("accepted");

    // Kind 1 rows take serial texts. COM1 to COM20 are accepted, with or without the device path
    // prefix, while 0, 21, a leading zero, a trailing blank, no number, empty and null are
    // refused.
    QTest::newRow("COM1") << 1 << QByteArray("COM1") << true;
    QTest::newRow("COM20") << 1 << QByteArray("COM20") << true;
    QTest::newRow("device path COM12") << 1 << QByteArray("\\\\.\\COM12") << true;
    QTest::newRow("COM0") << 1 << QByteArray("COM0") << false;
    QTest::newRow("COM21") << 1 << QByteArray("COM21") << false;
    QTest::newRow("device path COM21") << 1 << QByteArray("\\\\.\\COM21") << false;
    QTest::newRow("COM01") << 1 << QByteArray("COM01") << false;
    QTest::newRow("COM alone") << 1 << QByteArray("COM") << false;
    QTest::newRow("COM3 trailing blank") << 1 << QByteArray("COM3 ") << false;
    QTest::newRow("serial empty") << 1 << QByteArray("") << false;
    QTest::newRow("serial null") << 1 << QByteArray() << false;
    QTest::newRow("serial given an address") << 1 << QByteArray("192.168.1.1") << false;

    // Kind 2 rows take IPv4 text. It needs exactly four dot-separated decimal parts, each 0 to
    // 255, with no port, no letters and no part of four or more digits.
    QTest::newRow("IPv4") << 2 << QByteArray("192.168.1.200") << true;
    QTest::newRow("IPv4 extremes") << 2 << QByteArray("0.0.0.255") << true;
    QTest::newRow("IPv4 part above 255") << 2 << QByteArray("192.168.1.256") << false;
    QTest::newRow("IPv4 three parts") << 2 << QByteArray("192.168.1") << false;
    QTest::newRow("IPv4 five parts") << 2 << QByteArray("1.2.3.4.5") << false;
    QTest::newRow("IPv4 empty part") << 2 << QByteArray("1..3.4") << false;
    QTest::newRow("IPv4 trailing dot") << 2 << QByteArray("1.2.3.4.") << false;
    QTest::newRow("IPv4 letters") << 2 << QByteArray("a.b.c.d") << false;
    QTest::newRow("IPv4 with port") << 2 << QByteArray("1.2.3.4:4001") << false;
    QTest::newRow("IPv4 four digits") << 2 << QByteArray("0192.168.1.1") << false;
    QTest::newRow("IPv4 ten digits") << 2 << QByteArray("9999999999") << false;
    QTest::newRow("IPv4 long part") << 2 << QByteArray("1.2.3.99999999999999999999999") << false;
    QTest::newRow("IPv4 empty") << 2 << QByteArray("") << false;
    QTest::newRow("IPv4 null") << 2 << QByteArray() << false;

    // Kind 3 ignores the text entirely, so a null pointer is accepted too.
    QTest::newRow("USB text") << 3 << QByteArray("anything") << true;
    QTest::newRow("USB null") << 3 << QByteArray() << true;

    // Kinds outside 1 to 3 are refused even with a valid serial text.
    QTest::newRow("kind 0") << 0 << QByteArray("COM1") << false;
    QTest::newRow("kind 4") << 4 << QByteArray("COM1") << false;
}

void TestReaderSim::openAcceptsPortTexts() {
    QFETCH(int, kind);
    QFETCH(QByteArray, text);
    QFETCH(bool, accepted);

    // Sentinel value: a refused open must leave *h untouched, and the else branch checks that.
    ReaderHandle h = 0xDEADBEEF;
    // A null QByteArray becomes a null pointer, so the null rows test that path, while an empty
    // QByteArray passes "".
    const ReaderStatus status = OpenReader(&h, std::uint8_t(kind), text.isNull() ? nullptr : text.constData());
    QCOMPARE(status == 0, accepted);
    if (accepted) {
        QVERIFY(h != 0);
        QVERIFY(sim::isOpen(h));
    } else {
        QCOMPARE(h, ReaderHandle(0xDEADBEEF));
    }
}

// Checks that two opens give distinct non-zero handles and that a closed handle is refused.
void TestReaderSim::handlesAreFreshAndRefusedOnceClosed() {
    const ReaderHandle a = openReader();
    const ReaderHandle b = openReader();
    QVERIFY(a != 0 && b != 0 && a != b);

    QCOMPARE(CloseReader(a), ReaderStatus(0));
    QVERIFY(!sim::isOpen(a));
    QVERIFY(sim::isOpen(b));
    // A second close of the same handle fails, and so does a close of 0.
    QVERIFY(CloseReader(a) != 0);
    QVERIFY(CloseReader(0) != 0);

    // A handle from before reset() never becomes valid again.
    sim::reset();
    QVERIFY(!sim::isOpen(b));
    // The three handles opened after reset all differ from both handles issued before it.
    for (int i = 0; i < 3; ++i) {
        const ReaderHandle c = openReader();
        QVERIFY(c != a && c != b);
    }
    std::uint32_t bits = 0;
    // The stale handle b is refused by a per-reader call as well as by isOpen.
    QVERIFY(GetRelayState(b, &bits) != 0);
}

void TestReaderSim::perReaderCallsNeedAnOpenHandle_data() {
    QTest::addColumn<QString>("function");
    // Adds one row per handleCalls entry, named by its key, in the map's sorted key order.
    for (const auto &entry : handleCalls()) QTest::newRow(qPrintable(entry.first)) << entry.first;
}

void TestReaderSim::perReaderCallsNeedAnOpenHandle() {
    QFETCH(QString, function);
    const HandleCall &call = handleCalls().at(function);
    // Puts tag 7 in the field with seed 1, so memory[0] is 1. The check after the refused calls
    // relies on that value.
    sim::setField({tagWithMemory(7, 1)});

    const ReaderHandle closed = openReader();
    QCOMPARE(CloseReader(closed), ReaderStatus(0));
    // Clears the journal so the count at the end covers only the four calls this test makes.
    sim::clearJournal();
    QVERIFY(!call(closed));
    QVERIFY(!call(0));
    // An arbitrary non-zero value next to a real handle must be refused like a closed one.
    QVERIFY(!call(closed + 1000));
    // Refused calls changed nothing the accepted call below depends on.
    QCOMPARE(sim::relayBits(), std::uint8_t(0));
    QCOMPARE(sim::field().front().memory[0], std::uint8_t(1));

    const ReaderHandle h = openReader();
    QVERIFY(call(h));
    // Expects four journal entries, the three refused calls and the accepted one, so refused calls
    // are journaled too.
    QCOMPARE(sim::calls(function.toStdString()).size(), std::size_t(4));
}

void TestReaderSim::nullPointersFail_data() {
    QTest::addColumn<QString>("call");
    for (const auto &entry : nullPointerCalls()) QTest::newRow(qPrintable(entry.first)) << entry.first;
}

void TestReaderSim::nullPointersFail() {
    QFETCH(QString, call);
    // Puts tag 7 in the field and opens a valid handle, so the null pointer is the only thing
    // wrong with each call.
    sim::setField({sim::makeTag(7)});
    const ReaderHandle h = openReader();
    QVERIFY(nullPointerCalls().at(call)(h) != 0);
}

void TestReaderSim::baudCodes_data() {
    QTest::addColumn<quint32>("code");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("2400") << quint32(Baud2400) << true;
    QTest::newRow("115200") << quint32(Baud115200) << true;
    QTest::newRow("230400") << quint32(Baud230400) << true;
    QTest::newRow("8") << quint32(8) << false;
    QTest::newRow("all bits") << quint32(0xFFFFFFFF) << false;
}

void TestReaderSim::baudCodes() {
    QFETCH(quint32, code);
    QFETCH(bool, accepted);
    const ReaderHandle h = openReader();
    // Sets a known code first, so a refused code shows up as baudCode staying at Baud9600.
    QCOMPARE(SetBaudRate(h, Baud9600), ReaderStatus(0));
    QCOMPARE(SetBaudRate(h, code) == 0, accepted);
    QCOMPARE(sim::baudCode(), accepted ? int(code) : int(Baud9600));
}

void TestReaderSim::tagMemoryRange_data() {
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("status");
    // Tag memory spans addresses 0 to 3999, and one call moves 1 to 96 bytes; an out-of-range
    // request gets status 2.
    QTest::newRow("first byte") << 0 << 1 << 0;
    QTest::newRow("last byte") << 3999 << 1 << 0;
    QTest::newRow("96 bytes at the end") << 3904 << 96 << 0;
    // 3905 + 96 = 4001, one byte beyond the 4000-byte memory.
    QTest::newRow("one past the end") << 3905 << 96 << 2;
    QTest::newRow("address 4000") << 4000 << 1 << 2;
    QTest::newRow("address 65535") << 65535 << 1 << 2;
    // A length of 0 is refused, as is anything above 96.
    QTest::newRow("length 0") << 0 << 0 << 2;
    QTest::newRow("length 97") << 0 << 97 << 2;
    QTest::newRow("length 255") << 0 << 255 << 2;
}

void TestReaderSim::tagMemoryRange() {
    QFETCH(int, address);
    QFETCH(int, length);
    QFETCH(int, status);
    sim::setField({tagWithMemory(7, 3)});
    const std::vector<std::uint8_t> before = sim::field().front().memory;
    const ReaderHandle h = openReader();

    using MemoryCall = TagStatus (*)(ReaderHandle, TagId *, std::uint16_t, std::uint8_t, std::uint8_t *);
    // All four memory functions share one signature, so each row runs through every one of them.
    const std::pair<const char *, MemoryCall> calls[] = {
        {"ReadTagUser", ReadTagUser},
        {"ReadTagUserWithID", ReadTagUserWithID},
        {"WriteTagUser", WriteTagUser},
        {"WriteTagUserWithID", WriteTagUserWithID},
    };
    for (const auto &[name, call] : calls) {
        // The flags come from the names: WithID forms must find the tag named in id, and names
        // starting with W write.
        const bool withId = std::strstr(name, "WithID") != nullptr;
        const bool write = name[0] == 'W';
        // WithID calls name tag 7. The others get 0x01010101, which a success must overwrite with
        // the answering tag's ID 7 and a failure must leave as it is.
        TagId id = withId ? tagId(7) : tagId(0x01010101);
        // 300 bytes exceed the largest length tried, 255, so guard bytes always follow the
        // requested span. Writes send 0x5C from the first 128 bytes.
        std::vector<std::uint8_t> buffer(300, kGuard);
        if (write) std::fill(buffer.begin(), buffer.begin() + 128, std::uint8_t(0x5C));
        const std::vector<std::uint8_t> sent = buffer;

        const TagStatus got = call(h, &id, std::uint16_t(address), std::uint8_t(length), buffer.data());
        QVERIFY2(got == status, name);
        if (status == 0) {
            QCOMPARE(idValue(id.bytes), 7u);
            if (!write) {
                // A read returns exactly memory[address, address + length) of the tag.
                QVERIFY(std::equal(buffer.begin(), buffer.begin() + length, before.begin() + address));
                QVERIFY2(std::all_of(buffer.begin() + length, buffer.end(), [](auto b) { return b == kGuard; }),
                         "a read filled more than its length");
            }
            // Restores the tag after a successful write, so the next function in the loop starts
            // from the original memory.
            sim::field().front().memory = before;
        } else {
            // A refused call leaves the caller's buffer, the tag memory and the caller's ID
            // unchanged.
            QVERIFY2(buffer == sent, name);
            QVERIFY2(sim::field().front().memory == before, name);
            QCOMPARE(idValue(id.bytes), withId ? 7u : 0x01010101u);
        }
    }
}

void TestReaderSim::tagMemoryReadsAndWrites() {
    sim::setField({tagWithMemory(7, 0), tagWithMemory(8, 0)});
    const ReaderHandle h = openReader();

    std::uint8_t data[16] = {0x11, 0x22, 0x33, 0x44, 0x55};
    TagId id = tagId(8);
    // Writes five bytes to tag 8 that end exactly at its last byte, 3999.
    QCOMPARE(WriteTagUserWithID(h, &id, 3995, 5, data), TagStatus(0));
    QCOMPARE(sim::field()[1].memory[3995], std::uint8_t(0x11));
    QCOMPARE(sim::field()[1].memory[3999], std::uint8_t(0x55));
    // Tag 7 keeps its pattern at the same address, so the WithID write touched only the named tag.
    QCOMPARE(sim::field()[0].memory[3995], tagWithMemory(7, 0).memory[3995]);

    std::uint8_t read[16];
    std::memset(read, kGuard, sizeof read);
    QCOMPARE(ReadTagUserWithID(h, &id, 3995, 5, read), TagStatus(0));
    // The sixth byte is still the guard 0xAA, so the read stopped at its length.
    QCOMPARE(QByteArray(reinterpret_cast<char *>(read), 6), QByteArray("\x11\x22\x33\x44\x55\xAA", 6));

    // Without an ID the first tag in the field answers and names itself.
    TagId answered = tagId(0);
    data[0] = 0x99;
    QCOMPARE(WriteTagUser(h, &answered, 10, 1, data), TagStatus(0));
    QCOMPARE(idValue(answered.bytes), 7u);
    QCOMPARE(sim::field()[0].memory[10], std::uint8_t(0x99));
    answered = tagId(0);
    QCOMPARE(ReadTagUser(h, &answered, 10, 1, read), TagStatus(0));
    QCOMPARE(idValue(answered.bytes), 7u);
    QCOMPARE(read[0], std::uint8_t(0x99));
}

void TestReaderSim::missingTagGivesNoTag() {
    const ReaderHandle h = openReader();
    std::uint8_t data[4] = {};
    TagId id = tagId(7);
    TagPassword p = password(1);
    // With an empty field every tag call returns status 5.
    QCOMPARE(ReadTagUser(h, &id, 0, 4, data), TagStatus(5));
    QCOMPARE(WriteTagUser(h, &id, 0, 4, data), TagStatus(5));
    QCOMPARE(ReadTagUserWithID(h, &id, 0, 4, data), TagStatus(5));
    QCOMPARE(WriteTagUserWithID(h, &id, 0, 4, data), TagStatus(5));
    QCOMPARE(SetTagPassword(h, &id, &p), TagStatus(5));

    // Another tag in the field does not answer for this ID.
    sim::setField({sim::makeTag(8)});
    QCOMPARE(ReadTagUserWithID(h, &id, 0, 4, data), TagStatus(5));
    QCOMPARE(WriteTagUserWithID(h, &id, 0, 4, data), TagStatus(5));
    QCOMPARE(SetTagPassword(h, &id, &p), TagStatus(5));
    // The refused SetTagPassword for ID 7 did not protect tag 8.
    QVERIFY(!sim::field().front().memoryProtected);
    // The non-WithID read ignores the 7 in id, is answered by tag 8 and writes 8 back into id.
    QCOMPARE(ReadTagUser(h, &id, 0, 4, data), TagStatus(0));
    QCOMPARE(idValue(id.bytes), 8u);
}

void TestReaderSim::tagPasswords_data() {
    QTest::addColumn<bool>("isProtected");
    QTest::addColumn<bool>("enter");
    QTest::addColumn<quint32>("entered");
    QTest::addColumn<int>("status");
    // An unprotected tag ignores any entered password. A protected one gives status 3 unless the
    // entered password matches.
    QTest::newRow("open tag, nothing entered") << false << false << 0u << 0;
    QTest::newRow("open tag, any password entered") << false << true << 5u << 0;
    QTest::newRow("protected, nothing entered") << true << false << 0u << 3;
    QTest::newRow("protected, wrong password") << true << true << 0x12345679u << 3;
    QTest::newRow("protected, right password") << true << true << 0x12345678u << 0;
}

void TestReaderSim::tagPasswords() {
    QFETCH(bool, isProtected);
    QFETCH(bool, enter);
    QFETCH(quint32, entered);
    QFETCH(int, status);
    // Every row gives the tag the same password; memoryProtected alone decides whether it is
    // needed.
    sim::Tag tag = tagWithMemory(7, 0);
    tag.memoryProtected = isProtected;
    tag.password = password(0x12345678);
    sim::setField({tag});
    const ReaderHandle h = openReader();

    std::uint8_t data[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    TagId id = tagId(7);
    TagPassword p = password(entered);
    // The password is entered right before each call, because enteredPasswordServesOneCall shows
    // an entry lasts for one call.
    if (enter) EnterTagPassword(h, &p);
    QCOMPARE(int(WriteTagUserWithID(h, &id, 0, 4, data)), status);
    // On refusal memory[0] keeps the value tag.memory[0] already had, which is 0 with seed 0.
    QCOMPARE(sim::field().front().memory[0], status == 0 ? std::uint8_t(0xEE) : tag.memory[0]);

    std::uint8_t read[4] = {};
    // Enters the password again, because the write above used up the previous entry.
    if (enter) EnterTagPassword(h, &p);
    QCOMPARE(int(ReadTagUser(h, &id, 0, 4, read)), status);
    // On refusal the zeroed read buffer stays 0; on success the read returns the 0xEE the write
    // stored.
    QCOMPARE(read[0], status == 0 ? std::uint8_t(0xEE) : std::uint8_t(0));
}

void TestReaderSim::enteredPasswordServesOneCall() {
    sim::Tag tag = sim::makeTag(7);
    tag.memoryProtected = true;
    tag.password = password(42);
    sim::setField({tag});
    const ReaderHandle h = openReader();

    TagId id = tagId(7);
    TagPassword p = password(42);
    std::uint8_t data[4] = {};
    EnterTagPassword(h, &p);
    QCOMPARE(ReadTagUserWithID(h, &id, 0, 4, data), TagStatus(0));
    // The same read right after fails with 3, because the first read used up the entered password.
    QCOMPARE(ReadTagUserWithID(h, &id, 0, 4, data), TagStatus(3));

    // A password entered on a closed handle is not used by another one.
    const ReaderHandle other = openReader();
    QCOMPARE(CloseReader(other), ReaderStatus(0));
    // A password entered on a closed handle does not carry over to h, whose read still fails.
    EnterTagPassword(other, &p);
    QCOMPARE(ReadTagUserWithID(h, &id, 0, 4, data), TagStatus(3));
}

void TestReaderSim::setTagPassword() {
    sim::setField({sim::makeTag(7)});
    const ReaderHandle h = openReader();
    TagId id = tagId(7);
    std::uint8_t data[4] = {};

    // An open tag takes a new password without one entered, and is protected from then on.
    TagPassword first = password(1111);
    // The new password is stored byte for byte, and the tag becomes protected.
    QCOMPARE(SetTagPassword(h, &id, &first), TagStatus(0));
    QVERIFY(sim::field().front().memoryProtected);
    QCOMPARE(bytesOf(sim::field().front().password), bytesOf(first));
    QCOMPARE(ReadTagUserWithID(h, &id, 0, 4, data), TagStatus(3));

    // Changing it needs the current password.
    TagPassword second = password(2222);
    // Changing it without an entered password fails with 3.
    QCOMPARE(SetTagPassword(h, &id, &second), TagStatus(3));
    EnterTagPassword(h, &second);
    // Entering the new password instead of the current one also fails, and the stored password
    // stays first.
    QCOMPARE(SetTagPassword(h, &id, &second), TagStatus(3));
    QCOMPARE(bytesOf(sim::field().front().password), bytesOf(first));
    EnterTagPassword(h, &first);
    // With the current password entered, the change succeeds.
    QCOMPARE(SetTagPassword(h, &id, &second), TagStatus(0));
    QCOMPARE(bytesOf(sim::field().front().password), bytesOf(second));

    EnterTagPassword(h, &second);
    // The new password now unlocks reads.
    QCOMPARE(ReadTagUserWithID(h, &id, 0, 4, data), TagStatus(0));
}

void TestReaderSim::parameterRange_data() {
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("accepted");
    // The parameter space runs from 0 to 255; a call moves 1 to 255 bytes and must not pass
    // address 255.
    QTest::newRow("first byte") << 0 << 1 << true;
    QTest::newRow("last byte") << 255 << 1 << true;
    QTest::newRow("TCP/IP block") << 169 << 29 << true;
    // 1 + 255 = 256, so the range ends exactly at the last byte.
    QTest::newRow("255 bytes up to the end") << 1 << 255 << true;
    // 2 + 255 = 257 runs one byte past the end.
    QTest::newRow("one past the end") << 2 << 255 << false;
    QTest::newRow("two bytes from 255") << 255 << 2 << false;
    QTest::newRow("address 256") << 256 << 1 << false;
    QTest::newRow("address 65535") << 65535 << 1 << false;
    QTest::newRow("length 0") << 0 << 0 << false;
}

void TestReaderSim::parameterRange() {
    QFETCH(int, address);
    QFETCH(int, length);
    QFETCH(bool, accepted);
    const ReaderHandle h = openReader();
    const auto before = sim::parameters();

    // Fills 300 guard bytes, more than any length, so an overrun or a write on refusal is visible.
    std::vector<std::uint8_t> buffer(300, kGuard);
    QCOMPARE(GetParameter(h, std::uint16_t(address), std::uint8_t(length), buffer.data()) == 0, accepted);
    if (accepted)
        QVERIFY(std::equal(buffer.begin(), buffer.begin() + length, before.begin() + address));
    // A refused fetch writes nothing; an accepted one writes exactly length bytes.
    QVERIFY(std::all_of(buffer.begin() + (accepted ? length : 0), buffer.end(), [](auto b) { return b == kGuard; }));

    std::vector<std::uint8_t> written(300);
    // Makes i ^ 0x5A vary from byte to byte, so a write at the wrong offset leaves a visible
    // mismatch.
    for (std::size_t i = 0; i < written.size(); ++i) written[i] = std::uint8_t(i ^ 0x5A);
    QCOMPARE(SetParameter(h, std::uint16_t(address), std::uint8_t(length), written.data()) == 0, accepted);
    auto expected = before;
    // Expects the stored parameters to equal the old ones with the accepted span overwritten, and
    // nothing else changed.
    if (accepted) std::copy_n(written.begin(), length, expected.begin() + address);
    QVERIFY(sim::parameters() == expected);
}

void TestReaderSim::countsNeverPassCapacity_data() {
    QTest::addColumn<QString>("function");
    QTest::addColumn<int>("available");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("written");
    for (const auto &entry : countedCalls()) {
        const QByteArray f = entry.first.toLatin1();
        // For each counted function, written is the smaller of available and capacity.
        QTest::addRow("%s more than capacity", f.constData()) << entry.first << 5 << 3 << 3;
        QTest::addRow("%s exactly capacity", f.constData()) << entry.first << 3 << 3 << 3;
        QTest::addRow("%s fewer than capacity", f.constData()) << entry.first << 2 << 5 << 2;
        // A capacity of 0 writes nothing even with four records available.
        QTest::addRow("%s capacity 0", f.constData()) << entry.first << 4 << 0 << 0;
        QTest::addRow("%s none available", f.constData()) << entry.first << 0 << 4 << 0;
    }
}

void TestReaderSim::countsNeverPassCapacity() {
    QFETCH(QString, function);
    QFETCH(int, available);
    QFETCH(int, capacity);
    QFETCH(int, written);
    const CountedCall &counted = countedCalls().at(function);
    const ReaderHandle h = openReader();
    counted.prepare(available);

    // Leaves four spare records of guard bytes past the capacity, so a write beyond it is caught.
    std::vector<std::uint8_t> buffer((std::size_t(capacity) + 4) * counted.recordSize, kGuard);
    std::uint32_t count = std::uint32_t(capacity);
    QCOMPARE(counted.call(h, &count, buffer.data()), ReaderStatus(0));
    QCOMPARE(count, std::uint32_t(written));
    for (int i = 0; i < written; ++i)
        QCOMPARE(counted.idOfRecord(buffer.data() + std::size_t(i) * counted.recordSize), std::uint32_t(1000 + i));
    QVERIFY2(std::all_of(buffer.begin() + std::ptrdiff_t(std::size_t(written) * counted.recordSize), buffer.end(),
                         [](auto b) { return b == kGuard; }),
             "wrote past the records it reported");
}

void TestReaderSim::overrideCountReportsMoreThanWritten_data() {
    QTest::addColumn<QString>("function");
    for (const auto &entry : countedCalls()) QTest::newRow(qPrintable(entry.first)) << entry.first;
}

void TestReaderSim::overrideCountReportsMoreThanWritten() {
    QFETCH(QString, function);
    const CountedCall &counted = countedCalls().at(function);
    const ReaderHandle h = openReader();
    // Called twice: for GetOLData and GetIdmData this appends ten records, and for GetTagIds it
    // queues two batches of five.
    counted.prepare(5);
    counted.prepare(5);  // a second batch for GetTagIds
    // The override makes the next call report 40 while still writing no more than the capacity.
    sim::overrideCount(function.toStdString(), 40);

    std::vector<std::uint8_t> buffer(6 * counted.recordSize, kGuard);
    std::uint32_t count = 2;
    QCOMPARE(counted.call(h, &count, buffer.data()), ReaderStatus(0));
    QCOMPARE(count, 40u);
    // Only two records, the capacity, were written, even though the count says 40.
    QVERIFY(std::all_of(buffer.begin() + std::ptrdiff_t(2 * counted.recordSize), buffer.end(),
                        [](auto b) { return b == kGuard; }));

    // Only the next call misbehaves.
    count = 2;
    QCOMPARE(counted.call(h, &count, buffer.data()), ReaderStatus(0));
    // The next call reports the real number again, which is 2 because records remain and the
    // capacity still limits it.
    QCOMPARE(count, 2u);
}

void TestReaderSim::failCallCountsDown_data() {
    QTest::addColumn<int>("times");
    QTest::addColumn<QList<int>>("statuses");  // of successive calls
    // times -1 keeps the failure going until clearFailures. Each failing call returns the injected
    // status 7.
    QTest::newRow("once") << 1 << QList<int>{7, 0, 0};
    QTest::newRow("twice") << 2 << QList<int>{7, 7, 0};
    QTest::newRow("until cleared") << -1 << QList<int>{7, 7, 7, 7, 7};
}

void TestReaderSim::failCallCountsDown() {
    QFETCH(int, times);
    QFETCH(QList<int>, statuses);
    const ReaderHandle h = openReader();
    // Relay bits 2 make a successful read yield 2, which differs from both 0 and the untouched
    // 0xFFFFFFFF.
    sim::setRelayBits(2);
    sim::failCall("GetRelayState", 7, times);
    for (int expected : statuses) {
        std::uint32_t bits = 0xFFFFFFFF;
        QCOMPARE(int(GetRelayState(h, &bits)), expected);
        // A failing call leaves the caller's output as it was.
        QCOMPARE(bits, expected == 0 ? 2u : 0xFFFFFFFFu);
    }
    // The journal records the injected status as the call's result.
    QCOMPARE(sim::calls("GetRelayState").back().result, std::int64_t(statuses.back()));
    sim::clearFailures();
    std::uint32_t bits = 0;
    QCOMPARE(GetRelayState(h, &bits), ReaderStatus(0));
}

void TestReaderSim::failedCallHasNoEffect_data() {
    QTest::addColumn<QString>("function");
    QTest::addColumn<bool>("hasResult");
    // hasResult is false for functions without a status. Their lambdas return -1, and the journal
    // records -1 for them.
    QTest::newRow("OpenReader") << "OpenReader" << true;
    QTest::newRow("CloseReader") << "CloseReader" << true;
    QTest::newRow("SelectPort") << "SelectPort" << false;
    QTest::newRow("SetRelayState") << "SetRelayState" << false;
    QTest::newRow("SetPtzControl") << "SetPtzControl" << false;
    QTest::newRow("WriteTagUserWithID") << "WriteTagUserWithID" << true;
    QTest::newRow("ReadTagUser") << "ReadTagUser" << true;
    QTest::newRow("SetTagPassword") << "SetTagPassword" << true;
    QTest::newRow("GetTagIds") << "GetTagIds" << true;
    QTest::newRow("GetOLData") << "GetOLData" << true;
    QTest::newRow("SetOLEnable") << "SetOLEnable" << true;
    QTest::newRow("SetIdmData") << "SetIdmData" << true;
    QTest::newRow("SetReaderDateTime") << "SetReaderDateTime" << true;
    QTest::newRow("SetParameter") << "SetParameter" << true;
    QTest::newRow("GetParameter") << "GetParameter" << true;
}

void TestReaderSim::failedCallHasNoEffect() {
    QFETCH(QString, function);
    QFETCH(bool, hasResult);
    const std::string name = function.toStdString();
    sim::setField({tagWithMemory(7, 0)});
    const ReaderHandle h = openReader();
    // Sets up state each call could change: offline storage on, one queued report, one stored
    // offline record and one list entry.
    QCOMPARE(SetOLEnable(h, 1), ReaderStatus(0));
    sim::queueTagReports({sim::report(5)});
    OfflineRecord stored{};
    sim::offlineRecords().push_back(stored);
    sim::idmList().push_back(idmEntry(1, 1));
    // Clears the journal so that journal().back() below is the failed call.
    sim::clearJournal();
    // Makes the next call of this function alone return 9, once.
    sim::failCall(name, 9, 1);

    // Each call, made twice: the first fails without effect, the second has its effect.
    ReaderHandle opened = 0;
    TagId answered{};
    std::uint8_t read = 0;
    // Maps each function name to a pair: a lambda that makes the call, and a check for whether its
    // effect happened.
    const std::map<std::string, std::pair<std::function<int()>, std::function<bool()>>> cases = {
        {"OpenReader", {[&] { return int(OpenReader(&opened, PortUsb, nullptr)); }, [&] { return sim::isOpen(opened); }}},
        {"CloseReader", {[h] { return int(CloseReader(h)); }, [h] { return !sim::isOpen(h); }}},
        {"SelectPort",
         {[] {
              SelectPort(4001);
              return -1;
          },
          [] { return sim::tcpPort() == 4001; }}},
        {"SetRelayState",
         {[h] {
              SetRelayState(h, 3, 3);
              return -1;
          },
          [] { return sim::relayBits() == 3; }}},
        {"SetPtzControl",
         {[h] {
              SetPtzControl(h, 1, 2);
              return -1;
          },
          [] { return sim::ptz().action == 1; }}},
        {"WriteTagUserWithID",
         {[h] {
              TagId id = tagId(7);
              std::uint8_t d[1] = {0xEE};
              return int(WriteTagUserWithID(h, &id, 0, 1, d));
          },
          [] { return sim::field().front().memory[0] == 0xEE; }}},
        {"ReadTagUser",
         {[&] {
              read = 0xEE;
              return int(ReadTagUser(h, &answered, 1, 1, &read));
          },
          [&] { return idValue(answered.bytes) == 7 && read == sim::field().front().memory[1]; }}},
        {"SetTagPassword",
         {[h] {
              TagId id = tagId(7);
              TagPassword p = password(3);
              return int(SetTagPassword(h, &id, &p));
          },
          [] { return sim::field().front().memoryProtected; }}},
        {"GetTagIds",
         {[h] {
              std::uint32_t out = 0, count = 10;
              TagReport r[10];
              return int(GetTagIds(h, &out, &count, r));
          },
          [] { return sim::offlineRecords().size() == 2 && idValue(sim::offlineRecords().back().id.bytes) == 5; }}},
        {"GetOLData",
         {[h] {
              std::uint8_t out = 0;
              std::uint32_t count = 10;
              OfflineRecord r[10];
              return int(GetOLData(h, &out, &count, r));
          },
          [] { return sim::offlineRecords().empty(); }}},
        {"SetOLEnable", {[h] { return int(SetOLEnable(h, 0)); }, [] { return !sim::offlineEnabled(); }}},
        {"SetIdmData", {[h] { return int(SetIdmData(h, 1, 8, 0, nullptr)); }, [] { return sim::idmList().empty(); }}},
        {"SetReaderDateTime",
         {[h] {
              ReaderDateTime t = sim::dateTime(2001, 1, 1, 0, 0, 0);
              return int(SetReaderDateTime(h, &t));
          },
          [] { return sim::clock().year[0] == (2001 & 0xFF); }}},
        {"SetParameter",
         {[h] {
              std::uint8_t b[1] = {0x77};
              return int(SetParameter(h, 3, 1, b));
          },
          [] { return sim::parameters()[3] == 0x77; }}},
        {"GetParameter",
         {[&] {
              read = 0xEE;
              return int(GetParameter(h, 40, 1, &read));
          },
          [&] { return read == sim::parameters()[40]; }}},
    };
    const auto &[call, effect] = cases.at(name);

    // The failed call returns the injected 9, or -1 for a function without a result.
    QCOMPARE(call(), hasResult ? 9 : -1);
    QVERIFY2(!effect(), "a failed call had an effect");
    QCOMPARE(sim::journal().back().name, name);
    QCOMPARE(sim::journal().back().result, hasResult ? std::int64_t(9) : std::int64_t(-1));

    const int second = call();
    // The single failure is used up, so the second call succeeds or, without a result, returns -1.
    QVERIFY(second == 0 || (!hasResult && second == -1));
    QVERIFY(effect());
}

void TestReaderSim::failParameterByAddress_data() {
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("fails");
    // The failing address is 100.
    QTest::newRow("exactly it") << 100 << 1 << true;
    QTest::newRow("range starting there") << 100 << 4 << true;
    // The range 97 to 100 includes 100.
    QTest::newRow("range ending there") << 97 << 4 << true;
    QTest::newRow("range around it") << 90 << 20 << true;
    // The range 96 to 99 stops just before 100.
    QTest::newRow("range ending before") << 96 << 4 << false;
    QTest::newRow("range starting after") << 101 << 4 << false;
}

void TestReaderSim::failParameterByAddress() {
    QFETCH(int, address);
    QFETCH(int, length);
    QFETCH(bool, fails);
    const ReaderHandle h = openReader();
    // Every parameter call whose range covers address 100 returns 6; both calls below are
    // affected.
    sim::failParameter(100, 6);
    std::uint8_t buffer[32];
    std::memset(buffer, kGuard, sizeof buffer);
    const auto before = sim::parameters();

    QCOMPARE(int(GetParameter(h, std::uint16_t(address), std::uint8_t(length), buffer)), fails ? 6 : 0);
    // A failing fetch leaves the buffer untouched. The test expects a successful one to overwrite
    // byte 0 with a non-guard value.
    QCOMPARE(buffer[0] == kGuard, fails);
    // A failing store changes no parameter.
    QCOMPARE(int(SetParameter(h, std::uint16_t(address), std::uint8_t(length), buffer)), fails ? 6 : 0);
    if (fails) QVERIFY(sim::parameters() == before);

    // A counted failure is used up by the calls it covers only.
    sim::clearFailures();
    // A count of 1 limits the failure to one covering call.
    sim::failParameter(100, 6, 1);
    // Address 0 does not cover 100, so this call neither fails nor uses up the count.
    QCOMPARE(GetParameter(h, 0, 1, buffer), ReaderStatus(0));
    QCOMPARE(int(GetParameter(h, 100, 1, buffer)), 6);
    // The one covered call before this used up the count, so address 100 now succeeds.
    QCOMPARE(GetParameter(h, 100, 1, buffer), ReaderStatus(0));
}

void TestReaderSim::journalRecordsArguments() {
    sim::setField({sim::makeTag(0x01020304)});
    // SelectPort and SelectStation return nothing, and they are journaled with result -1.
    SelectPort(4001);
    SelectStation(0);
    ReaderHandle h = 0;
    QCOMPARE(OpenReader(&h, PortTcpIp, "192.168.1.200"), ReaderStatus(0));
    ReaderHandle u = 0;
    QCOMPARE(OpenReader(&u, PortUsb, nullptr), ReaderStatus(0));
    QCOMPARE(sim::tcpPort(), 4001u);
    QCOMPARE(sim::station(), 0);

    // A capacity of 500 with 501 slots; the journal records the capacity passed in.
    std::uint32_t out = 0, count = 500;
    std::vector<TagReport> reports(501);
    QCOMPARE(GetTagIds(h, &out, &count, reports.data()), ReaderStatus(0));

    TagId id = tagId(0x01020304);
    std::uint8_t data[3] = {0xA1, 0xB2, 0xC3};
    QCOMPARE(WriteTagUserWithID(h, &id, 10, 3, data), TagStatus(0));
    TagPassword p = password(0xCAFEF00D);
    EnterTagPassword(h, &p);
    // SetTagLed has no result and is journaled with -1, the ID as data, and the handle and two
    // numbers as arguments.
    SetTagLed(h, &id, 5, 1);
    IdmEntry entries[2] = {idmEntry(1, 1), idmEntry(2, 10)};
    QCOMPARE(SetIdmData(h, 1, 8, 2, entries), ReaderStatus(0));
    ReaderDateTime t = sim::dateTime(2024, 3, 1, 12, 0, 5);
    QCOMPARE(SetReaderDateTime(h, &t), ReaderStatus(0));
    std::uint8_t param[2] = {0x0F, 0xA1};
    QCOMPARE(SetParameter(h, 190, 2, param), ReaderStatus(0));
    SetRelayState(h, 3, 2);
    // A refused close still adds a journal entry with a non-zero result.
    QVERIFY(CloseReader(0) != 0);

    const std::vector<sim::Call> &j = sim::journal();
    // The 13 entries are the two selects, two opens, the tag read, the write, the password entry,
    // the LED, the list, the date, the parameter, the relay and the close.
    QCOMPARE(j.size(), std::size_t(13));
    QCOMPARE(j[0].name, std::string("SelectPort"));
    QCOMPARE(j[0].args, std::vector<std::int64_t>{4001});
    QCOMPARE(j[0].result, std::int64_t(-1));
    QCOMPARE(j[1].args, std::vector<std::int64_t>{0});
    QCOMPARE(j[2].name, std::string("OpenReader"));
    QCOMPARE(j[2].args, std::vector<std::int64_t>{PortTcpIp});
    QCOMPARE(j[2].text, std::optional<std::string>("192.168.1.200"));
    QCOMPARE(j[2].result, std::int64_t(0));
    // A USB open with a null text records no text at all, which differs from an empty string.
    QCOMPARE(j[3].text, std::optional<std::string>());
    QCOMPARE(j[4].name, std::string("GetTagIds"));
    QCOMPARE(j[4].args, (std::vector<std::int64_t>{h, 500}));

    QCOMPARE(j[5].name, std::string("WriteTagUserWithID"));
    QCOMPARE(j[5].args, (std::vector<std::int64_t>{h, 10, 3}));
    // The data is the tag ID bytes followed by the written bytes.
    QCOMPARE(bytesOf(j[5].data), QByteArray("\x01\x02\x03\x04\xA1\xB2\xC3", 7));
    QCOMPARE(j[6].args, std::vector<std::int64_t>{h});
    QCOMPARE(bytesOf(j[6].data), QByteArray("\xCA\xFE\xF0\x0D", 4));
    QCOMPARE(j[7].name, std::string("SetTagLed"));
    QCOMPARE(j[7].args, (std::vector<std::int64_t>{h, 5, 1}));
    QCOMPARE(bytesOf(j[7].data), QByteArray("\x01\x02\x03\x04", 4));
    QCOMPARE(j[7].result, std::int64_t(-1));

    QCOMPARE(j[8].args, (std::vector<std::int64_t>{h, 1, 8, 2}));
    // The whole entry array is recorded byte for byte.
    QCOMPARE(bytesOf(j[8].data), QByteArray(reinterpret_cast<const char *>(entries), sizeof entries));
    QCOMPARE(bytesOf(j[9].data), bytesOf(t));
    QCOMPARE(j[10].args, (std::vector<std::int64_t>{h, 190, 2}));
    QCOMPARE(bytesOf(j[10].data), QByteArray("\x0F\xA1", 2));
    QCOMPARE(j[11].args, (std::vector<std::int64_t>{h, 3, 2}));
    QCOMPARE(j[12].name, std::string("CloseReader"));
    QCOMPARE(j[12].args, std::vector<std::int64_t>{0});
    QVERIFY(j[12].result != 0);

    // calls(name) returns just the journal entries with that name.
    QCOMPARE(sim::calls("OpenReader").size(), std::size_t(2));
    sim::clearJournal();
    QVERIFY(sim::journal().empty());
}

void TestReaderSim::offlineRecordsWhileEnabled() {
    const ReaderHandle h = openReader();
    std::uint32_t out = 0, count = 0;
    TagReport reports[8];

    // Off: reading tags stores nothing.
    sim::setField({sim::makeTag(1)});
    count = 8;
    QCOMPARE(GetTagIds(h, &out, &count, reports), ReaderStatus(0));
    QVERIFY(sim::offlineRecords().empty());

    QCOMPARE(SetOLEnable(h, 1), ReaderStatus(0));
    QVERIFY(sim::offlineEnabled());
    // Queues three reports whose second argument comes back as the offline record type, e.g. type
    // 3 for the first.
    sim::queueTagReports({sim::report(0x80000001u, 3), sim::report(20, 4), sim::report(30, 5)});
    count = 2;  // only the reported tags are stored
    QCOMPARE(GetTagIds(h, &out, &count, reports), ReaderStatus(0));
    // Moves the clock before the next read, so the third record gets this time.
    sim::setClock(sim::dateTime(2010, 1, 2, 3, 4, 5));
    sim::setField({sim::makeTag(40, 6)});
    count = 8;
    // The queued batch was used up by the last read, so this read reports tag 40 from the field
    // and stores it.
    QCOMPARE(GetTagIds(h, &out, &count, reports), ReaderStatus(0));
    QCOMPARE(SetOLEnable(h, 0), ReaderStatus(0));
    count = 8;
    // Offline storage is off, so this read stores nothing and the total stays at three.
    QCOMPARE(GetTagIds(h, &out, &count, reports), ReaderStatus(0));
    QCOMPARE(sim::offlineRecords().size(), std::size_t(3));

    // Handed out oldest first, and forgotten once handed out.
    OfflineRecord records[4];
    count = 2;
    std::uint8_t flag = 0;
    QCOMPARE(GetOLData(h, &flag, &count, records), ReaderStatus(0));
    QCOMPARE(count, 2u);
    // The first two were stored under the default frozen clock.
    QCOMPARE(bytesOf(records[0].time), bytesOf(sim::dateTime(2009, 6, 15, 10, 20, 30)));
    QCOMPARE(records[0].type, std::uint8_t(3));
    QCOMPARE(idValue(records[0].id.bytes), 0x80000001u);
    QCOMPARE(idValue(records[1].id.bytes), 20u);
    count = 4;
    // Only one record is left, and it carries the clock set above.
    QCOMPARE(GetOLData(h, &flag, &count, records), ReaderStatus(0));
    QCOMPARE(count, 1u);
    QCOMPARE(bytesOf(records[0].time), bytesOf(sim::dateTime(2010, 1, 2, 3, 4, 5)));
    QCOMPARE(records[0].type, std::uint8_t(6));
    QCOMPARE(idValue(records[0].id.bytes), 40u);
    count = 4;
    QCOMPARE(GetOLData(h, &flag, &count, records), ReaderStatus(0));
    QCOMPARE(count, 0u);
}

void TestReaderSim::matchedIdListIsReplaced() {
    const ReaderHandle h = openReader();
    // 0xFFFFFFFE checks that all four ID bytes survive the round trip.
    IdmEntry three[3] = {idmEntry(1, 1), idmEntry(0xFFFFFFFE, 10), idmEntry(3, 2)};
    QCOMPARE(SetIdmData(h, 1, 8, 3, three), ReaderStatus(0));

    IdmEntry read[4] = {};
    std::uint8_t preset = 1;
    std::uint32_t count = 4;
    QCOMPARE(GetIdmData(h, &preset, &count, read), ReaderStatus(0));
    QCOMPARE(count, 3u);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(read[i].type, three[i].type);
        QCOMPARE(bytesOf(read[i].longId), bytesOf(three[i].longId));
    }

    IdmEntry one = idmEntry(9, 5);
    // A new call replaces the whole list rather than appending to it.
    QCOMPARE(SetIdmData(h, 1, 8, 1, &one), ReaderStatus(0));
    QCOMPARE(sim::idmList().size(), std::size_t(1));
    QCOMPARE(idValue(sim::idmList()[0].longId.bytes + 4), 9u);

    // Only the form (1, 8) is understood; anything else leaves the list alone.
    QVERIFY(SetIdmData(h, 2, 8, 3, three) != 0);
    // A second form differing only in the 7 is refused too, and the list keeps its one entry.
    QVERIFY(SetIdmData(h, 1, 7, 3, three) != 0);
    QCOMPARE(sim::idmList().size(), std::size_t(1));

    // A count of 0 with no entries clears the list.
    QCOMPARE(SetIdmData(h, 1, 8, 0, nullptr), ReaderStatus(0));
    QVERIFY(sim::idmList().empty());
}

void TestReaderSim::relayBits_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<quint32>("mask");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("expected");
    // Every row follows new = (start & ~mask) | (bits & mask), e.g. start 2, mask 1, bits 1 gives
    // 3.
    QTest::newRow("close both") << 0 << 3u << 3 << 3;
    QTest::newRow("open both") << 3 << 3u << 0 << 0;
    QTest::newRow("relay 2 only") << 0 << 3u << 2 << 2;
    QTest::newRow("mask keeps relay 2") << 2 << 1u << 1 << 3;
    QTest::newRow("mask ignores unselected bits") << 0 << 1u << 3 << 1;
    QTest::newRow("mask opens relay 2 only") << 3 << 2u << 0 << 1;
    QTest::newRow("empty mask") << 1 << 0u << 2 << 1;
}

void TestReaderSim::relayBits() {
    QFETCH(int, start);
    QFETCH(quint32, mask);
    QFETCH(int, bits);
    QFETCH(int, expected);
    const ReaderHandle h = openReader();
    sim::setRelayBits(std::uint8_t(start));
    SetRelayState(h, mask, std::uint8_t(bits));
    QCOMPARE(int(sim::relayBits()), expected);
    // The slot is pre-filled with ones, so all 32 bits must be written; the high bits must come
    // back zero.
    std::uint32_t slot = 0xFFFFFFFF;
    QCOMPARE(GetRelayState(h, &slot), ReaderStatus(0));
    QCOMPARE(slot, std::uint32_t(expected));
}

void TestReaderSim::readerDateTimeValidation_data() {
    QTest::addColumn<QList<int>>("fields");  // year, month, day, hour, minute, second
    QTest::addColumn<bool>("accepted");
    QTest::newRow("ordinary") << QList<int>{2024, 3, 1, 12, 30, 45} << true;
    QTest::newRow("end of year") << QList<int>{2009, 12, 31, 23, 59, 59} << true;
    // Leap years follow the Gregorian rule: 2008 and 2000 have a 29 February, but 2009 and 2100 do
    // not.
    QTest::newRow("29 February 2008") << QList<int>{2008, 2, 29, 0, 0, 0} << true;
    QTest::newRow("29 February 2000") << QList<int>{2000, 2, 29, 0, 0, 0} << true;
    QTest::newRow("29 February 2009") << QList<int>{2009, 2, 29, 0, 0, 0} << false;
    QTest::newRow("29 February 2100") << QList<int>{2100, 2, 29, 0, 0, 0} << false;
    QTest::newRow("31 April") << QList<int>{2009, 4, 31, 0, 0, 0} << false;
    QTest::newRow("day 0") << QList<int>{2009, 4, 0, 0, 0, 0} << false;
    QTest::newRow("month 0") << QList<int>{2009, 0, 1, 0, 0, 0} << false;
    QTest::newRow("month 13") << QList<int>{2009, 13, 1, 0, 0, 0} << false;
    QTest::newRow("hour 24") << QList<int>{2009, 6, 1, 24, 0, 0} << false;
    QTest::newRow("minute 60") << QList<int>{2009, 6, 1, 0, 60, 0} << false;
    QTest::newRow("second 60") << QList<int>{2009, 6, 1, 0, 0, 60} << false;
}

void TestReaderSim::readerDateTimeValidation() {
    QFETCH(QList<int>, fields);
    QFETCH(bool, accepted);
    const ReaderHandle h = openReader();
    ReaderDateTime t = sim::dateTime(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]);
    // The reserved byte set here must not be stored; the read-back below expects zero there.
    t.reserved9[0] = 0x55;  // ignored
    // Keeps the current clock, which a refused set must leave unchanged.
    const ReaderDateTime before = sim::clock();
    QCOMPARE(SetReaderDateTime(h, &t) == 0, accepted);

    ReaderDateTime read;
    std::memset(&read, 0xFF, sizeof read);
    QCOMPARE(GetReaderDateTime(h, &read), ReaderStatus(0));
    // Clears the reserved byte before comparing, since the stored clock has it as zero.
    t.reserved9[0] = 0;
    QCOMPARE(bytesOf(read), accepted ? bytesOf(t) : bytesOf(before));
}

void TestReaderSim::resetReaderKeepsConnection() {
    const ReaderHandle h = openReader();
    // Sets relay, PTZ and parameter state so the test can see which parts ResetReader clears.
    SetRelayState(h, 3, 3);
    SetPtzControl(h, 1, 3);
    std::uint8_t b[1] = {0x42};
    QCOMPARE(SetParameter(h, 20, 1, b), ReaderStatus(0));

    // ResetReader keeps the handle open and the parameters as they were, but clears relays and
    // PTZ.
    QCOMPARE(ResetReader(h), ReaderStatus(0));
    QVERIFY(sim::isOpen(h));
    QCOMPARE(sim::relayBits(), std::uint8_t(0));
    QCOMPARE(sim::ptz().action, 0u);
    QCOMPARE(sim::parameters()[20], std::uint8_t(0x42));
}

void TestReaderSim::demoFieldHasTags() {
    // startDemo fills the field with tags and the matched-ID list with entries.
    sim::startDemo();
    const ReaderHandle h = openReader();
    std::uint32_t out = 0, count = 500;
    std::vector<TagReport> reports(501);
    QCOMPARE(GetTagIds(h, &out, &count, reports.data()), ReaderStatus(0));
    QVERIFY(count >= 5);
    QSet<quint32> ids;
    QSet<int> types;
    for (std::uint32_t i = 0; i < count; ++i) {
        ids.insert(idValue(reports[i].longId.bytes + 4));
        types.insert(reports[i].type);
    }
    // Every reported ID is distinct, and at least three tag types appear.
    QCOMPARE(ids.size(), qsizetype(count));
    QVERIFY(types.size() >= 3);
    QVERIFY(!sim::idmList().empty());
    sim::reset();
}

// Expands to a main that runs every test slot without a GUI application. The moc include supplies
// the meta-object code the Q_OBJECT class in this .cpp file needs.
QTEST_GUILESS_MAIN(TestReaderSim)
#include "tst_readersim.moc"
