#pragma once
// Arguments of the commands beyond the tables: 64-bit numbers, in decimal only.
#include <CLI/CLI.hpp>

#include <string>
#include <vector>

#include "calc/LongChains.h"

// A decimal whole number from `lowest` to `highest` ("010" is ten); the message names the range.
CLI::Validator decimalNumberIn(ChainNumber lowest, ChainNumber highest);

// "M1,M2,..." as numbers; throws CLI::ValidationError naming the first bad one.
std::vector<ChainNumber> numberList(const std::string& text, const std::string& option);
