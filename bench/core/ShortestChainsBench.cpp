// The chain counts of a whole table at the limit, on every core and on one, against the exact
// lengths alone in the same run; and the time of one pair's count.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <vector>

#include "calc/ExactChains.h"
#include "calc/ShortestChains.h"

namespace {

const std::size_t Pairs = ExactTable::pairCount(ExactNumberLimit);

// The lengths alone: the baseline of the counts. threads 0: one per core.
void BM_CountBaselineExactTable(benchmark::State& state)
{
    std::atomic<int32_t> columns{0};
    for (auto _ : state) {
        auto table = calcExactTable(ExactNumberLimit, {}, columns, static_cast<unsigned>(state.range(0)));
        benchmark::DoNotOptimize(table);
    }
    state.counters["pairs"] = Pairs;
}

// Lengths and counts of every pair; the largest count and its pair.
void BM_ChainCountTable(benchmark::State& state)
{
    std::atomic<int32_t> columns{0};
    std::optional<ChainCountTable> table;
    for (auto _ : state) {
        table = calcChainCountTable(ExactNumberLimit, {}, columns, static_cast<unsigned>(state.range(0)));
        benchmark::DoNotOptimize(table);
    }
    std::uint64_t largest = 0;
    double sum = 0;
    for (int32_t n = 2; n <= ExactNumberLimit; ++n)
        for (int32_t m = 1; m < n; ++m) {
            sum += static_cast<double>(table->count(m, n));
            if (table->count(m, n) > largest) {
                largest = table->count(m, n);
                state.counters["largest_m"] = m;
                state.counters["largest_n"] = n;
            }
        }
    state.counters["largest_K"] = static_cast<double>(largest);
    state.counters["sum_K"] = sum;
    state.counters["pairs"] = Pairs;
}

// countShortestChains for every pair on its own: the worst and the median time of one pair.
void BM_CountOnePair(benchmark::State& state)
{
    std::vector<double> ms;
    ms.reserve(Pairs);
    for (auto _ : state) {
        ms.clear();
        double worst = 0;
        for (int32_t n = 2; n <= ExactNumberLimit; ++n)
            for (int32_t m = 1; m < n; ++m) {
                const auto start = std::chrono::steady_clock::now();
                benchmark::DoNotOptimize(countShortestChains(m, n));
                const double t = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                ms.push_back(t);
                if (t > worst) {
                    worst = t;
                    state.counters["worst_m"] = m;
                    state.counters["worst_n"] = n;
                }
            }
    }
    std::nth_element(ms.begin(), ms.begin() + static_cast<std::ptrdiff_t>(ms.size() / 2), ms.end());
    state.counters["median_pair_ms"] = ms[ms.size() / 2];
    state.counters["worst_pair_ms"] = *std::max_element(ms.begin(), ms.end());
}

} // namespace

BENCHMARK(BM_CountBaselineExactTable)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ChainCountTable)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CountOnePair)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond)->UseRealTime();
