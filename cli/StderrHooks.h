#pragma once
// Where the core's messages and trace lines go in the command-line program: standard error.
#include <string>

// Messages go to standard error, one line each; trace lines are dropped until traceToStderr.
void installStderrHooks();

// From here on, trace entries with these DebugFlags and at least `lowest`, and every
// unconditional debug line, go to standard error as the debug window would show them.
void traceToStderr(const std::string& flags, int lowest);

// Writes one line to standard error.
void printError(const std::string& text);
