#pragma once
// The exact values of every pair beside the tables' bounds as CSV, for a spreadsheet or a script:
// the same rows from the command line and from the table window.
#include <cstdint>
#include <string>

#include "calc/ExactChains.h"

// RFC 4180: the header m,n,L,low,high,LL,chain and one row per pair 1 <= m < n <= size (at most
// exact.size()), the chain's elements separated by blanks; low and high from the tables as they stand.
std::string exactCsv(const ExactTable& exact, int32_t size);
