#include "cli/StandardOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/StderrHooks.h"

bool writeStandardOutput(std::string_view text)
{
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0)
        return true;
    printError(std::string("standard output: ") + std::strerror(errno != 0 ? errno : EIO));
    return false;
}
