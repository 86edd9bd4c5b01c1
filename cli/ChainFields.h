#pragma once
// A chain 1 = chain[0] < ... < chain[length] as a field of the machine-readable outputs.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

// "1 2 4 8 9": the CSV field, blank-separated so that it needs no quotes.
std::string blankSeparated(const int32_t* chain, int32_t length);

// [1,2,4,8,9]
nlohmann::ordered_json chainArray(const int32_t* chain, int32_t length);
