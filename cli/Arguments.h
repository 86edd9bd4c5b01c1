#pragma once
// Checks of argument texts before CLI11 converts them. CLI11 reads "010" as octal and "0x10"
// as hexadecimal; a script that passes a number means it in decimal.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>
#include <utility>

// A decimal whole number from `lowest` (>= 0) to `highest`, read by calc/NumberText.h; the message
// names the range.
CLI::Validator decimalIn(int32_t lowest, int32_t highest);

// The positional M and N of a command about the chains through M that end in N, both required.
std::pair<CLI::Option*, CLI::Option*> addPairArguments(CLI::App& command, int32_t& m, int32_t& n, const std::string& through, const std::string& endsIn);

// Refuses M >= N as a bad command line, in the main window's words.
void requireBelow(int32_t m, int32_t n);

// Letters of the debug window's check boxes (A to O, Q, X, Z), in either case.
CLI::Validator traceLetters();

// The box letters that decide which trace entries are written: both cases of every letter
// given, and "?", which the window always shows.
std::string debugFlagsFor(const std::string& letters);
