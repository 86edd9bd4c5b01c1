#include "cli/OutputDescriptor.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "cli/StandardOutput.h"
#include "cli/StderrHooks.h"

namespace fs = std::filesystem;

namespace {

std::optional<int> descriptorNumber(const std::string& digits)
{
    int fd = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), fd);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || fd < 0)
        return std::nullopt;
    return fd;
}

// The folders whose entries are this process's descriptors, as the kernel spells them once
// every link is followed: /proc/self/fd, /proc/thread-self/fd (and /dev/fd, a link to the first).
bool isDescriptorFolder(const fs::path& folder)
{
    std::error_code error;
    const fs::path resolved = fs::canonical(folder, error);
    if (error)
        return false;
    for (const char* known : {"/proc/self/fd", "/proc/thread-self/fd"}) {
        std::error_code knownError;
        if (resolved == fs::canonical(known, knownError) && !knownError)
            return true;
    }
    return false;
}

// The descriptor one spelling stands for, the links not followed: /dev/std*, or an entry of a
// descriptor folder.
std::optional<int> namedDescriptor(const fs::path& path)
{
    const std::string text = path.string();
    if (text == "/dev/stdin")
        return STDIN_FILENO;
    if (text == "/dev/stdout")
        return STDOUT_FILENO;
    if (text == "/dev/stderr")
        return STDERR_FILENO;
    if (!path.has_parent_path() || !isDescriptorFolder(path.parent_path()))
        return std::nullopt;
    return descriptorNumber(path.filename().string());
}

} // namespace

std::optional<int> outputDescriptor(std::string_view name)
{
    if (name == "-")
        return STDOUT_FILENO;
    if (name.empty())
        return std::nullopt;
    // Every spelling counts, "/dev//stdout" and a link to /dev/stdin alike: the name is tidied
    // and its links followed one at a time, since the last link of a descriptor leads to no
    // file ("pipe:[...]").
    fs::path path = fs::absolute(fs::path(name)).lexically_normal();
    for (int hop = 0; hop < 40; ++hop) {
        if (const auto fd = namedDescriptor(path))
            return fd;
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error)) || error)
            return std::nullopt;
        const fs::path target = fs::read_symlink(path, error);
        if (error)
            return std::nullopt;
        path = (target.is_absolute() ? target : path.parent_path() / target).lexically_normal();
    }
    return std::nullopt;
}

bool namesStandardInput(std::string_view name)
{
    return name == "-" || outputDescriptor(name) == STDIN_FILENO;
}

std::optional<std::string> descriptorRefusal(int fd)
{
    if (fd == STDIN_FILENO)
        return "standard input is where the program reads, not an output; name a file, or - for standard output";
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0)
        return "descriptor " + std::to_string(fd) + " is not open";
    if ((flags & O_ACCMODE) == O_RDONLY)
        return "descriptor " + std::to_string(fd) + " is open for reading only";
    return std::nullopt;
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
