#include "ParaTable.h"
#include "ParameterGroup.h"
#include "ReaderSim.h"
#include "TestSupport.h"

#include <QTest>

using namespace param;

namespace {

// An open connection on the simulated reader and a log that keeps its lines.
struct Bench {
    Bench()
    {
        sim::reset();
        OpenReader(&handle, PortUsb, nullptr);
        sim::clearJournal();
    }
    ParameterGroup group()
    {
        return ParameterGroup(handle, [this](const QString &line) { log.append(line); });
    }
    ReaderHandle handle = 0;
    QStringList log;
};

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
    // A write routine in the shape every group has: three parameters, the summary.
    void writeFailures_data()
    {
        QTest::addColumn<QList<int>>("failing");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("none") << QList<int>{} << QStringList{"set ok"};
        QTest::newRow("middle") << QList<int>{99} << QStringList{"user code failed", "set failed"};
        QTest::newRow("all") << QList<int>{145, 99, 169}
                             << QStringList{"trigger failed", "user code failed", "tcp failed", "set failed"};
    }
    void writeFailures()
    {
        QFETCH(QList<int>, failing);
        QFETCH(QStringList, log);
        Bench b;
        for (int address : failing)
            sim::failParameter(std::uint16_t(address));
        const auto before = sim::parameters();
        ParameterGroup g = b.group();
        g.write(ParaTrigger, 1, "trigger failed");
        g.write(ParaUserCode, wordBytes(4001), "user code failed");
        std::array<std::uint8_t, 29> block{};
        block.fill(7);
        g.write(ParaTcpIp, block, "tcp failed");
        g.finish("set ok", "set failed");
        QCOMPARE(b.log, log);
        QCOMPARE(g.ok(), failing.isEmpty());
        // Every call made once, in order, failures or not.
        QCOMPARE(addresses("SetParameter"), (Addresses{145, 99, 169}));
        const auto &mem = sim::parameters();
        QCOMPARE(mem[145], failing.contains(145) ? before[145] : std::uint8_t(1));
        QCOMPARE(mem[99], failing.contains(99) ? before[99] : std::uint8_t(0x0F));
        QCOMPARE(mem[100], failing.contains(99) ? before[100] : std::uint8_t(0xA1));
        QCOMPARE(mem[197], failing.contains(169) ? before[197] : std::uint8_t(7));
    }

    void readFailures_data()
    {
        QTest::addColumn<QList<int>>("failing");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("none") << QList<int>{} << QStringList{"1", "4001", "FFFFFFFF"} << QStringList{"query ok"};
        QTest::newRow("middle") << QList<int>{99} << QStringList{"1", "-", "FFFFFFFF"}
                                << QStringList{"user code failed", "query failed"};
        QTest::newRow("all") << QList<int>{145, 99, 248} << QStringList{"-", "-", "-"}
                             << QStringList{"trigger failed", "user code failed", "preamble failed", "query failed"};
    }
    void readFailures()
    {
        QFETCH(QList<int>, failing);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, log);
        Bench b;
        auto &mem = sim::parameters();
        mem[145] = 1;
        mem[99] = 0x0F;
        mem[100] = 0xA1;
        std::fill_n(mem.begin() + 248, 4, 0xFF);
        for (int address : failing)
            sim::failParameter(std::uint16_t(address));
        QStringList boxes{"-", "-", "-"};  // what the controls keep after a failed read
        ParameterGroup g = b.group();
        g.read(ParaTrigger, "trigger failed", [&](const std::uint8_t *v) { boxes[0] = byteText(v[0]); });
        g.read(ParaUserCode, "user code failed", [&](const std::uint8_t *v) { boxes[1] = wordText(v); });
        g.read(ParaPreamble, "preamble failed", [&](const std::uint8_t *v) { boxes[2] = hexText({v, 4}); });
        g.finish("query ok", "query failed");
        QCOMPARE(boxes, shown);
        QCOMPARE(b.log, log);
        QCOMPARE(addresses("GetParameter"), (Addresses{145, 99, 248}));
        for (const sim::Call &c : sim::calls("GetParameter"))
            QCOMPARE(c.args.at(2), c.args.at(1) == 99 ? 2 : c.args.at(1) == 248 ? 4 : 1);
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
        QVERIFY(g.ok());
        g.write(ParaMac, std::array<std::uint8_t, 6>{}, "never shown", ParameterGroup::Unlogged);
        QVERIFY(!g.ok());
        bool board = g.set(ParaPcbId, std::array<std::uint8_t, 1>{18}) == 0;
        if (board)
            board = g.set(ParaPcbCode, std::array<std::uint8_t, 1>{20}) == 0;
        QVERIFY(!g.check(board, "board failed"));
        if (g.read(ParaTagFilter, "filter failed", [](const std::uint8_t *) {}))
            g.read(ParaTagRange, "range failed", [](const std::uint8_t *) {});
        QVERIFY(g.check(SetOLEnable(b.handle, 1) == 0, "offline failed"));
        g.finish("ok", "failed");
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
        QCOMPARE(b.log, (QStringList{"tcp failed", "query ok"}));
    }

    void variableLengths()
    {
        Bench b;
        ParameterGroup g = b.group();
        g.write(ParaPreamble, hexTextBytes("A1B2"), "preamble failed");
        g.write(ParaKey, hexTextBytes(QString(40, u'7')), "key failed");  // 20 bytes, the piece holds 16
        const auto calls = sim::calls("SetParameter");
        QCOMPARE(calls.at(0).args, (std::vector<std::int64_t>{b.handle, 248, 2}));
        QCOMPARE(calls.at(0).data, (std::vector<std::uint8_t>{0xA1, 0xB2}));
        QCOMPARE(calls.at(1).args.at(2), 16);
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
        setPauseHook({});
        QCOMPARE(pauses, (QList<unsigned>{500, 1000}));
    }
};

QTEST_MAIN(TestParameterGroup)
#include "tst_parametergroup.moc"
