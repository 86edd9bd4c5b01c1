// The exact answers beyond the tables: every n up to 2^k on two threads and on one, with the
// plain search of the tests as the baseline in the same run, and single numbers.
#include <benchmark/benchmark.h>

#include <vector>

#include "PlainLongChainSearch.h"
#include "calc/LongChains.h"

namespace {

// All n <= 2^range(0) on range(1) threads.
void BM_AllShortestChains(benchmark::State& state)
{
    const ChainNumber bound = ChainNumber{1} << state.range(0);
    for (auto _ : state) {
        const ChainNumber last = allShortestChains(bound, {}, {}, nullptr, static_cast<unsigned>(state.range(1)));
        benchmark::DoNotOptimize(last);
    }
    state.counters["n"] = static_cast<double>(bound);
}
BENCHMARK(BM_AllShortestChains)
    ->ArgsProduct({{10, 11, 12, 13, 14, 15, 16, 17}, {1, 2}})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

// The baseline: the plain iterative deepening of the tests, n by n, pruning with L of the
// smaller numbers.
void BM_PlainAllLengths(benchmark::State& state)
{
    const ChainNumber bound = ChainNumber{1} << state.range(0);
    for (auto _ : state) {
        PlainLengths lengths(bound + 1, 0);
        for (ChainNumber n = 2; n <= bound; ++n)
            lengths[n] = plainShortest(n, {}, false, &lengths);
        benchmark::DoNotOptimize(lengths);
    }
}
BENCHMARK(BM_PlainAllLengths)->Arg(10)->Arg(11)->Unit(benchmark::kSecond)->Iterations(1);

void BM_ShortestChain(benchmark::State& state)
{
    const auto n = static_cast<ChainNumber>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(shortestChain(n));
}
BENCHMARK(BM_ShortestChain)->Arg(12509)->Arg((1 << 20) - 1)->Arg((1 << 24) - 1)->Unit(benchmark::kSecond)->Iterations(1);

// The hard single numbers: c(r), the first n with L(n) = r, for r = 17 .. 25 (A003064). The
// larger ones take minutes; pick them with --benchmark_filter=BM_HardNumber/<n>.
void BM_HardNumber(benchmark::State& state)
{
    const auto n = static_cast<ChainNumber>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(shortestChain(n));
}
BENCHMARK(BM_HardNumber)
    ->Arg(6271)
    ->Arg(11231)
    ->Arg(18287)
    ->Arg(34303)
    ->Arg(65131)
    ->Arg(110591)
    ->Arg(196591)
    ->Arg(357887)
    ->Arg(685951)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

void BM_ShortestStarChain(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(shortestStarChain(12509));
}
BENCHMARK(BM_ShortestStarChain)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
