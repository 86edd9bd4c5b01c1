#include "calc/ChainVerdict.h"

#include "calc/ChainCheck.h"

std::string verdictText(int32_t m, int32_t n, int32_t shownLength, const ExactChain& exact)
{
    if (exact.length < 0)
        return {};
    if (exact.length == shownLength)
        return "shortest possible (exhaustive search)";
    const std::string pair = "LL(" + std::to_string(m) + ", " + std::to_string(n) + ") = " + std::to_string(exact.length);
    // The shown chain was checked, so a shortest one can't be longer: the search itself is wrong.
    if (exact.length > shownLength)
        return "internal error: the exhaustive search gives " + pair + ", longer than the chain shown";
    return "not the shortest: " + pair + ", for example " + chainText(exact.elements.data(), exact.length);
}
