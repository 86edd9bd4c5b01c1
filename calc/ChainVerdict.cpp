#include "calc/ChainVerdict.h"

#include "calc/ChainCheck.h"

std::string VerdictLine::text() const
{
    return before + (count ? std::to_string(*count) : std::string()) + after;
}

VerdictLine verdictLine(int32_t m, int32_t n, int32_t shownLength, const ExactChain& exact,
                        std::optional<std::uint64_t> count)
{
    VerdictLine line;
    if (exact.length < 0)
        return line;
    if (exact.length == shownLength) {
        line.before = "shortest possible (exhaustive search)";
        if (count) {
            line.before += ", one of ";
            line.count = count;
        }
        return line;
    }
    const std::string pair = "LL(" + std::to_string(m) + ", " + std::to_string(n) + ") = " + std::to_string(exact.length);
    // The shown chain was checked, so a shortest one can't be longer: the search itself is wrong,
    // and so would be any count of its chains.
    if (exact.length > shownLength) {
        line.before = "internal error: the exhaustive search gives " + pair + ", longer than the chain shown";
        return line;
    }
    line.before = "not the shortest: " + pair + ", for example " + chainText(exact.elements.data(), exact.length);
    if (count) {
        line.before += "; ";
        line.count = count;
        line.after = *count == 1 ? " shortest chain" : " shortest chains";
    }
    return line;
}

std::string verdictText(int32_t m, int32_t n, int32_t shownLength, const ExactChain& exact,
                        std::optional<std::uint64_t> count)
{
    return verdictLine(m, n, shownLength, exact, count).text();
}
