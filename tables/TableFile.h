#pragma once
// The table file "addition.dat" and the text listing of the tables.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "tables/TextFile.h"

inline constexpr const char* TableFileName = "addition.dat";

using LineSink = std::function<void(std::string_view)>;

// Why the last reading of the table file was refused, and the file's line where it stopped.
struct ReadingRefusal {
    std::string message;   // a structure message, a size refused, or the text of an input error
    int32_t line = 0;
    // What a structure message means in plain words ("the file ends before row 3 of 3"), for
    // the command line and Python to add after it; empty when the message says it all.
    std::string detail;
};
// Empty once a reading was whole.
extern ReadingRefusal TableFileRefusal;

// Writes the tables to `path` ("addition.dat" in the working folder), replacing it, and returns true. Tables that the file
// could not hold as they are (saveRefusal) are refused with a message and false; the file
// stays as it was. Throws InOutError.
bool writeTableFile(const std::string& path = TableFileName);

// The bytes that writeTableFile writes for the tables as they stand.
std::string tableFileText();

// Reads the tables from a file opened for reading, and closes it. Only a whole reading
// changes the tables in use: it takes them in (their source becomes Read), runs onSize
// with TableSize set, and appends the listing without differences to `listing`. A refused
// reading (TableReader.h names the checks) shows its message and changes nothing in the
// tables. Returns true when the whole file was read. Throws InOutError for an invalid
// number, leaving the tables as they were.
bool readTableFile(TextFile& file, const std::function<void()>& onSize, const LineSink& listing);

// Appends the listing of n = 1..TableSize; the Differences section only when asked.
void listTables(bool withDifferences, const LineSink& listing);
