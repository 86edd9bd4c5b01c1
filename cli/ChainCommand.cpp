// chain M N: the main window's chain query, its verdict, and with --trace the debug window's lines.
#include <memory>
#include <optional>
#include <string>

#include "calc/ChainCheck.h"
#include "calc/ChainQuery.h"
#include "calc/ChainVerdict.h"
#include "calc/ExactChains.h"
#include "calc/ShortestChains.h"
#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "cli/ExitCodes.h"
#include "cli/StandardOutput.h"
#include "cli/StderrHooks.h"
#include "cli/TableInput.h"
#include "tables/ChainTables.h"

namespace {

struct ChainOptions {
    int32_t m = 0;
    int32_t n = 0;
    TableInput tables;
    std::optional<std::string> trace;
    int32_t lowest = 4;
};

int runChain(const ChainOptions& options)
{
    requireBelow(options.m, options.n);
    if (!loadTables(options.tables))
        return ExitFailed;
    // Only the query is traced, not the build or the reading before it.
    if (options.trace)
        traceToStderr(debugFlagsFor(*options.trace), options.lowest);

    const QueryResult result = chainQuery(options.m, options.n);
    switch (result.outcome) {
    case QueryOutcome::TableTooSmall:
        printError("The table must be made larger!");
        return ExitFailed;
    case QueryOutcome::NotBelow:
        return ExitUsage;   // refused above
    case QueryOutcome::ZeroBound:
        if (!options.trace)   // a trace has shown it already
            printError("cannot start Calculation since zero");
        return ExitFailed;
    case QueryOutcome::NoValidChain:
        printError("No valid addition chain was found for M = " + std::to_string(options.m)
                   + ", N = " + std::to_string(options.n) + ".");
        return ExitFailed;
    case QueryOutcome::Chain:
        break;
    }
    std::string text = chainText(result.length) + "\n" + std::to_string(result.length) + "\n";
    const ExactChain shortest = calcExactLL(options.m, options.n);
    const std::string verdict = verdictText(options.m, options.n, result.length, shortest,
                                            countShortestChains(options.m, options.n, shortest.length));
    if (!verdict.empty())
        text += verdict + "\n";
    return writeStandardOutput(text) ? ExitSuccess : ExitFailed;
}

} // namespace

void addChainCommand(CLI::App& program, int& exitCode)
{
    auto options = std::make_shared<ChainOptions>();
    CLI::App* command = program.add_subcommand(
        "chain", "Rebuild a chain through M that ends in N from the tables, with its length and whether it is shortest");
    addPairArguments(*command, options->m, options->n, "The number the chain passes through", "The number the chain ends in");
    addTableInputOptions(*command, options->tables);
    command->add_option("--trace", options->trace,
                        "Write the query's trace to standard error, for these check-box letters of the debug "
                        "window (each enables both cases; '?' lines always show)")
        ->check(traceLetters());
    command->add_option("--lowest", options->lowest, "Lowest Chains: no trace entry for numbers below K")
        ->transform(decimalIn(2, 250))
        ->capture_default_str();
    command->footer("Without --size or --file the tables are read from addition.dat in the working folder.\n");
    command->callback([options, &exitCode] { exitCode = runChain(*options); });
}
