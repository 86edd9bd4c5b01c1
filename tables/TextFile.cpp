#include "tables/TextFile.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <utility>

namespace {

// The run time's input/output error codes for the failures of the C library.
int codeOf(int error)
{
    switch (error) {
    case ENOENT: return FileNotFoundCode;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: return 5;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return 101;
    default: return error;
    }
}

constexpr int InvalidNumericInput = 106;
constexpr int TokenLimit = 32;

bool isBlank(int c) { return c <= 32; }

// Why a file could not be opened, in a few plain words.
std::string reasonOf(int error)
{
    switch (error) {
    case ENOENT: return "not found";
    case EACCES:
    case EPERM: return "permission denied";
    case EISDIR: return "a folder";
    default: break;
    }
    std::string text = std::strerror(error);
    if (!text.empty())
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

// What a file that is no regular file is instead.
std::string kindOf(mode_t mode)
{
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISCHR(mode))
        return "a character device";
    if (S_ISBLK(mode))
        return "a block device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "no ordinary file";
}

// A descriptor's link (/dev/stdout leads to /proc/self/fd/1, /dev/fd/3 to whatever the
// descriptor holds) names an open file, not a place to put a new one: never resolved.
bool namesADescriptor(const std::filesystem::path& path)
{
    const std::string text = path.string();
    return text.starts_with("/proc/") || text.starts_with("/dev/fd/");
}

std::filesystem::path folderOf(const std::filesystem::path& file)
{
    return file.parent_path().empty() ? "." : file.parent_path();
}

// The links are followed here, not by the kernel, so its protection of links in shared folders
// (fs.protected_symlinks) is applied here too: a link in a sticky folder that anyone may write
// is followed only when it belongs to the user or to the folder's owner. Anyone else could
// have planted it there to make the user replace a file of their choosing.
void refuseForeignLinkInSharedFolder(const std::filesystem::path& link)
{
    struct stat linkInfo {};
    struct stat folder {};
    if (::lstat(link.c_str(), &linkInfo) != 0 || ::stat(folderOf(link).c_str(), &folder) != 0)
        return;
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    if (shared && linkInfo.st_uid != ::geteuid() && linkInfo.st_uid != folder.st_uid)
        throw InOutError(5, "the symbolic link " + link.string() + " belongs to another user in a shared folder with "
                                "the sticky bit, so it is not followed; name the file itself");
}

// The file a write to `path` lands in: the end of its symbolic links, existing or not.
std::filesystem::path linkEnd(std::filesystem::path path)
{
    std::error_code error;
    // As many links as the system follows itself; a longer loop fails when the end is used.
    for (int hops = 0; hops < 40 && !namesADescriptor(path) && std::filesystem::is_symlink(path, error); ++hops) {
        refuseForeignLinkInSharedFolder(path);
        const std::filesystem::path next = std::filesystem::read_symlink(path, error);
        if (error)
            break;
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return path;
}

// A new file beside `target`, made as open(O_CREAT | O_EXCL, 0666) makes it, so that the
// umask and the folder's default permissions apply without the umask being touched.
// Returns its descriptor and name, or -1 with errno set.
int createBeside(const std::string& target, std::string& name)
{
    static constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof Letters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + ".";
        for (int i = 0; i < 6; ++i)
            name += Letters[pick(random)];
        const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// In a folder with the sticky bit (a shared folder such as /tmp) only the owner of a file,
// the owner of the folder or root may rename over it; writing in place is still allowed.
bool stickyFolderForbidsReplacing(const std::filesystem::path& target, const struct stat& file)
{
    struct stat folder {};
    if (::stat(folderOf(target).c_str(), &folder) != 0 || !(folder.st_mode & S_ISVTX))
        return false;
    const uid_t me = ::geteuid();
    return me != 0 && file.st_uid != me && folder.st_uid != me;
}

// Makes a rename in the folder last. The save is complete once the rename is done, so a
// folder that can't be opened or flushed (one the user may write but not read) is left so.
void syncFolder(const std::filesystem::path& file)
{
    const int fd = ::open(folderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

InOutError::InOutError(int errorCode)
    : std::runtime_error(inOutErrorMessage(errorCode)), code(errorCode)
{
}

InOutError::InOutError(int errorCode, std::string why)
    : std::runtime_error(inOutErrorMessage(errorCode)), code(errorCode), reason(std::move(why))
{
}

std::string inOutErrorMessage(int code)
{
    switch (code) {
    case FileNotFoundCode: return "File not found";
    case 3: return "Invalid filename";
    case 4: return "Too many open files";
    case 5: return "File access denied";
    case 100: return "Read beyond end of file";
    case 101: return "Disk full";
    case 106: return "Invalid numeric input";
    default: return "I/O error " + std::to_string(code);
    }
}

std::string readFailureReason(const InOutError& error)
{
    if (!error.reason.empty())
        return error.reason;
    std::string text = error.what();
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

TextFile::TextFile(std::FILE* file, bool writing) : file_(file), writing_(writing) {}

TextFile::TextFile(TextFile&& other) noexcept
    : file_(other.file_), writing_(other.writing_), atEnd_(other.atEnd_), line_(other.line_),
      afterCr_(other.afterCr_), target_(std::move(other.target_)),
      temporary_(std::move(other.temporary_))
{
    other.file_ = nullptr;
    other.temporary_.clear();
}

TextFile::~TextFile()
{
    if (file_)
        std::fclose(file_);
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
}

TextFile TextFile::openRead(const std::string& path)
{
    if (path.empty())
        throw InOutError(2, "no file name");
    // Without O_NONBLOCK opening a FIFO waits for a writer; nothing is read before fstat.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ENXIO)   // a socket
            throw InOutError(5, "not a regular file");
        throw InOutError(codeOf(error), reasonOf(error));
    }
    struct stat info {};
    std::string refusal;
    if (::fstat(fd, &info) != 0)
        refusal = reasonOf(errno);
    else if (S_ISDIR(info.st_mode))
        refusal = "a folder";
    else if (!S_ISREG(info.st_mode))
        refusal = "not a regular file: " + kindOf(info.st_mode);
    std::FILE* file = nullptr;
    if (refusal.empty() && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0)
        file = ::fdopen(fd, "rb");
    if (!file) {
        if (refusal.empty())
            refusal = reasonOf(errno);
        ::close(fd);
        throw InOutError(5, refusal);
    }
    return TextFile(file, false);
}

TextFile TextFile::openStandardInput(std::uintmax_t limit)
{
    std::FILE* copy = std::tmpfile();
    if (!copy)
        throw InOutError(codeOf(errno), reasonOf(errno));
    TextFile file(copy, false);
    char buffer[1 << 16];
    std::uintmax_t taken = 0;
    while (taken <= limit) {
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw InOutError(codeOf(errno), reasonOf(errno));
        if (got == 0)
            break;
        if (std::fwrite(buffer, 1, static_cast<std::size_t>(got), copy) != static_cast<std::size_t>(got))
            throw InOutError(101);
        taken += static_cast<std::uintmax_t>(got);
    }
    if (std::fflush(copy) != 0)
        throw InOutError(101);
    std::rewind(copy);
    return file;
}

std::uintmax_t TextFile::size() const
{
    struct stat info {};
    if (!file_ || ::fstat(fileno(file_), &info) != 0 || info.st_size < 0)
        return 0;
    return static_cast<std::uintmax_t>(info.st_size);
}

TextFile TextFile::openWrite(const std::string& path)
{
    if (path.empty())
        throw InOutError(2);
    const std::filesystem::path target = linkEnd(path);
    struct stat info {};
    const bool exists = ::stat(target.c_str(), &info) == 0;
    if (!exists && errno != ENOENT)
        throw InOutError(codeOf(errno));
    if (exists && S_ISDIR(info.st_mode))
        throw InOutError(5);
    if (exists && !S_ISREG(info.st_mode))
        return openInPlace(target);
    if (exists && ::access(target.c_str(), W_OK) != 0)
        throw InOutError(codeOf(errno));
    if (exists && stickyFolderForbidsReplacing(target, info))
        return openInPlace(target);

    std::string temporary;
    const int fd = createBeside(target.string(), temporary);
    if (fd < 0) {
        // A folder the user can't write, holding a file the user can: as QSaveFile does,
        // write that file in place rather than refuse.
        if (exists && errno == EACCES)
            return openInPlace(target);
        throw InOutError(codeOf(errno));
    }
    std::FILE* file = nullptr;
    if (!exists || ::fchmod(fd, info.st_mode & 07777) == 0)
        file = ::fdopen(fd, "wb");
    if (!file) {
        const int error = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        throw InOutError(codeOf(error));
    }
    TextFile result(file, true);
    result.target_ = target.string();
    result.temporary_ = std::move(temporary);
    return result;
}

// Truncates an existing file and writes into it: a failure from here on can cost its contents.
TextFile TextFile::openInPlace(const std::filesystem::path& target)
{
    // Not waiting for a reader: a FIFO that no one reads is refused at once (ENXIO).
    const int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == ENXIO)
        throw InOutError(5, "a FIFO that no one reads");
    std::FILE* file = nullptr;
    if (fd >= 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0)
        file = ::fdopen(fd, "wb");
    if (!file) {
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        throw InOutError(codeOf(error));
    }
    return TextFile(file, true);
}

// The next byte as 0..255, or EOF; a code 26 ends the file, which then stays ended.
int TextFile::nextByte()
{
    if (atEnd_)
        return EOF;
    const int c = std::getc(file_);
    if (c == EOF || c == EndOfFile) {
        if (c == EOF && std::ferror(file_))
            throw InOutError(codeOf(errno));
        atEnd_ = true;
        return EOF;
    }
    return c;
}

int TextFile::next()
{
    const int c = nextByte();
    if (c == '\r' || (c == '\n' && !afterCr_))
        ++line_;
    afterCr_ = c == '\r';
    return c;
}

int TextFile::peek()
{
    const int c = nextByte();
    if (c != EOF)
        std::ungetc(c, file_);
    return c;
}

int32_t TextFile::readInteger()
{
    return readIntegerToken().value_or(0);
}

std::optional<int32_t> TextFile::readIntegerToken()
{
    int c = peek();
    while (c != EOF && isBlank(c)) {
        next();
        c = peek();
    }
    if (c == EOF)
        return std::nullopt;
    char token[TokenLimit];
    int length = 0;
    while (length < TokenLimit && c != EOF && !isBlank(c)) {
        token[length++] = static_cast<char>(next());
        c = peek();
    }
    const char* begin = token;
    const char* end = token + length;
    if (length > 1 && token[0] == '+' && std::isdigit(static_cast<unsigned char>(token[1])))
        ++begin;
    int32_t value = 0;
    auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end)
        throw InOutError(InvalidNumericInput);
    return value;
}

char TextFile::readChar()
{
    int c = next();
    return c == EOF ? EndOfFile : static_cast<char>(c);
}

void TextFile::skipLine()
{
    int c = next();
    while (c != EOF && c != '\r' && c != '\n')
        c = next();
    if (c == '\r' && peek() == '\n')
        next();
}

void TextFile::writeInteger(int32_t value)
{
    writeText(std::to_string(value));
}

void TextFile::writeText(std::string_view text)
{
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size())
        throw InOutError(codeOf(errno));
}

void TextFile::writeChar(char c)
{
    writeText(std::string_view(&c, 1));
}

void TextFile::writeLineEnd()
{
    writeText("\r\n");
}

void TextFile::close()
{
    if (!file_)
        return;
    std::FILE* file = file_;
    file_ = nullptr;
    if (!temporary_.empty()) {
        closeReplacing(file);
        return;
    }
    if (std::fclose(file) != 0 && writing_)
        throw InOutError(codeOf(errno));
}

// The replacement takes the target's place only when all of it is on the disk.
void TextFile::closeReplacing(std::FILE* file)
{
    int error = 0;
    if (std::fflush(file) != 0 || ::fsync(fileno(file)) != 0)
        error = errno;
    if (std::fclose(file) != 0 && error == 0)
        error = errno;
    if (error == 0 && std::rename(temporary_.c_str(), target_.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
        throw InOutError(codeOf(error));
    }
    temporary_.clear();
    syncFolder(target_);
}
