// One ID collection poll (Timer1Timer) merging 200 reports, half of them present, into lists of
// 200, 2,000 and 20,000 lines held in Memo4, against the same merge on a plain vector of strings
// (the baseline). "Keys" is the poll's own walk on plain vectors, without the memo.
#include "IdList.h"
#include "Main.h"
#include "ReaderSim.h"
#include "Timings.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// The list lengths every benchmark runs at. main reads the 2,000 and 20,000 results by name, so
// both must stay in this list.
const std::vector<int> sizes{200, 2000, 20000};

// Poll uses this window and the list files. main creates the window once, before any benchmark
// runs, and resets it after the last one. folder points at main's temporary directory, which holds
// the list files.
TForm1 *form = nullptr;
QTemporaryDir *folder = nullptr;

// A sorted list of n lines: type 1, the even IDs 0, 2, 4, ...
std::vector<std::string> listOf(int n)
{
    // Each line is built by idlist::lineOf from type 1 and the long ID of the report for 2*i. The
    // list therefore holds only even IDs, and no odd ID is ever present.
    std::vector<std::string> lines;
    lines.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i)
        lines.push_back(idlist::lineOf(1, sim::report(std::uint32_t(2 * i)).longId).toStdString());
    return lines;
}

// 200 reports spread over the list, present and new by turns.
std::vector<TagReport> batchFor(int n)
{
    std::vector<TagReport> batch;
    for (int i = 0; i < 100; ++i) {
        // With n = 2000 and i = 37, even = 2*(37*2000/100) = 1480, which is the line at position
        // 740. even + 1 = 1481 is odd, so it is absent. Over 100 values of i this gives 100
        // present and 100 new reports, which is why the checks below expect n + 100.
        const auto even = std::uint32_t(2 * (i * n / 100));
        batch.push_back(sim::report(even));
        batch.push_back(sim::report(even + 1));
    }
    return batch;
}

QString listFile(int n)
{
    // Each size's list is written once and reused by later runs and repetitions. Lines end in CR
    // LF.
    const QString path = folder->filePath(QStringLiteral("list%1.txt").arg(n));
    if (!QFile::exists(path)) {
        QByteArray text;
        for (const std::string &line : listOf(n))
            text += QByteArray::fromStdString(line) + "\r\n";
        QFile file(path);
        // A failed open or a short write stops the program through qFatal, so a partial list is
        // never timed.
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            qFatal("cannot write %s", qPrintable(path));
    }
    return path;
}

void Poll(benchmark::State &state)
{
    const int n = int(state.range(0));
    const std::vector<TagReport> batch = batchFor(n);
    const QString path = listFile(n);
    // Every file dialog is answered with this path, so the import in the loop reads the list
    // without a prompt. The hook is cleared again after the loop.
    ui::setFileDialogHook([path](const QString &) { return std::optional<QString>(path); });
    for (auto _ : state) {
        // Everything up to ResumeTiming is untimed: the two button clicks, stopping Timer1 so that
        // only the explicit Timer1Timer call polls, clearing the journal, queueing the batch and
        // flushing pending events. Only the poll itself is measured.
        state.PauseTiming();
        form->BitBtn1Click();
        form->BitBtn34Click();  // the list, imported
        form->Timer1->stop();
        sim::clearJournal();
        sim::queueTagReports(batch);
        QCoreApplication::processEvents();
        state.ResumeTiming();

        form->Timer1Timer();
    }
    ui::setFileDialogHook({});
    // Memo4 must end with the n imported lines plus the 100 odd IDs. Any other count fails the
    // run, and Timings then keeps no time for it.
    if (ui::MemoLines(form->Memo4).count() != n + 100)
        state.SkipWithError("the poll did not add the 100 new lines");
}

void Baseline(benchmark::State &state)
{
    const int n = int(state.range(0));
    const std::vector<TagReport> batch = batchFor(n);
    const std::vector<std::string> list = listOf(n);
    std::vector<std::string> lines;
    for (auto _ : state) {
        state.PauseTiming();
        // The untimed copy puts the same n lines back before every merge.
        lines = list;
        state.ResumeTiming();

        // placeOf gives whether the line is present and the index where it belongs. Only absent
        // lines are inserted, and each insert shifts all the strings after it.
        for (const TagReport &report : batch) {
            const std::string line = idlist::lineOf(report.type, report.longId).toStdString();
            const idlist::Place place = idlist::placeOf(lines, QByteArrayView(line));
            if (!place.present)
                lines.insert(lines.begin() + place.index, line);
        }
        // DoNotOptimize stops the merge being discarded as unused.
        benchmark::DoNotOptimize(lines.data());
    }
    if (int(lines.size()) != n + 100)
        state.SkipWithError("the merge did not add the 100 new lines");
}

