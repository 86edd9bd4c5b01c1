#pragma once
// The subcommands of the command-line program. Each adds itself to the command line; when it
// is chosen, its callback does the work and leaves the exit status in `exitCode`. A command
// line that parses but makes no sense throws CLI::ValidationError from the callback.
#include <CLI/CLI.hpp>

void addTableCommand(CLI::App& program, int& exitCode);
void addListCommand(CLI::App& program, int& exitCode);
void addChainCommand(CLI::App& program, int& exitCode);
void addExactCommand(CLI::App& program, int& exitCode);
void addShortestCommand(CLI::App& program, int& exitCode);
void addLengthCommand(CLI::App& program, int& exitCode);
void addLengthsCommand(CLI::App& program, int& exitCode);
void addBigCommand(CLI::App& program, int& exitCode);
