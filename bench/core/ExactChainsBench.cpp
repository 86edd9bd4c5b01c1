// The exact check of a whole table at the limit, on every core and on one, against the
// plain per-pair search in the same run; and the time of one pair's search.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <vector>

#include "PlainChainSearch.h"
#include "calc/ExactChains.h"

namespace {

const std::size_t Pairs = ExactTable::pairCount(ExactNumberLimit);

// threads 0: one per core.
void BM_ExactTable(benchmark::State& state)
{
    std::atomic<int32_t> columns{0};
    for (auto _ : state) {
        auto table = calcExactTable(ExactNumberLimit, {}, columns, static_cast<unsigned>(state.range(0)));
        benchmark::DoNotOptimize(table);
    }
    state.counters["pairs"] = Pairs;
}

// Iterative deepening pair by pair, starting at L(n) and pruning with L.
void BM_PlainPerPairSearch(benchmark::State& state)
{
    ShortestLengths shortest(ExactNumberLimit + 1);
    for (int32_t n = 1; n <= ExactNumberLimit; ++n)
        shortest[static_cast<std::size_t>(n)] = calcExactL(n).length;
    int64_t total = 0;
    for (auto _ : state) {
        total = 0;
        for (int32_t n = 2; n <= ExactNumberLimit; ++n)
            for (int32_t m = 1; m < n; ++m)
                total += plainLL(m, n, &shortest);
        benchmark::DoNotOptimize(total);
    }
    state.counters["pairs"] = Pairs;
    state.counters["sum_LL"] = static_cast<double>(total);
}

// calcExactLL for every pair on its own: the worst and the median time of one pair.
void BM_ExactOnePair(benchmark::State& state)
{
    std::vector<double> ms;
    ms.reserve(Pairs);
    int32_t worstM = 0;
    int32_t worstN = 0;
    for (auto _ : state) {
        ms.clear();
        double worst = 0;
        for (int32_t n = 2; n <= ExactNumberLimit; ++n)
            for (int32_t m = 1; m < n; ++m) {
                const auto start = std::chrono::steady_clock::now();
                benchmark::DoNotOptimize(calcExactLL(m, n));
                const double t = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                ms.push_back(t);
                if (t > worst) {
                    worst = t;
                    worstM = m;
                    worstN = n;
                }
            }
    }
    std::nth_element(ms.begin(), ms.begin() + static_cast<std::ptrdiff_t>(ms.size() / 2), ms.end());
    state.counters["median_pair_ms"] = ms[ms.size() / 2];
    state.counters["worst_pair_ms"] = *std::max_element(ms.begin(), ms.end());
    state.counters["worst_m"] = worstM;
    state.counters["worst_n"] = worstN;
}

} // namespace

BENCHMARK(BM_ExactTable)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainPerPairSearch)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExactOnePair)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond)->UseRealTime();
