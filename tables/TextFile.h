#pragma once
// A small text-file layer with the run time's input/output error codes.
// Every failure throws InOutError; the file is closed however its owner ends.
//
// Writing replaces a file as a whole, so that a failed save never costs the saved file:
// - the text goes to a temporary file in the target's folder; close() flushes it to the
//   disk and renames it over the target; once the rename is done the save has succeeded
//   (the folder is flushed too where it can be opened);
// - until close() has succeeded, and after any failure, the target keeps its bytes and
//   the temporary file is gone;
// - a symbolic link keeps pointing where it points: the file at its end is replaced;
// - the replacement keeps the target's permissions and belongs to the user who saves; a
//   hard link to the old file keeps the old contents;
// - a new file gets the permissions that the umask leaves of 0666; the umask is never set;
// - a target the user may not write is refused, as when it was opened in place;
// - written in place instead, keeping the file, its owner and its links: a target that
//   is no regular file (a device), and a writable file that can't be replaced because its
//   folder is not writable, or is a shared folder (sticky bit) and the file belongs to
//   another user. Only then can a failed save damage the file.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct InOutError : std::runtime_error {
    explicit InOutError(int errorCode);
    // The run time's message for the code, and in plain words why ("permission denied").
    InOutError(int errorCode, std::string why);
    int code;
    std::string reason;
};

// The run time's code for a file that isn't there.
constexpr int FileNotFoundCode = 2;

// "File not found", "Invalid numeric input", ..., "I/O error %d".
std::string inOutErrorMessage(int code);

// Why the error happened in a few plain words: its reason, else its message in lower case.
std::string readFailureReason(const InOutError& error);

class TextFile {
public:
    static constexpr char EndOfFile = 26;

    // Opens a regular file for reading without ever waiting: a FIFO, a device or a socket is
    // refused at once (code 5, reason "not a regular file: a FIFO"). Throws InOutError.
    static TextFile openRead(const std::string& path);
    static TextFile openWrite(const std::string& path);   // creates or replaces at close(); throws InOutError
    // Standard input, copied first into a file of its own: at most `limit` + 1 bytes are taken,
    // so an endless stream ends too, and size() then says it was longer. Throws InOutError.
    static TextFile openStandardInput(std::uintmax_t limit);

    TextFile(TextFile&& other) noexcept;
    TextFile& operator=(TextFile&&) = delete;
    ~TextFile();

    // Skips every character of code 32 or less, then reads a token of up to 32
    // characters; 0 at the end of the file; a token that is no 32-bit integer throws 106.
    int32_t readInteger();
    // The same, with nothing at the end of the file instead of 0.
    std::optional<int32_t> readIntegerToken();
    // The next character, or code 26 at the end of the file (a code 26 in the file ends it).
    char readChar();
    // Reads up to and including the next line end: a CR, an LF, or a CR and the LF after it.
    void skipLine();

    // The line of the next character to read, from 1: CR LF, a lone LF and a lone CR each end a line.
    int32_t line() const { return line_; }
    // The size of a file opened for reading, in bytes.
    std::uintmax_t size() const;

    void writeInteger(int32_t value);
    void writeText(std::string_view text);
    void writeChar(char c);
    void writeLineEnd();   // CR LF

    // Throws InOutError when the data can't be written, or a replacement can't take the target's place.
    void close();

private:
    explicit TextFile(std::FILE* file, bool writing);
    static TextFile openInPlace(const std::filesystem::path& target);
    int peek();
    int next();
    int nextByte();   // next() without counting lines

    void closeReplacing(std::FILE* file);

    std::FILE* file_ = nullptr;
    bool writing_ = false;
    bool atEnd_ = false;
    int32_t line_ = 1;
    bool afterCr_ = false;    // the last character read was a CR: an LF now ends no new line
    std::string target_;      // what a replacement takes the place of
    std::string temporary_;   // the replacement, until it took its place
};
