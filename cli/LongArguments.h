#pragma once
// Arguments of the commands beyond the tables: 64-bit numbers, read by calc/NumberText.h.
#include <CLI/CLI.hpp>

#include <string>
#include <vector>

#include "calc/LongChains.h"

// A decimal whole number from `lowest` to `highest` ("010" is ten); the message names the range.
CLI::Validator decimalNumberIn(ChainNumber lowest, ChainNumber highest);

// "M1, M2, ..." as numbers, in the words every front end uses; throws CLI::ValidationError
// naming the option when an item is no number. The range is the search's to check.
std::vector<ChainNumber> numberList(const std::string& text, const std::string& option);
