#include "tables/CsvWriter.h"

#include <charconv>

void CsvWriter::separate()
{
    if (rowStarted_)
        out_ += ',';
    rowStarted_ = true;
}

CsvWriter& CsvWriter::field(std::string_view text)
{
    separate();
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out_ += text;
        return *this;
    }
    out_ += '"';
    for (const char c : text) {
        if (c == '"')
            out_ += '"';
        out_ += c;
    }
    out_ += '"';
    return *this;
}

CsvWriter& CsvWriter::field(int64_t number)
{
    separate();
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, number);
    out_.append(digits, result.ptr);
    return *this;
}

void CsvWriter::endRow()
{
    out_ += "\r\n";
    rowStarted_ = false;
}
