#pragma once
// Whole numbers and comma-separated lists of them as people type them, read alike by every
// front end: the command line, the Python module and the windows. A number is decimal
// digits only ("010" is ten; no sign, no "0x"); blanks and tabs around numbers and commas
// are allowed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/LongChains.h"

// `text` without the blanks and tabs around it.
std::string_view withoutBlanks(std::string_view text);

// The number in `text`, or nothing when it is not one. A number too large for 64 bits reads
// as the largest ChainNumber, so that a range check refuses it in its own words.
std::optional<ChainNumber> readWholeNumber(std::string_view text);

struct NumberReading {
    ChainNumber value = 0;
    std::string refusal;   // empty when the number was read and lies in the range
};

// A number from `lowest` to `highest`. Refusals: "'abc' is not a whole number from 1 to 248",
// "249 is outside 1 to 248" (the text as typed, blanks around it left out).
NumberReading readNumberIn(std::string_view text, ChainNumber lowest, ChainNumber highest);

struct NumberListReading {
    std::vector<ChainNumber> numbers;   // in the order typed; empty when refused
    std::string refusal;                // empty when every item was a number
};

// "3, 5, 11" as its numbers; empty text, or blanks only, is the empty list. Every item must be
// a number: an empty item ("3,,5", "3,") or anything else is refused with "<listName> takes
// whole numbers separated by commas, for example 3, 5, 11." The numbers are not range-checked
// here: the search that takes them says which it refuses (longChainRefusal).
NumberListReading readNumberList(std::string_view text, std::string_view listName);
