// Writes the stored table of exact chain lengths that the exact search is checked against:
// L(n) and LL(m, n) for 1 <= m < n <= 248, found by the plain search of the tests alone.
//
//   make_pair_table [from [to]]   (default 1 248)
//
// Each column n goes to standard output as one line, as soon as it is done:
//   n L(n) d(1) d(2) ... d(n-1)   where d(m) = LL(m, n) - L(n), one digit each, no blanks between.
// A line is only written once the whole column is settled, so an interrupted run is continued
// with `from` set to the first missing column and its output appended.
//
// L(x) comes from the same plain search (chains through 1 are all chains), one x after the
// other, so each search may prune with L of the smaller numbers found before it; nothing the
// exact search computes is used.
//
// The stored file was made by a Release build (clang -O2) of this program in one run of about
// 22 minutes on one core of a busy machine, using 2.5 MB; a second run gave the same bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "PlainChainSearch.h"

namespace {

constexpr int32_t Limit = 248;

// L(1..to) by the plain search; L(x) >= bit length of x - 1 starts the deepening.
ShortestLengths shortestUpTo(int32_t to)
{
    ShortestLengths shortest(static_cast<std::size_t>(to + 1), 0);
    for (int32_t x = 2; x <= to; ++x) {
        int32_t least = 0;
        while ((int64_t{1} << least) < x)
            ++least;
        shortest[static_cast<std::size_t>(x)] = least;
        shortest[static_cast<std::size_t>(x)] = plainLL(1, x, &shortest);
    }
    return shortest;
}

} // namespace

int main(int argc, char** argv)
{
    const int32_t from = argc > 1 ? std::atoi(argv[1]) : 1;
    const int32_t to = argc > 2 ? std::atoi(argv[2]) : Limit;
    if (from < 1 || to > Limit || from > to) {
        std::fprintf(stderr, "usage: make_pair_table [from [to]], 1 <= from <= to <= %d\n", Limit);
        return 2;
    }
    const ShortestLengths shortest = shortestUpTo(to);
    for (int32_t n = from; n <= to; ++n) {
        const int32_t length = shortest[static_cast<std::size_t>(n)];
        std::string line = std::to_string(n) + " " + std::to_string(length) + " ";
        for (int32_t m = 1; m < n; ++m) {
            const int32_t extra = plainLL(m, n, &shortest) - length;
            if (extra < 0 || extra > 9) {
                std::fprintf(stderr, "LL(%d, %d) - L(%d) = %d needs more than one digit\n", m, n, n, extra);
                return 1;
            }
            line += static_cast<char>('0' + extra);
        }
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
    return 0;
}
