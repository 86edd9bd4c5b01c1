#include "tables/TextFile.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <sys/stat.h>

namespace {

// The run time's input/output error codes for the failures of the C library.
int codeOf(int error)
{
    switch (error) {
    case ENOENT: return 2;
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

} // namespace

InOutError::InOutError(int errorCode)
    : std::runtime_error(inOutErrorMessage(errorCode)), code(errorCode)
{
}

std::string inOutErrorMessage(int code)
{
    switch (code) {
    case 2: return "File not found";
    case 3: return "Invalid filename";
    case 4: return "Too many open files";
    case 5: return "File access denied";
    case 100: return "Read beyond end of file";
    case 101: return "Disk full";
    case 106: return "Invalid numeric input";
    default: return "I/O error " + std::to_string(code);
    }
}

TextFile::TextFile(std::FILE* file, bool writing) : file_(file), writing_(writing) {}

TextFile::TextFile(TextFile&& other) noexcept
    : file_(other.file_), writing_(other.writing_), atEnd_(other.atEnd_)
{
    other.file_ = nullptr;
}

TextFile::~TextFile()
{
    if (file_)
        std::fclose(file_);
}

TextFile TextFile::openRead(const std::string& path)
{
    if (path.empty())
        throw InOutError(2);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        throw InOutError(codeOf(errno));
    struct stat info {};
    if (fstat(fileno(file), &info) == 0 && S_ISDIR(info.st_mode)) {
        std::fclose(file);
        throw InOutError(5);
    }
    return TextFile(file, false);
}

TextFile TextFile::openWrite(const std::string& path)
{
    if (path.empty())
        throw InOutError(2);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        throw InOutError(codeOf(errno));
    return TextFile(file, true);
}

// The next byte as 0..255, or EOF; a code 26 ends the file, which then stays ended.
int TextFile::next()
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

int TextFile::peek()
{
    const int c = next();
    if (c != EOF)
        std::ungetc(c, file_);
    return c;
}

int32_t TextFile::readInteger()
{
    int c = peek();
    while (c != EOF && isBlank(c)) {
        next();
        c = peek();
    }
    if (c == EOF)
        return 0;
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
    while (c != EOF && c != '\r')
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
    if (std::fclose(file) != 0 && writing_)
        throw InOutError(codeOf(errno));
}
