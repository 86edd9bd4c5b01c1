#pragma once
// Sentences for a value that a field brought into its range, so that no value changes unsaid.
#include <cstdint>
#include <string>
#include <string_view>

// "N = 999 is out of range (2 to 248): it is 248 now."
std::string clampedText(std::string_view field, int64_t given, int32_t minimum, int32_t maximum);

// M was not below N when its field was left, so the two were swapped, each brought into its own
// range: what became of each field. "M = 300 was not below N = 100, so the two were swapped:
// M is now 100, and N is now 248 (300 is out of its range, 2 to 248)."
std::string swappedText(int64_t givenM, int64_t givenN, int32_t minimumM, int32_t maximumM, int32_t minimumN,
                        int32_t maximumN);

// A table was read whose size the size field can't show: what the field shows, and, above
// the largest size the table window builds, how such a table is made.
std::string sizeFieldNote(int32_t size, int32_t shown, std::string_view file);
