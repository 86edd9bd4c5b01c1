#pragma once
// Rows of comma-separated fields by RFC 4180: CR LF after each row, and a field quoted
// (its quotes doubled) only when it holds a comma, a quote or a line end.
#include <cstdint>
#include <string>
#include <string_view>

class CsvWriter {
public:
    explicit CsvWriter(std::string& out) : out_(out) {}

    CsvWriter& field(std::string_view text);
    CsvWriter& field(int64_t number);
    void endRow();

private:
    void separate();

    std::string& out_;
    bool rowStarted_ = false;
};
