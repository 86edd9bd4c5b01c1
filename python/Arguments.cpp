#include "python/Arguments.h"

#include <stdexcept>

void requireBetween(const char* name, int64_t value, int64_t lowest, int64_t highest)
{
    if (value < lowest || value > highest)
        throw std::invalid_argument(std::string(name) + " must be between " + std::to_string(lowest) + " and "
                                    + std::to_string(highest) + ".");
}

void requireBelow(int64_t m, int64_t n)
{
    // The main window's words.
    if (m >= n)
        throw std::invalid_argument("M must be smaller than N.");
}
