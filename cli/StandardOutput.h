#pragma once
// Results go to standard output in one piece, after the work is done.
#include <string_view>

// Writes and flushes `text`; a failure (a full disk, a closed pipe) is reported on standard
// error and gives false.
bool writeStandardOutput(std::string_view text);
