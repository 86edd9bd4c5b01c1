// shortest M N [--limit K]: every shortest chain through M that ends in N, as the main window's
// list of them shows it: the count first, then one chain a line in ascending order.
#include <memory>
#include <string>

#include "calc/ChainListText.h"
#include "calc/ShortestChains.h"
#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "cli/ExitCodes.h"
#include "cli/StandardOutput.h"
#include "tables/ChainTables.h"

namespace {

struct ShortestOptions {
    int32_t m = 0;
    int32_t n = 0;
    int32_t limit = static_cast<int32_t>(ChainListLimit);
};

int runShortest(const ShortestOptions& options)
{
    requireBelow(options.m, options.n);
    const std::uint64_t count = countShortestChains(options.m, options.n);
    const auto chains = listShortestChains(options.m, options.n, static_cast<std::size_t>(options.limit));
    return writeStandardOutput(chainListText(options.m, options.n, count, chains)) ? ExitSuccess : ExitFailed;
}

} // namespace

void addShortestCommand(CLI::App& program, int& exitCode)
{
    auto options = std::make_shared<ShortestOptions>();
    CLI::App* command = program.add_subcommand(
        "shortest", "Count and list every shortest chain through M that ends in N (exhaustive search, no tables)");
    addPairArguments(*command, options->m, options->n, "The number the chains pass through", "The number the chains end in");
    command->add_option("--limit", options->limit, "List at most K chains; the count is always whole")
        ->transform(decimalIn(0, static_cast<int32_t>(ChainListLimit)))
        ->capture_default_str();
    command->callback([options, &exitCode] { exitCode = runShortest(*options); });
}
