#include "cli/StderrHooks.h"

#include <cstdio>
#include <string_view>

#include "trace/TraceLog.h"
#include "trace/UiHooks.h"

namespace {
void printLine(std::string_view text)
{
    std::string line(text);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}
} // namespace

void installStderrHooks()
{
    DebugFlags.clear();
    Hooks.appendTraceLine = [](std::string_view) {};
    Hooks.threshold = [] { return 4; };
    Hooks.processEvents = [] {};
    Hooks.showMessage = [](const std::string& text) { printLine(text); };
}

void traceToStderr(const std::string& flags, int lowest)
{
    DebugFlags = flags;
    Hooks.threshold = [lowest] { return lowest; };
    Hooks.appendTraceLine = printLine;
}

void printError(const std::string& text)
{
    printLine(text);
}
