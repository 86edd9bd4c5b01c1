// Writes the stored table of chain counts that the counts of the exact search are checked
// against: K(m, n), the number of chains of length LL(m, n) that contain m and end in n, for
// 1 <= m < n <= 248, found by the plain enumeration of the tests alone.
//
//   make_count_table pair-lengths-file [from [to]]   (default 1 248)
//
// The lengths LL(m, n) come from the stored pair table (made by the plain search, see
// MakePairTable.cpp). For each length r of column n every chain of length r for n is
// enumerated once, and each counts for every m in it with LL(m, n) = r.
//
// Each column n goes to standard output as one line, as soon as it is done:
//   n K(1, n) K(2, n) ... K(n-1, n)
// so an interrupted run is continued with `from` set to the first missing column.
//
// The stored file was made by a clang -O2 build at the lowest priority on a machine busy with
// other builds: columns 1 to 192 in one run of about 70 minutes, then 193 to 248 one column per
// run on two processes (193-224 and 225-248) in about 28 minutes, a column taking from 20 s to
// 3 minutes. The tests check every column.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PlainChainEnumeration.h"

namespace {

constexpr int32_t Limit = 248;

// extra[n][m] = LL(m, n) - L(n), shortest[n] = L(n), from the stored pair table.
bool readPairLengths(const char* path, std::vector<int32_t>& shortest, std::vector<std::string>& extra)
{
    std::ifstream in(path);
    std::string line;
    shortest.assign(Limit + 1, -1);
    extra.assign(Limit + 1, {});
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        int32_t n = 0;
        int32_t length = 0;
        std::string digits;
        fields >> n >> length >> digits;
        if (n < 1 || n > Limit || static_cast<int32_t>(digits.size()) != n - 1)
            return false;
        shortest[static_cast<std::size_t>(n)] = length;
        extra[static_cast<std::size_t>(n)] = digits;
    }
    for (int32_t n = 1; n <= Limit; ++n)
        if (shortest[static_cast<std::size_t>(n)] < 0)
            return false;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_count_table pair-lengths-file [from [to]]\n");
        return 2;
    }
    const int32_t from = argc > 2 ? std::atoi(argv[2]) : 1;
    const int32_t to = argc > 3 ? std::atoi(argv[3]) : Limit;
    if (from < 1 || to > Limit || from > to) {
        std::fprintf(stderr, "usage: make_count_table pair-lengths-file [from [to]], 1 <= from <= to <= %d\n", Limit);
        return 2;
    }
    std::vector<int32_t> shortest;
    std::vector<std::string> extra;
    if (!readPairLengths(argv[1], shortest, extra)) {
        std::fprintf(stderr, "cannot read the pair lengths from %s\n", argv[1]);
        return 1;
    }
    for (int32_t n = from; n <= to; ++n) {
        const int32_t length = shortest[static_cast<std::size_t>(n)];
        const std::string& digits = extra[static_cast<std::size_t>(n)];
        std::vector<std::uint64_t> counts(static_cast<std::size_t>(n), 0);
        int32_t most = 0;
        for (const char d : digits)
            most = std::max(most, d - '0');
        for (int32_t e = 0; e <= most; ++e) {
            if (digits.find(static_cast<char>('0' + e)) == std::string::npos)
                continue;
            forEachChain(n, length + e, [&](const std::vector<int32_t>& chain) {
                for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
                    const int32_t m = chain[i];
                    if (digits[static_cast<std::size_t>(m - 1)] == '0' + e)
                        ++counts[static_cast<std::size_t>(m)];
                }
            });
        }
        std::string line = std::to_string(n);
        for (int32_t m = 1; m < n; ++m)
            line += " " + std::to_string(counts[static_cast<std::size_t>(m)]);
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
    return 0;
}
