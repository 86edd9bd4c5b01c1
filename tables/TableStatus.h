#pragma once
// Plain sentences on where the tables stand and what the last table command did, for the
// windows' status lines (and any other front end that wants to say the same).
#include <cstdint>
#include <string>
#include <string_view>

#include "tables/ChainTables.h"
#include "tables/TableFile.h"

// The largest size the table window builds; a table up to TableLimit can only be read.
constexpr int32_t LargestBuiltSize = 240;

// Where the tables stand. `refusal` is the message that refused the last reading of the
// table file, shown while that reading left the tables broken. `file` names the table file
// last read or written: "addition.dat", or another one the user chose.
std::string tablesStatusText(TableSource source, int32_t size, std::string_view refusal,
                             std::string_view file = TableFileName);

// A reading at the return to the main window replaced tables built here and not saved.
std::string replacedBuildText(int32_t builtSize, int32_t readSize);

// A reading was refused before it changed anything (a size beyond the limit).
std::string refusedUnchangedText(std::string_view refusal);

// The table window's line on its last command.
std::string builtText(int32_t size, double seconds);           // "Built 240 in 0.03 s, not saved"
std::string savedText(std::uintmax_t bytes, std::string_view file = TableFileName);   // "Saved to addition.dat (59,493 bytes)"
std::string notSavedText(std::string_view why);                // a refused Save
std::string notSavedText(std::string_view why, std::string_view path);   // "Not saved to <path>: File access denied"
std::string readText(int32_t size, std::string_view file = TableFileName);   // "Read 248 from addition.dat"
std::string refusedText(std::string_view why, std::string_view file = TableFileName);   // a reading stopped by a message
std::string notOpenedPathText(std::string_view why, std::string_view path);   // "<path> could not be opened: File not found"
std::string notFoundText(std::string_view folder);             // "addition.dat not found in <folder>"
std::string notOpenedText(std::string_view why, std::string_view folder);

// 59493 as "59,493".
std::string groupedNumber(std::uintmax_t value);
