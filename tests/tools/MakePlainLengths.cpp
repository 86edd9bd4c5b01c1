// Writes the stored table of shortest lengths that the long-chain engine is checked against:
// L(n) and l*(n), the shortest star chain, for 1 <= n <= 2048, found by the plain
// iterative-deepening search of the tests alone (PlainLongChainSearch.h).
//
//   make_plain_lengths [to]   (default 2048)
//
// One line per n on standard output, as soon as it is done:
//   n L(n) l*(n)
// Each n is searched with L of the smaller numbers found before it, so a run always starts at 1.
// Nothing the engine computes is used.
//
// The stored file was made by a Release build (clang -O2) of this program in one run of about
// 15 minutes at the lowest priority on a machine busy with other builds, using 3 MB. Below
// 12509 every n has a shortest chain that is a star chain, so both columns agree throughout.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "PlainLongChainSearch.h"

namespace {

constexpr std::uint64_t Limit = 2048;

} // namespace

int main(int argc, char** argv)
{
    const long long to = argc > 1 ? std::atoll(argv[1]) : static_cast<long long>(Limit);
    if (argc > 2 || to < 1 || to > static_cast<long long>(Limit)) {
        std::fprintf(stderr, "usage: make_plain_lengths [to], 1 <= to <= %llu\n",
                     static_cast<unsigned long long>(Limit));
        return 2;
    }
    const auto last = static_cast<std::uint64_t>(to);
    PlainLengths shortest(last + 1, 0);
    for (std::uint64_t n = 1; n <= last; ++n) {
        shortest[n] = plainShortest(n, {}, false, &shortest);
        // A star chain is a chain, so L of the smaller numbers prunes it too.
        const int star = plainShortest(n, {}, true, &shortest);
        std::printf("%llu %d %d\n", static_cast<unsigned long long>(n), shortest[n], star);
        std::fflush(stdout);
    }
    return 0;
}
