// A shown, wrapping memo loading a file of one 1 MiB line without blanks, against a file of
// 1 MiB in lines of 34 characters (the baseline); then edits after such a load: a line added at
// the end (as the matched-ID collection adds an ID) and a character typed at the end of the text.
// Last, the 1 MiB line committed by an input method into an empty memo, against the same text
// pasted. Each case runs the event loop, so that the memo lays out and paints what it shows.
#include "Memo.h"
#include "Timings.h"
#include "Vcl.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr qsizetype Size = 1 << 20;

ui::Memo *memo = nullptr;
QString longFile;
QString shortFile;

QByteArray longLine()
{
    QByteArray bytes(Size, '0');
    for (qsizetype i = 0; i < Size; ++i)
        bytes[i] = "0123456789ABCDEF"[(i * 7 + i / 16) % 16];
    return bytes;
}

QByteArray shortLines()
{
    QByteArray bytes;
    for (int n = 0; bytes.size() + 36 <= Size; ++n)
        bytes += QByteArray::number(n % 10) + ':' + QByteArray::number(0x10000000000000 + n, 16).rightJustified(32, '0') + "\r\n";
    return bytes;
}

QString write(const QTemporaryDir &dir, const char *name, const QByteArray &bytes)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

const QString &fileOf(const benchmark::State &state)
{
    return state.range(0) ? longFile : shortFile;
}

void load(const QString &path)
{
    ui::MemoLines(memo).loadFromFile(path);
    QCoreApplication::processEvents();
}

void Load(benchmark::State &state)
{
    for (auto _ : state)
        load(fileOf(state));
    if (ui::MemoLines(memo).text().size() < Size - 64)
        state.SkipWithError("the text was not loaded whole");
}

// The end of the text in view, as after scrolling down to it.
void loadToEnd(const QString &path)
{
    load(path);
    memo->moveCursor(QTextCursor::End);
    QCoreApplication::processEvents();
}

void AddLine(benchmark::State &state)
{
    loadToEnd(fileOf(state));
    ui::MemoLines lines(memo);
    const int before = lines.count();
    for (auto _ : state) {
        lines.add(QStringLiteral("1*00000000%1").arg(state.iterations(), 8, 16, QChar(u'0')));
        QCoreApplication::processEvents();
    }
    if (lines.count() != before + int(state.iterations()))
        state.SkipWithError("the lines were not added");
}

void TypeAtEnd(benchmark::State &state)
{
    loadToEnd(fileOf(state));
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_0, Qt::NoModifier, QStringLiteral("0"));
        QCoreApplication::sendEvent(memo, &press);
        QCoreApplication::processEvents();
    }
}

// range 1: an input method's commit, range 0: a paste of the same text
void Commit(benchmark::State &state)
{
    const QString text = QString::fromLatin1(longLine());
    for (auto _ : state) {
        ui::MemoLines(memo).clear();
        if (state.range(0)) {
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QCoreApplication::sendEvent(memo, &commit);
        } else {
            QApplication::clipboard()->setText(text);
            memo->paste();
        }
        QCoreApplication::processEvents();
    }
    if (ui::MemoLines(memo).text().size() != text.size())
        state.SkipWithError("the text did not go in whole");
}

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    QTemporaryDir dir;
    longFile = write(dir, "long.txt", longLine());
    shortFile = write(dir, "short.txt", shortLines());
    auto widget = std::make_unique<ui::Memo>();
    memo = widget.get();
    memo->resize(400, 300);
    memo->show();
    QCoreApplication::processEvents();

    const char *names[] = {"Load", "AddLine", "TypeAtEnd"};
    void (*cases[])(benchmark::State &) = {Load, AddLine, TypeAtEnd};
    for (int i = 0; i < 3; ++i)
        benchmark::RegisterBenchmark(names[i], cases[i])->ArgName("long")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Commit", Commit)->ArgName("commit")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
    Timings timings;
    benchmark::RunSpecifiedBenchmarks(&timings);

    std::printf("\n%10s %18s %18s %8s\n", "", "1 MiB line us", "34-char lines us", "ratio");
    bool met = true;
    for (const char *name : names) {
        const auto time = [&](int n) { return timings(std::string(name) + "/long:" + std::to_string(n)); };
        const double ratio = time(0) > 0 ? time(1) / time(0) : 0.0;
        met = met && ratio > 0 && ratio <= 4;
        std::printf("%10s %18.1f %18.1f %8.2f\n", name, time(1), time(0), ratio);
    }
    std::printf("target: the long line at most 4 times the short lines: %s\n", met ? "met" : "missed");

    const double commit = timings("Commit/commit:1");
    const double paste = timings("Commit/commit:0");
    const double ratio = paste > 0 ? commit / paste : 0.0;
    std::printf("\n%10s %18s %18s %8s\n", "", "commit us", "paste us", "ratio");
    std::printf("%10s %18.1f %18.1f %8.2f\n", "Commit", commit, paste, ratio);
    std::printf("target: the 1 MiB line committed by an input method at most 4 times the same line pasted: %s\n",
                ratio > 0 && ratio <= 4 ? "met" : "missed");
    benchmark::Shutdown();
    return 0;
}
