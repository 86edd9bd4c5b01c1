#pragma once
// Runs a step in a child process whose files can't grow past a limit, as on a full disk.
// SIGXFSZ is ignored there, so a write past the limit fails with EFBIG instead of ending it.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <exception>
#include <functional>
#include <string>

// What the step returned in the child, or a text that says how the child failed.
inline std::string inChildWithFileSizeLimit(rlim_t limit, const std::function<std::string()>& step)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child < 0)
        return "no child";
    if (child == 0) {
        ::close(channel[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit size {};
        ::getrlimit(RLIMIT_FSIZE, &size);
        size.rlim_cur = limit;
        std::string result = ::setrlimit(RLIMIT_FSIZE, &size) == 0 ? std::string() : "limit not set";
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

// Lowers this process's file-size limit, with SIGXFSZ ignored, until the end of the scope. For
// window tests: a forked copy of a windowed process can hang on the toolkit's worker threads,
// which the child does not have.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t limit)
        : oldHandler_(std::signal(SIGXFSZ, SIG_IGN))
    {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit lowered = old_;
        lowered.rlim_cur = limit;
        set_ = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~ScopedFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

    bool isSet() const { return set_; }

private:
    rlimit old_ {};
    void (*oldHandler_)(int);
    bool set_ = false;
};
