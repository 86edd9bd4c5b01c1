// The table window's Calc at 240 with the debug window shown, the start-up letters and
// threshold: the whole build with its live log, as a user sees it. Run under xvfb-run
// (or with QT_QPA_PLATFORM=offscreen) in an optimised build.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "ui/DebugU.h"
#include "ui/Startup.h"
#include "ui/TableU.h"
#include "ui/toolkit/LogMemo.h"
#include "ui/toolkit/SpinEdit.h"

namespace {

void BM_TableCalcWithLiveLog(benchmark::State& state)
{
    F_Debug->show();
    F_Table->show();
    F_Table->S_LL->setValue(static_cast<int>(state.range(0)));
    qsizetype lines = 0;
    for (auto _ : state) {
        F_Debug->M_Debug->clear();
        QTest::mouseClick(F_Table->B_Calc, Qt::LeftButton);
        lines = F_Debug->M_Debug->lineCount();
    }
    state.counters["log_lines"] = static_cast<double>(lines);
}

} // namespace

BENCHMARK(BM_TableCalcWithLiveLog)->Arg(240)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    createWindows();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    destroyWindows();
    return 0;
}
