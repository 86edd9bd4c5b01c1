#pragma once
// -o names that stand for a descriptor the program already has open: "-", /dev/stdout,
// /dev/stderr, /dev/fd/N and /proc/self/fd/N, however spelt (/dev//stdout, /proc/thread-self/fd/1,
// a link to one of them). The program writes into that descriptor as it is (a pipe, a terminal,
// a file opened for appending) and never resolves such a name to a file to replace:
// "-o /dev/stdout >> log.txt" appends to log.txt. Standard input is never an output: writing
// into one's own input pipe blocks for ever once the pipe is full.
#include <optional>
#include <string>
#include <string_view>

// The descriptor a name stands for; nothing for an ordinary file name.
std::optional<int> outputDescriptor(std::string_view name);

// True for "-" and for every name of standard input (/dev/stdin, /dev/fd/0, ...).
bool namesStandardInput(std::string_view name);

// Why the descriptor cannot take the output (standard input, not open, open for reading
// only); nothing when it can.
std::optional<std::string> descriptorRefusal(int fd);

// Writes all of `text` into the descriptor; a failure is reported on standard error with
// `name` and gives false.
bool writeToDescriptor(int fd, std::string_view text, const std::string& name);
