// Runs a parameter group's routine on the simulated reader and checks one row of its failure
// table: the failure line, the summary (whether the ok flag was cleared) and the calls made.
#pragma once

#include "ReaderSim.h"

#include <QStringList>
#include <QTest>

#include <functional>

// The library calls of the journal in order: a parameter call as "address/length", any other
// call by its name; joined by blanks.
inline QString parameterCalls()
{
    QStringList out;
    for (const sim::Call &c : sim::journal()) {
        if (c.name == "GetParameter" || c.name == "SetParameter")
            out.append(QStringLiteral("%1/%2").arg(c.args.at(1)).arg(c.args.at(2)));
        else
            out.append(QString::fromStdString(c.name));
    }
    return out.join(u' ');
}

struct GroupRun {
    QStringList log;  // the lines the routine logged
    QString calls;    // parameterCalls() of the routine
};

// Runs `routine` with every parameter call covering `failing` failing (none when negative);
// `log` gives the log lines so far.
inline GroupRun runGroupRoutine(const std::function<QStringList()> &log, const std::function<void()> &routine,
                                int failing)
{
    sim::clearFailures();
    if (failing >= 0)
        sim::failParameter(std::uint16_t(failing));
    const qsizetype before = log().size();
    sim::clearJournal();
    routine();
    GroupRun run{log().mid(before), parameterCalls()};
    sim::clearFailures();
    return run;
}

// The routine logged exactly `line` (none when empty) and then the summary: `failure` when the
// row clears the ok flag, else `success`; and it made exactly the calls `calls`.
inline void verifyFailureRow(const GroupRun &run, const QString &line, bool clearsOk, const QString &success,
                             const QString &failure, const QString &calls)
{
    QStringList expected;
    if (!line.isEmpty())
        expected.append(line);
    expected.append(clearsOk ? failure : success);
    QCOMPARE(run.log, expected);
    QCOMPARE(run.calls, calls);
}
