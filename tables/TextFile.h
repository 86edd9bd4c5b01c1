#pragma once
// A small text-file layer with the run time's input/output error codes.
// Every failure throws InOutError; the file is closed however its owner ends.
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

struct InOutError : std::runtime_error {
    explicit InOutError(int errorCode);
    int code;
};

// "File not found", "Invalid numeric input", ..., "I/O error %d".
std::string inOutErrorMessage(int code);

class TextFile {
public:
    static constexpr char EndOfFile = 26;

    static TextFile openRead(const std::string& path);    // throws InOutError
    static TextFile openWrite(const std::string& path);   // creates or truncates; throws InOutError

    TextFile(TextFile&& other) noexcept;
    TextFile& operator=(TextFile&&) = delete;
    ~TextFile();

    // Skips every character of code 32 or less, then reads a token of up to 32
    // characters; 0 at the end of the file; a token that is no 32-bit integer throws 106.
    int32_t readInteger();
    // The next character, or code 26 at the end of the file (a code 26 in the file ends it).
    char readChar();
    // Reads up to and including the next CR, and an LF right after it.
    void skipLine();

    void writeInteger(int32_t value);
    void writeText(std::string_view text);
    void writeChar(char c);
    void writeLineEnd();   // CR LF

    void close();          // throws InOutError when buffered data can't be written

private:
    explicit TextFile(std::FILE* file, bool writing);
    int peek();
    int next();

    std::FILE* file_ = nullptr;
    bool writing_ = false;
    bool atEnd_ = false;
};
