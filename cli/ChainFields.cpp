#include "cli/ChainFields.h"

#include <charconv>

std::string blankSeparated(const int32_t* chain, int32_t length)
{
    std::string text;
    char digits[16];
    for (int32_t i = 0; i <= length; ++i) {
        if (i > 0)
            text += ' ';
        const auto result = std::to_chars(digits, digits + sizeof digits, chain[i]);
        text.append(digits, result.ptr);
    }
    return text;
}

nlohmann::ordered_json chainArray(const int32_t* chain, int32_t length)
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (int32_t i = 0; i <= length; ++i)
        list.push_back(chain[i]);
    return list;
}
