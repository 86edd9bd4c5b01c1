// shortest M N [--limit K]: every shortest chain through M that ends in N, as the main window's
// list of them shows it: the count first, then one chain a line in ascending order.
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "calc/ChainListText.h"
#include "calc/ExactChains.h"
#include "calc/ShortestChains.h"
#include "cli/Arguments.h"
#include "cli/ChainFields.h"
#include "cli/Commands.h"
#include "cli/ExitCodes.h"
#include "cli/StandardOutput.h"
#include "tables/ChainTables.h"

namespace {

struct ShortestOptions {
    int32_t m = 0;
    int32_t n = 0;
    int32_t limit = static_cast<int32_t>(ChainListLimit);
    std::string format = "text";
};

// {"m", "n", "LL", "count", "chains"}: the count is whole, the chains as many as listed.
std::string shortestJson(const ShortestOptions& options, int32_t length, std::uint64_t count,
                         const std::vector<ExactChain>& chains)
{
    nlohmann::ordered_json document{{"m", options.m}, {"n", options.n}, {"LL", length}, {"count", count}};
    nlohmann::ordered_json& list = document["chains"] = nlohmann::ordered_json::array();
    for (const ExactChain& chain : chains)
        list.push_back(chainArray(chain.elements.data(), chain.length));
    return document.dump() + "\n";
}

int runShortest(const ShortestOptions& options)
{
    requireBelow(options.m, options.n);
    const int32_t length = calcExactLL(options.m, options.n).length;
    const std::uint64_t count = countShortestChains(options.m, options.n, length);
    const auto chains = options.limit > 0
                          ? listShortestChains(options.m, options.n, static_cast<std::size_t>(options.limit))
                          : std::vector<ExactChain>{};
    const std::string output = options.format == "json"
                                 ? shortestJson(options, length, count, chains)
                                 : chainListText(options.m, options.n, count, chains) + "\n";
    return writeStandardOutput(output) ? ExitSuccess : ExitFailed;
}

} // namespace

void addShortestCommand(CLI::App& program, int& exitCode)
{
    auto options = std::make_shared<ShortestOptions>();
    CLI::App* command = program.add_subcommand(
        "shortest", "Count and list every shortest chain through M that ends in N (exhaustive search, no tables)");
    addPairArguments(*command, options->m, options->n, "The number the chains pass through", "The number the chains end in");
    command->add_option("--limit", options->limit, "List at most K chains (0: only the count); the count is always whole")
        ->transform(decimalIn(0, static_cast<int32_t>(ChainListLimit)))
        ->capture_default_str();
    command->add_option("--format", options->format, "text or json")
        ->check(CLI::IsMember({"text", "json"}))
        ->capture_default_str();
    command->callback([options, &exitCode] { exitCode = runShortest(*options); });
}
