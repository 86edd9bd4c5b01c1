// length N [--through M1,M2,...] [--star] [--count]: L(N), or the length of a shortest chain
// through the numbers given, with a shortest chain; on request l*(N) with a shortest star
// chain and the number of shortest chains. Exhaustive search, no tables.
#include <memory>
#include <string>

#include "calc/LongChains.h"
#include "cli/Commands.h"
#include "cli/ExitCodes.h"
#include "cli/LongArguments.h"
#include "cli/SignalStop.h"
#include "cli/StandardOutput.h"
#include "cli/StderrHooks.h"

namespace {

struct LengthOptions {
    ChainNumber n = 0;
    std::string through;
    bool star = false;
    bool count = false;
};

std::string listText(const std::vector<ChainNumber>& numbers, const char* open, const char* close)
{
    std::string text = open;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        text += (i > 0 ? "," : "") + std::to_string(numbers[i]);
    return text + close;
}

int stoppedBySignal()
{
    printError("Stopped by a signal before the search was complete.");
    return ExitFailed;
}

int runLength(const LengthOptions& options)
{
    std::vector<ChainNumber> through;
    if (!options.through.empty())
        through = numberList(options.through, "--through");
    if (options.star && !through.empty())
        throw CLI::ValidationError("--star", "star chains are found for N alone, not with --through");
    if (options.count && through.size() > 1)
        throw CLI::ValidationError("--count", "the chains are counted through one number at most");
    const std::string refusal = longChainRefusal(options.n, through);
    if (!refusal.empty())
        throw CLI::ValidationError("--through", refusal);

    const SignalStop signals;
    bool proven = true;
    const std::optional<LongChain> chain = through.empty()
                                               ? shortestChain(options.n, signals.token())
                                               : shortestChainThrough(options.n, through, signals.token(), nullptr, &proven);
    if (!chain)
        return stoppedBySignal();
    std::string text = "n: " + std::to_string(options.n) + "\n";
    if (!through.empty())
        text += "through: " + listText(through, "", "") + "\n";
    text += "length: " + std::to_string(chain->length()) + "\n";
    if (!proven)
        text += "proven shortest: no (the best chain found; the search goes to 64 steps at most)\n";
    text += "chain: " + listText(chain->elements, "(", ")") + "\n";
    if (options.star) {
        const std::optional<LongChain> star = shortestStarChain(options.n, signals.token());
        if (!star)
            return stoppedBySignal();
        text += "star length: " + std::to_string(star->length()) + "\n";
        text += "star chain: " + listText(star->elements, "(", ")") + "\n";
    }
    if (options.count) {
        const ChainNumber m = through.empty() ? 1 : through.front();
        const std::optional<std::uint64_t> count = countShortestChainsThrough(m, options.n, signals.token());
        if (!count)
            return stoppedBySignal();
        text += "count: " + std::to_string(*count) + "\n";
    }
    return writeStandardOutput(text) ? ExitSuccess : ExitFailed;
}

} // namespace

void addLengthCommand(CLI::App& program, int& exitCode)
{
    auto options = std::make_shared<LengthOptions>();
    CLI::App* command = program.add_subcommand(
        "length", "L(N) with a shortest chain for any N up to 4294967295, or the shortest chain through given "
                  "numbers (exhaustive search, no tables)");
    command->add_option("N", options->n, "The number the chain ends in")
        ->required()
        ->transform(decimalNumberIn(1, LongChainLimit));
    command->add_option("--through", options->through,
                        "Numbers the chain must contain, comma-separated (M1,M2,...), each from 1 to N");
    command->add_flag("--star", options->star, "Also the shortest star chain (each step adds the element before it)");
    command->add_flag("--count", options->count,
                      "Also the number of shortest chains (through the one --through number, if given)");
    command->callback([options, &exitCode] { exitCode = runLength(*options); });
}
