#include "cli/ChainAnswer.h"

#include <nlohmann/json.hpp>

#include "cli/ChainFields.h"

std::string chainAnswerJson(const ChainAnswer& answer)
{
    nlohmann::ordered_json document{{"m", answer.m}, {"n", answer.n}, {"length", answer.length},
                                    {"chain", chainArray(answer.chain.data(), answer.length)}};
    if (answer.shortest.length >= 0) {
        document["LL"] = answer.shortest.length;
        document["count"] = answer.count;
        document["shortest"] = chainArray(answer.shortest.elements.data(), answer.shortest.length);
    }
    document["verdict"] = answer.verdict;
    return document.dump() + "\n";
}
