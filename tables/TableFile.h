#pragma once
// The table file "addition.dat" and the text listing of the tables.
#include <functional>
#include <string>
#include <string_view>

#include "tables/TextFile.h"

inline constexpr const char* TableFileName = "addition.dat";

using LineSink = std::function<void(std::string_view)>;

// Writes the tables to `path` ("addition.dat" in the working folder), replacing it.
// Throws InOutError.
void writeTableFile(const std::string& path = TableFileName);

// Reads the tables from a file opened for reading, and closes it. onSize runs right
// after the first line set TableSize. A structure error shows its message and stops;
// a complete reading appends the listing without differences to `listing`.
// A size above the table limit is refused before anything changes.
// Returns true when the whole file was read. Throws InOutError for an invalid number.
bool readTableFile(TextFile& file, const std::function<void()>& onSize, const LineSink& listing);

// Appends the listing of n = 1..TableSize; the Differences section only when asked.
void listTables(bool withDifferences, const LineSink& listing);
