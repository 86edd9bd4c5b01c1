#pragma once
// The one place where the module meets the table file's reader and writer, so that a change
// of their interface stays here.
#include <string>

#include "python/TableValue.h"

// Reads a table file as the table window's Open does. A refused file throws RefusedTables
// with the reader's message; a file that can't be opened or read throws FileFailure.
TableValue readTables(const std::string& path);

// Writes the value as the table window's Save does: the file is replaced only once it is whole.
// Tables that Save refuses throw RefusedTables; a failed write throws FileFailure.
void writeTables(const TableValue& value, const std::string& path);
