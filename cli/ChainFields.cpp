#include "cli/ChainFields.h"

nlohmann::ordered_json chainArray(const int32_t* chain, int32_t length)
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (int32_t i = 0; i <= length; ++i)
        list.push_back(chain[i]);
    return list;
}