// The poll's own walk over keys, on plain vectors: the share of the memo in the poll.
void Keys(benchmark::State &state)
{
    const int n = int(state.range(0));
    const std::vector<TagReport> batch = batchFor(n);
    std::vector<QByteArray> texts;
    for (const std::string &line : listOf(n))
        texts.push_back(QByteArray::fromStdString(line));
    // The keys are computed once, outside timing, one per text and in the same order.
    std::vector<idlist::LineKey> keys;
    for (const QByteArray &text : texts)
        keys.push_back(idlist::keyOf(text));
    std::vector<QByteArray> t;
    std::vector<idlist::LineKey> k;
    for (auto _ : state) {
        state.PauseTiming();
        t = texts;
        k = keys;
        state.ResumeTiming();

        for (const TagReport &report : batch) {
            const QByteArray line = idlist::lineOf(report.type, report.longId).toLatin1();
            // placeOf takes the keys and the texts together. Each new line goes into both at the
            // same index, so the two vectors stay parallel.
            const idlist::Place place = idlist::placeOf(k, t, line);
            if (!place.present) {
                t.insert(t.begin() + place.index, line);
                k.insert(k.begin() + place.index, idlist::keyOf(line));
            }
        }
        benchmark::DoNotOptimize(t.data());
    }
    if (int(t.size()) != n + 100)
        state.SkipWithError("the merge did not add the 100 new lines");
}

}  // namespace

int main(int argc, char **argv)
{
    // The offscreen platform is used unless one is already set, so the window needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    QTemporaryDir dir;
    folder = &dir;
    sim::reset();
    // The window is built and set up once, before any benchmark. Every Poll run starts from this
    // state.
    auto window = std::make_unique<TForm1>();
    form = window.get();
    form->show();
    form->ComboBox1->setCurrentIndex(2);
    form->ComboBox1Change();
    form->Button1Click();
    form->PageControl2->setCurrentIndex(3);
    QCoreApplication::processEvents();

    for (int n : sizes) {
        const auto add = [n](const char *name, void (*run)(benchmark::State &)) {
            // Each repetition runs for at least 0.2 s. With five repetitions, Timings keeps the
            // least CPU time.
            benchmark::RegisterBenchmark(name, run)->Arg(n)->Unit(benchmark::kMicrosecond)->MinTime(0.2)->Repetitions(5);
        };
        add("Poll", Poll);
        add("Baseline", Baseline);
        add("Keys", Keys);
    }
    Timings timings(Timings::Clock::Cpu);  // the least CPU time of the 5 repetitions
    benchmark::RunSpecifiedBenchmarks(&timings);

    // Names are "function/argument", such as "Poll/2000". A failed or missing benchmark reads as
    // 0.
    const auto time = [&](const char *name, int n) { return timings(std::string(name) + "/" + std::to_string(n)); };
    std::printf("\nCPU time per poll, least of 5 repetitions (microseconds):\n");
    std::printf("%8s %14s %14s %8s %22s\n", "lines", "poll us", "baseline us", "ratio",
                "keys, no memo us");
    for (int n : sizes) {
        // When Baseline has no time, the ratio prints as 0 instead of dividing by zero.
        const double poll = time("Poll", n), base = time("Baseline", n);
        std::printf("%8d %14.1f %14.1f %8.2f %22.1f\n", n, poll, base, base > 0 ? poll / base : 0.0,
                    time("Keys", n));
    }
    // Ten times the lines. For example, 50 us at 2,000 lines and 400 us at 20,000 lines prints
    // x8.00.
    const double pollGrowth = time("Poll", 20000) / time("Poll", 2000);
    const double baseGrowth = time("Baseline", 20000) / time("Baseline", 2000);
    std::printf("growth 2000 -> 20000 lines: poll x%.2f, baseline x%.2f\n", pollGrowth, baseGrowth);
    const auto verdict = [](bool met) { return met ? "met" : "missed"; };
    for (int n : {2000, 20000})
        std::printf("target: the poll at %d lines costs at most the baseline: %s\n", n,
                    verdict(time("Poll", n) > 0 && time("Poll", n) <= time("Baseline", n)));
    std::printf("target: the poll grows no faster than the baseline: %s\n", verdict(pollGrowth <= baseGrowth));

    // The window is destroyed while the application object still exists.
    window.reset();
    benchmark::Shutdown();
    return 0;
}
