#pragma once
// The table file "addition.dat" and the text listing of the tables.
#include <functional>
#include <string>
#include <string_view>

#include "tables/TextFile.h"

inline constexpr const char* TableFileName = "addition.dat";

using LineSink = std::function<void(std::string_view)>;

// The message that stopped the last reading of the table file (a structure message, a size
// beyond the limit, or the text of an input error); empty once a reading was complete.
extern std::string TableFileRefusal;

// Writes the tables to "addition.dat", replacing it, and returns true. Tables that the file
// could not hold as they are (saveRefusal) are refused with a message and false; the file
// stays as it was. Throws InOutError.
bool writeTableFile();

// The bytes that writeTableFile writes for the tables as they stand.
std::string tableFileText();

// Reads the tables from a file opened for reading, and closes it. onSize runs right
// after the first line set TableSize. A structure error shows its message and stops;
// a complete reading appends the listing without differences to `listing`.
// A size above the table limit is refused before anything changes.
// Returns true when the whole file was read. Throws InOutError for an invalid number.
bool readTableFile(TextFile& file, const std::function<void()>& onSize, const LineSink& listing);

// Appends the listing of n = 1..TableSize; the Differences section only when asked.
void listTables(bool withDifferences, const LineSink& listing);
