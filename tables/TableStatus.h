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

// Where the tables stand. `file` names the table file last read or written: "addition.dat",
// or another one the user chose.
std::string tablesStatusText(TableSource source, int32_t size, std::string_view file = TableFileName);

// Which tables stay after a reading that changed nothing: "the tables of 248 read earlier stay".
std::string keptTablesText(TableSource source, int32_t size);

// A reading was refused at a line of the file; the tables stay as they were.
std::string refusedKeptText(std::string_view refusal, int32_t line, TableSource source, int32_t size,
                            std::string_view file = TableFileName);

// The file could not be opened at the return to the main window; `why` in plain words
// ("permission denied"). The tables stay as they were.
std::string notReadText(std::string_view why, TableSource source, int32_t size);

// The return to the main window does not read the file over a build that was not saved.
std::string unsavedBuildKeptText(int32_t size);

// The table window's line on its last command.
std::string builtText(int32_t size, double seconds);           // "Built 240 in 0.03 s, not saved"
std::string savedText(std::uintmax_t bytes, std::string_view file = TableFileName);   // "Saved to addition.dat (59,493 bytes)"
std::string notSavedText(std::string_view why);                // a refused Save
std::string notSavedText(std::string_view why, std::string_view path);   // "Not saved to <path>: File access denied"
std::string readText(int32_t size, std::string_view file = TableFileName);   // "Read 248 from addition.dat"
// "addition.dat refused at line 6: ...", a reading stopped by a message
std::string refusedText(std::string_view why, int32_t line, std::string_view file = TableFileName);
std::string notOpenedPathText(std::string_view why, std::string_view path);   // "<path> could not be opened: File not found"
std::string notFoundText(std::string_view folder);             // "addition.dat not found in <folder>"
std::string notOpenedText(std::string_view why, std::string_view folder);

// 59493 as "59,493".
std::string groupedNumber(std::uintmax_t value);
