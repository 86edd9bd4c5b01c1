#pragma once
// Checks of the numbers a caller passes, with the messages that ValueError carries. Python's
// integers arrive as int64_t, so that a negative number is refused here, not mistaken for a
// large unsigned one.
#include <cstdint>
#include <string>

// Throws std::invalid_argument "name must be between lowest and highest." outside that range.
void requireBetween(const char* name, int64_t value, int64_t lowest, int64_t highest);

// Throws std::invalid_argument "M must be smaller than N." unless m < n.
void requireBelow(int64_t m, int64_t n);
