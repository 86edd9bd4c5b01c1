// What a trace line costs the debug memo while a computation keeps the UI live:
// appendLine plus the processEvents() the core runs after every line, with the
// memo shown in a window. Run with QT_QPA_PLATFORM=offscreen or under xvfb-run.
//   memo_bench [--lines=N] [benchmark flags]

#include "ui/toolkit/LogMemo.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

std::int64_t g_lines = 1'000'000;

std::size_t residentBytes() {
    long pages = 0;
    long resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return static_cast<std::size_t>(resident) * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// A spread of lines shaped like the chain search trace, about 25 characters each.
const std::vector<std::string>& traceLines() {
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> out;
        for (int i = 0; i < 64; ++i)
            out.push_back("o: " + std::to_string(9 + i % 3) + " <= L(" + std::to_string(65 + i) + "," +
                          std::to_string(86 + 3 * i) + ") <= " + std::to_string(10 + i % 4));
        return out;
    }();
    return lines;
}

// The memo as the debug window holds it: a shown top-level with the memo filling it.
struct ShownMemo {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    LogMemo* memo = new LogMemo(window.get());

    ShownMemo() {
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(memo);
        window->resize(800, 600);
        window->show();
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
    }
};

void BM_AppendWithEvents(benchmark::State& state) {
    const auto& lines = traceLines();
    ShownMemo shown;
    const std::size_t before = residentBytes();
    std::size_t i = 0;
    for (auto _ : state) {
        shown.memo->appendLine(lines[i++ & 63]);
        QCoreApplication::processEvents();
    }
    const std::size_t after = residentBytes();
    const double n = static_cast<double>(shown.memo->lineCount());
    state.counters["rss_B_per_line"] = static_cast<double>(after - before) / n;
    state.counters["text_B_per_line"] = static_cast<double>(shown.memo->textBytes()) / n;
    state.counters["alloc_B_per_line"] = static_cast<double>(shown.memo->allocatedBytes()) / n;
    state.SetLabel(QGuiApplication::platformName().toStdString());
}

void BM_AppendOnly(benchmark::State& state) {
    const auto& lines = traceLines();
    ShownMemo shown;
    std::size_t i = 0;
    for (auto _ : state)
        shown.memo->appendLine(lines[i++ & 63]);
    QCoreApplication::processEvents();
}

void BM_ProcessEventsOnly(benchmark::State& state) {
    ShownMemo shown;
    for (auto _ : state)
        QCoreApplication::processEvents();
}

// One full repaint of the view at the bottom of a long memo: only the visible rows are drawn.
void BM_RepaintLongMemo(benchmark::State& state) {
    const auto& lines = traceLines();
    ShownMemo shown;
    for (std::int64_t i = 0; i < g_lines; ++i)
        shown.memo->appendLine(lines[static_cast<std::size_t>(i) & 63]);
    while (shown.memo->isRefreshPending())
        QCoreApplication::processEvents();
    for (auto _ : state)
        shown.memo->viewport()->repaint();
    state.counters["lines"] = static_cast<double>(shown.memo->lineCount());
    state.counters["rows_in_view"] = static_cast<double>(shown.memo->viewport()->height() / shown.memo->lineHeight());
}

// The stock widget the memo replaces, for scale.
void BM_PlainTextEditBaseline(benchmark::State& state) {
    const auto& lines = traceLines();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new QPlainTextEdit(&window);
    edit->setReadOnly(true);
    layout->addWidget(edit);
    window.resize(800, 600);
    window.show();
    QCoreApplication::processEvents();
    const std::size_t before = residentBytes();
    std::size_t i = 0;
    for (auto _ : state) {
        edit->appendPlainText(QString::fromLatin1(lines[i++ & 63]));
        QCoreApplication::processEvents();
    }
    state.counters["rss_B_per_line"] =
        static_cast<double>(residentBytes() - before) / static_cast<double>(state.iterations());
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY") &&
        !qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::vector<char*> args;
    for (int a = 0; a < argc; ++a) {
        if (std::strncmp(argv[a], "--lines=", 8) == 0)
            g_lines = std::max<std::int64_t>(1, std::atoll(argv[a] + 8));
        else
            args.push_back(argv[a]);
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    QApplication app(count, args.data());

    benchmark::RegisterBenchmark("AppendWithEvents", BM_AppendWithEvents)->Iterations(g_lines);
    benchmark::RegisterBenchmark("AppendOnly", BM_AppendOnly)->Iterations(g_lines);
    benchmark::RegisterBenchmark("ProcessEventsOnly", BM_ProcessEventsOnly)->Iterations(g_lines);
    benchmark::RegisterBenchmark("RepaintLongMemo", BM_RepaintLongMemo)->Iterations(200)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("PlainTextEditBaseline", BM_PlainTextEditBaseline)->Iterations(20000);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
