#pragma once
// Runs a step as an ordinary user, so that file permissions hold for it even when the
// tests run as root (as CI runs them): a forked child drops to nobody (uid and gid 65534)
// first. Run by an ordinary user, the child stays that user.
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <functional>
#include <string>

inline constexpr uid_t NobodyId = 65534;

// What the step returned in the child, or a text that says how the child failed.
inline std::string inChildAsOrdinaryUser(const std::function<std::string()>& step)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child < 0)
        return "no child";
    if (child == 0) {
        ::close(channel[0]);
        std::string result;
        if (::geteuid() == 0
            && (::setgroups(0, nullptr) != 0 || ::setgid(NobodyId) != 0 || ::setuid(NobodyId) != 0))
            result = "could not become nobody";
        if (result.empty() && ::geteuid() == 0)
            result = "still root";
        if (result.empty()) {
            try {
                result = step();
            } catch (const std::exception& error) {
                result = std::string("uncaught: ") + error.what();
            }
        }
        const bool sent = ::write(channel[1], result.data(), result.size()) == static_cast<ssize_t>(result.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    std::string result;
    char buffer[256];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, static_cast<size_t>(got));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the child ended abnormally";
    return result;
}

// Hands a file or folder to the user that inChildAsOrdinaryUser runs as, when the tests run
// as root; an ordinary user owns what it made already.
inline void giveToOrdinaryUser(const std::filesystem::path& path)
{
    if (::geteuid() == 0 && ::chown(path.c_str(), NobodyId, NobodyId) != 0)
        throw std::filesystem::filesystem_error("chown", path, std::error_code(errno, std::generic_category()));
}
