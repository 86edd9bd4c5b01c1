#pragma once
// A chain 1 = chain[0] < ... < chain[length] as a field of the machine-readable outputs.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

#include "calc/ExactCsv.h"   // blankSeparated, the CSV field of a chain

// [1,2,4,8,9]
nlohmann::ordered_json chainArray(const int32_t* chain, int32_t length);
