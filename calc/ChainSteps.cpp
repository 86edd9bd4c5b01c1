#include "calc/ChainSteps.h"

#include <algorithm>

namespace {
template <class Number>
std::vector<ChainStep> stepsOf(const std::vector<Number>& chain)
{
    std::vector<ChainStep> steps(chain.size());
    for (std::size_t k = 1; k < chain.size(); ++k) {
        for (std::size_t right = k; right-- > 0;) {
            const Number rest = chain[k] - chain[right];
            const auto end = chain.begin() + static_cast<std::ptrdiff_t>(right) + 1;
            const auto left = std::lower_bound(chain.begin(), end, rest);
            if (left != end && *left == rest) {
                steps[k] = {static_cast<int32_t>(left - chain.begin()), static_cast<int32_t>(right)};
                break;
            }
        }
    }
    return steps;
}
} // namespace

std::vector<ChainStep> chainSteps(const std::vector<int32_t>& chain)
{
    return stepsOf(chain);
}

std::vector<ChainStep> chainSteps(const std::vector<std::uint64_t>& chain)
{
    return stepsOf(chain);
}
