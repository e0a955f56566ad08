/*
 * Tests ParameterGroup, which sends writes and reads of map pieces through one reader handle and
 * reports through a line callback. A failing call logs its line and, unless marked otherwise,
 * makes finish log the failure summary instead of the success one. Later calls in the routine are
 * still made. Bench resets the simulated reader and opens a connection before each test, so
 * failures come only from sim::failParameter or from runGroupRoutine's failing address. Results
 * are checked in the log, in the journal of SetParameter and GetParameter calls, and in simulated
 * memory.
 */
#include "ParaTable.h"
#include "ParameterGroup.h"
#include "ReaderSim.h"
#include "GroupHarness.h"
#include "TestSupport.h"

#include <QTest>

using namespace param;

namespace {

// An open connection on the simulated reader and a log that keeps its lines.
struct Bench {
    // Resets first so that memory and failures from earlier tests are gone, and clears the journal
    // after opening so that only the test's own calls are recorded.
    Bench()
    {
        sim::reset();
        OpenReader(&handle, PortUsb, nullptr);
        sim::clearJournal();
    }
    // Each call makes a fresh group on the same handle. The lambda captures this, so the group
    // must not outlive the Bench.
    ParameterGroup group()
    {
        return ParameterGroup(handle, [this](const QString &line) { log.append(line); });
    }
    ReaderHandle handle = 0;
    QStringList log;
};

// Collects the address, which is the second argument of each journalled call to function, in call
// order. The arguments are handle, address and length.
std::vector<std::int64_t> addresses(const std::string &function)
{
    std::vector<std::int64_t> out;
    for (const sim::Call &c : sim::calls(function))
        out.push_back(c.args.at(1));
    return out;
}

using Addresses = std::vector<std::int64_t>;

}  // namespace

class TestParameterGroup : public QObject {
    Q_OBJECT
private slots:
    // Routines in the shape every group has: three parameters, the summary; one row per failing one.
    void failures_data()
    {
        QTest::addColumn<int>("failing");
        QTest::addColumn<QString>("writeLine");
        QTest::addColumn<QString>("readLine");
        QTest::addColumn<QStringList>("shown");
        // failing is the address made to fail, or -1 for none. shown is what the three read
        // callbacks leave in their boxes.
        QTest::newRow("none") << -1 << "" << "" << QStringList{"1", "4001", "FFFFFFFF"};
        QTest::newRow("first") << 145 << "trigger failed" << "trigger read failed" << QStringList{"-", "4001", "FFFFFFFF"};
        QTest::newRow("middle") << 99 << "user code failed" << "user code read failed" << QStringList{"1", "-", "FFFFFFFF"};
        QTest::newRow("last") << 169 << "tcp failed" << "" << QStringList{"1", "4001", "FFFFFFFF"};
        // 250 lies inside the preamble's 248..251 and outside 169..197, so only the preamble read
        // fails.
        QTest::newRow("last read") << 250 << "" << "preamble read failed" << QStringList{"1", "4001", "-"};
    }
    void failures()
    {
        QFETCH(int, failing);
        QFETCH(QString, writeLine);
        QFETCH(QString, readLine);
        QFETCH(QStringList, shown);
        Bench b;
        const auto log = [&] { return b.log; };
        const auto before = sim::parameters();
        std::array<std::uint8_t, 29> block{};
        block.fill(7);
        const GroupRun set = runGroupRoutine(log, [&] {
            ParameterGroup g = b.group();
            g.write(ParaTrigger, 1, "trigger failed");
            g.write(ParaUserCode, wordBytes(4001), "user code failed");
            g.write(ParaTcpIp, block, "tcp failed");
            g.finish("set ok", "set failed");
        }, failing);
        // The call list is the same in every row, so a failing write does not stop the writes
        // after it.
        verifyFailureRow(set, writeLine, !writeLine.isEmpty(), "set ok", "set failed", "145/1 99/2 169/29");
        const auto &mem = sim::parameters();
        QCOMPARE(mem[145], failing == 145 ? before[145] : std::uint8_t(1));
        // wordBytes(4001) is 0x0F,0xA1, so the low byte lands at 100. Byte 197 is the last byte of
        // the TCP/IP piece, 169+29-1.
        QCOMPARE(mem[100], failing == 99 ? before[100] : std::uint8_t(0xA1));
        QCOMPARE(mem[197], failing == 169 ? before[197] : std::uint8_t(7));

        std::fill_n(sim::parameters().begin() + 248, 4, 0xFF);
        QStringList boxes{"-", "-", "-"};  // what the controls keep after a failed read
        const GroupRun get = runGroupRoutine(log, [&] {
            ParameterGroup g = b.group();
            g.read(ParaTrigger, "trigger read failed", [&](const std::uint8_t *v) { boxes[0] = byteText(v[0]); });
            g.read(ParaUserCode, "user code read failed", [&](const std::uint8_t *v) { boxes[1] = wordText(v); });
            g.read(ParaPreamble, "preamble read failed", [&](const std::uint8_t *v) { boxes[2] = hexText({v, 4}); });
            g.finish("query ok", "query failed");
        }, failing);
        verifyFailureRow(get, readLine, !readLine.isEmpty(), "query ok", "query failed", "145/1 99/2 248/4");
        // A failed read skips its callback, so that box keeps its dash.
        QCOMPARE(boxes, shown);
    }

