// One identification poll (Timer2Timer) on a batch of 500 reports, against tables of 1,000,
// 10,000 and 100,000 rows, and the straightforward last-to-first scan as the baseline.
// Prints each figure, then the ratios. Ratios, not absolute times, are the point.
#include "InventoryTable.h"
#include "Main.h"
#include "ReaderSim.h"
#include "Timings.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLocale>
#include <QTimer>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int BatchSize = 500;
const int Sizes[] = {1000, 10000, 100000};

// Distinct, spread-out tag IDs, negative ones included.
std::uint32_t tagId(std::uint32_t i)
{
    return i * 2654435761u + 12345u;
}

std::vector<TagReport> batchOf(std::uint32_t first, std::uint32_t step)
{
    std::vector<TagReport> batch;
    for (std::uint32_t k = 0; k < BatchSize; ++k)
        batch.push_back(sim::report(tagId(first + k * step), 1, TagFlagBatteryOk | TagFlagRssiValid, -40));
    return batch;
}

// A shown Tagdesk window in a run, its table filled with `size` rows by polls.
struct Window {
    explicit Window(int size) : size(size)
    {
        form.show();
        form.ComboBox1->setCurrentIndex(2);
        form.Button1Click();
        form.Edit9->setText("100000000");
        form.BitBtn6Click();
        form.Timer3->stop();
        form.Timer2->setInterval(1000000);  // the benchmark drives the poll
        for (int added = 0; added < size; added += BatchSize) {
            sim::queueTagReports(batchOf(std::uint32_t(added), 1));
            form.Timer2Timer();
        }
        QCoreApplication::processEvents();
    }

    void poll(const std::vector<TagReport> &batch)
    {
        sim::queueTagReports(batch);
        form.Timer2Timer();
    }

    int size;
    TForm1 form;
};

std::map<int, std::unique_ptr<Window>> windows;

Window &window(int size)
{
    auto &w = windows[size];
    if (!w)
        w = std::make_unique<Window>(size);
    return *w;
}

// 500 reports of tags already in the table, spread over it.
std::vector<TagReport> knownBatch(int size)
{
    return batchOf(0, std::uint32_t(size / BatchSize));
}


// Takes the rows of a batch of new tags out again, so that every repetition starts alike.
void removeBatch(InventoryTable &table, const std::vector<TagReport> &batch)
{
    const InventoryTable::Batch removal(table);
    for (const TagReport &r : batch)
        table.removeRows(table.positionOf(table.findLast(QString::number(inventory::decode(r).id))), 1);
}

// 500 reports of tags not in the table.
std::vector<TagReport> newBatch()
{
    return batchOf(50000000u, 1);
}

void knownTags(benchmark::State &state)
{
    Window &w = window(int(state.range(0)));
    const auto batch = knownBatch(w.size);
    for (auto _ : state) {
        state.PauseTiming();
        sim::queueTagReports(batch);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        w.form.Timer2Timer();
    }
    if (w.form.inventoryTable->count() != w.size)
        state.SkipWithError("the table grew");
}

void newTags(benchmark::State &state)
{
    Window &w = window(int(state.range(0)));
    const auto batch = newBatch();
    InventoryTable &table = *w.form.inventoryTable;
    for (auto _ : state) {
        state.PauseTiming();
        sim::queueTagReports(batch);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        w.form.Timer2Timer();
        state.PauseTiming();
        if (table.count() != w.size + BatchSize)
            state.SkipWithError("not every tag was added");
        removeBatch(table, batch);
        state.ResumeTiming();
    }
}

// A poll of new tags followed by the window's own work on it (layout, painting).
void newTagsShown(benchmark::State &state)
{
    Window &w = window(int(state.range(0)));
    const auto batch = newBatch();
    InventoryTable &table = *w.form.inventoryTable;
    for (auto _ : state) {
        state.PauseTiming();
        sim::queueTagReports(batch);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        w.form.Timer2Timer();
        w.form.ListView1->viewport()->repaint();
        QCoreApplication::processEvents();
        state.PauseTiming();
        removeBatch(table, batch);
        state.ResumeTiming();
    }
}

// The same poll with the straightforward search: the captions scanned from the last row to the
// first, stopping at the first match.
void straightforwardScan(benchmark::State &state)
{
    Window &w = window(int(state.range(0)));
    const auto batch = knownBatch(w.size);
    InventoryTable &table = *w.form.inventoryTable;
    QStringList captions;
    for (int i = 0; i < table.count(); ++i)
        captions.append(table.at(i).caption);
    const auto scan = [&](const QString &text) {
        for (int i = int(captions.size()) - 1; i >= 0; --i) {
            if (captions[i] == text)
                return i;
        }
        return -1;
    };
    // Both searches stop at the same row.
    for (const TagReport &report : batch) {
        const QString text = QString::number(inventory::decode(report).id);
        const InventoryTable::Entry *found = table.findLast(text);
        if (!found || table.positionOf(found) != scan(text))
            state.SkipWithError("the searches disagree");
    }
    for (auto _ : state) {
        QString time = ui::longTimeText(QTime::currentTime());
        for (const TagReport &report : batch) {
            const inventory::Reading reading = inventory::decode(report);
            const int found = scan(QString::number(reading.id));
            if (found < 0) {
                state.SkipWithError("a known tag was not found");
                break;
            }
            table.update(table.entry(found), reading, time);
        }
    }
}

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    sim::reset();

    for (int size : Sizes) {
        const auto add = [size](const char *name, void (*f)(benchmark::State &)) {
            benchmark::RegisterBenchmark(name, f)->Arg(size)->Unit(benchmark::kMicrosecond)->Repetitions(5);
        };
        add("knownTags", knownTags);
        add("newTags", newTags);
        add("newTagsShown", newTagsShown);
        add("straightforwardScan", straightforwardScan);
    }
    benchmark::Initialize(&argc, argv);
    Timings figures(Timings::Clock::Cpu, Timings::Shown::AggregatesOnly);  // the least CPU time per poll
    benchmark::RunSpecifiedBenchmarks(&figures);
    benchmark::Shutdown();
    windows.clear();

    const auto at = [&](const char *name, int size) { return figures(std::string(name) + "/" + std::to_string(size)); };
    std::printf("\nCPU time per poll of %d reports, least of 5 repetitions (microseconds):\n", BatchSize);
    std::printf("  %7s %12s %12s %22s %22s\n", "rows", "known tags", "new tags", "new tags + repaint", "straightforward scan");
    for (int size : Sizes)
        std::printf("  %7d %12.1f %12.1f %22.1f %22.1f\n", size, at("knownTags", size), at("newTags", size),
                    at("newTagsShown", size), at("straightforwardScan", size));
    std::printf("Ratios:\n");
    std::printf("  known tags, 100000 / 1000 rows:         %6.2f (target at most 3)\n",
                at("knownTags", 100000) / at("knownTags", 1000));
    std::printf("  new tags, 100000 / 1000 rows:           %6.2f (target at most 3)\n",
                at("newTags", 100000) / at("newTags", 1000));
    std::printf("  straightforward scan / known, 100000:   %6.1f (target at least 20)\n",
                at("straightforwardScan", 100000) / at("knownTags", 100000));
    std::fflush(stdout);
    return 0;
}
