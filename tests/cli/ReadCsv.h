#pragma once
// Reads back what the program writes as CSV.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

// A plain RFC 4180 reader: quoted fields with doubled quotes, rows ended by CR LF.
inline std::vector<std::vector<std::string>> readCsv(const std::string& text)
{
    std::vector<std::vector<std::string>> rows(1);
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                field += text[++i];
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().push_back(field);
            field.clear();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            rows.back().push_back(field);
            field.clear();
            rows.emplace_back();
            ++i;
        } else {
            field += c;
        }
    }
    if (rows.back().empty())
        rows.pop_back();
    return rows;
}

// "1 2 4" as {1, 2, 4}.
inline std::vector<int32_t> numbers(const std::string& blankSeparated)
{
    std::vector<int32_t> list;
    std::istringstream text(blankSeparated);
    for (int32_t x; text >> x;)
        list.push_back(x);
    return list;
}
