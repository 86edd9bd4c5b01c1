#pragma once
// -o names that stand for a descriptor the program already has open: "-", /dev/stdout,
// /dev/stderr, /dev/fd/N and /proc/self/fd/N. The program writes into that descriptor as it
// is (a pipe, a terminal, a file opened for appending) and never resolves such a name to a
// file to replace: "-o /dev/stdout >> log.txt" appends to log.txt.
#include <optional>
#include <string>
#include <string_view>

// The descriptor a name stands for; nothing for an ordinary file name.
std::optional<int> outputDescriptor(std::string_view name);

// Writes all of `text` into the descriptor; a failure is reported on standard error with
// `name` and gives false.
bool writeToDescriptor(int fd, std::string_view text, const std::string& name);
