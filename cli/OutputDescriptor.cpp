#include "cli/OutputDescriptor.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <unistd.h>

#include "cli/StandardOutput.h"
#include "cli/StderrHooks.h"

namespace {
std::optional<int> numberAfter(std::string_view name, std::string_view prefix)
{
    if (!name.starts_with(prefix))
        return std::nullopt;
    const std::string_view digits = name.substr(prefix.size());
    int fd = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), fd);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || fd < 0)
        return std::nullopt;
    return fd;
}
} // namespace

std::optional<int> outputDescriptor(std::string_view name)
{
    if (name == "-" || name == "/dev/stdout")
        return STDOUT_FILENO;
    if (name == "/dev/stderr")
        return STDERR_FILENO;
    if (auto fd = numberAfter(name, "/dev/fd/"))
        return fd;
    return numberAfter(name, "/proc/self/fd/");
}

bool writeToDescriptor(int fd, std::string_view text, const std::string& name)
{
    if (fd == STDOUT_FILENO)
        return writeStandardOutput(text);
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            printError(name + ": " + std::strerror(written < 0 ? errno : EIO));
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}