    void emptyWriteMakesNoCall()
    {
        Bench b;
        ParameterGroup g = b.group();
        // hexTextBytes drops the lone digit, so the bytes are empty. write then returns false,
        // sends nothing, logs nothing and leaves the summary at success.
        QVERIFY(!g.write(ParaPreamble, hexTextBytes("7"), "preamble failed"));
        g.finish("ok", "failed");
        QVERIFY(sim::calls("SetParameter").empty());
        QCOMPARE(b.log, QStringList{"ok"});
    }

    // The exceptions groups declare: a line that keeps the flag, a failure without a line,
    // two calls sharing one line, and a parameter that depends on a read that succeeded.
    void exceptions()
    {
        Bench b;
        sim::failParameter(ParaBuzzer.address);
        sim::failParameter(ParaMac.address);
        sim::failParameter(ParaPcbId.address);
        ParameterGroup g = b.group();
        g.write(ParaBuzzer, 1, "buzzer failed", ParameterGroup::LoggedOnly);
        // LoggedOnly logs the line but keeps the group ok. Unlogged, below, logs nothing yet
        // clears it.
        QVERIFY(g.ok());
        g.write(ParaMac, std::array<std::uint8_t, 6>{}, "never shown", ParameterGroup::Unlogged);
        QVERIFY(!g.ok());
        // set returns the call's result, 0 on success. Because the board id write at 103 fails,
        // the code at 105 is never sent.
        bool board = g.set(ParaPcbId, std::array<std::uint8_t, 1>{18}) == 0;
        if (board)
            board = g.set(ParaPcbCode, std::array<std::uint8_t, 1>{20}) == 0;
        QVERIFY(!g.check(board, "board failed"));
        // The filter read at 110 succeeds, so the range read at 120 follows.
        if (g.read(ParaTagFilter, "filter failed", [](const std::uint8_t *) {}))
            g.read(ParaTagRange, "range failed", [](const std::uint8_t *) {});
        QVERIFY(g.check(SetOLEnable(b.handle, 1) == 0, "offline failed"));
        g.finish("ok", "failed");
        // The MAC failure cleared ok, so finish logs the failure summary even though no MAC line
        // appears.
        QCOMPARE(b.log, (QStringList{"buzzer failed", "board failed", "failed"}));
        QCOMPARE(addresses("SetParameter"), (Addresses{101, 172, 103}));
        QCOMPARE(addresses("GetParameter"), (Addresses{110, 120}));
    }

    void loggedOnlyFailuresKeepTheSummary()
    {
        Bench b;
        sim::failParameter(ParaTcpIp.address);
        ParameterGroup g = b.group();
        g.read(ParaTcpIp, "tcp failed", [](const std::uint8_t *) { QFAIL("no bytes after a failed read"); },
               ParameterGroup::LoggedOnly);
        g.read(ParaRs485Baud, "rs485 failed", [](const std::uint8_t *) {});
        g.finish("query ok", "query failed");
        // The tcp failure is LoggedOnly and its callback never ran, so the summary stays the
        // success one.
        QCOMPARE(b.log, (QStringList{"tcp failed", "query ok"}));
    }

    void variableLengths()
    {
        Bench b;
        ParameterGroup g = b.group();
        g.write(ParaPreamble, hexTextBytes("A1B2"), "preamble failed");
        g.write(ParaKey, hexTextBytes(QString(40, u'7')), "key failed");  // 20 bytes, the piece holds 16
        const auto calls = sim::calls("SetParameter");
        // The preamble write sends the 2 bytes it was given, not the piece's 4.
        QCOMPARE(calls.at(0).args, (std::vector<std::int64_t>{b.handle, 248, 2}));
        QCOMPARE(calls.at(0).data, (std::vector<std::uint8_t>{0xA1, 0xB2}));
        QCOMPARE(calls.at(1).args.at(2), 16);
        // Cutting the key to 16 bytes leaves the encrypt mode byte, which follows the key, at its
        // factory value.
        QCOMPARE(sim::parameters()[ParaEncryptMode.address], sim::factoryParameters()[ParaEncryptMode.address]);
        QVERIFY(b.log.isEmpty());
    }

    // A box that holds no number ends the routine at that parameter, without a summary.
    void conversionErrorEndsTheRoutine()
    {
        Bench b;
        ErrorBoxes errors;
        ui::guarded([&] {
            ParameterGroup g = b.group();
            g.write(ParaUserCode, wordBytes(ui::StrToInt("12")), "user code failed");
            g.write(ParaTagRefresh, wordBytes(ui::StrToInt("")), "refresh failed");
            g.write(ParaRelay1Delay, byteOf(ui::StrToInt("20")), "relay failed");
            g.finish("ok", "failed");
        });
        // StrToInt("") throws before the refresh write is sent. So only the user code at 99 is
        // written, and neither the relay write nor finish runs.
        QCOMPARE(addresses("SetParameter"), Addresses{99});
        QVERIFY(b.log.isEmpty());
        QCOMPARE(errors.texts, QStringList{"'' is not a valid integer value."});
    }

    void pauseHook()
    {
        QList<unsigned> pauses;
        setPauseHook([&](unsigned ms) { pauses.append(ms); });
        pauseFor(500);
        pauseFor(1000);
        // The hook is cleared before pauses goes out of scope, since the hook holds a reference to
        // it.
        setPauseHook({});
        QCOMPARE(pauses, (QList<unsigned>{500, 1000}));
    }
};

QTEST_MAIN(TestParameterGroup)
#include "tst_parametergroup.moc"
