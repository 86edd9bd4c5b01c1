// addition-chains-cli: the tables, chains and exact values of the windowed program, for scripts.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <string>

#include "cli/Commands.h"
#include "cli/ExitCodes.h"
#include "cli/StderrHooks.h"

namespace {

// One line that names the problem and where to read more.
std::string usageMessage(const CLI::App& program, const CLI::Error& error)
{
    std::string what = error.what();
    std::replace(what.begin(), what.end(), '\n', ' ');
    std::string command = program.get_name();
    for (const CLI::App* sub : program.get_subcommands())
        command += " " + sub->get_name();
    return program.get_name() + ": " + what + " (see " + command + " --help)";
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App program("Tables of shortest addition chains, chains through M that end in N, and exact values, "
                     "as the windowed program computes them.",
                     "addition-chains-cli");
    program.set_version_flag("--version", std::string("addition-chains-cli ") + ADDCHAIN_VERSION);
    program.require_subcommand(0, 1);   // none is reported below, so that a misspelt one is named
    program.footer("Exit status: 0 done, 1 the work failed (a refused file, a table too small), 2 a bad command "
                   "line, 3 exact found a bound on the wrong side of the true value.\n");

    int exitCode = ExitSuccess;
    installStderrHooks();
    addTableCommand(program, exitCode);
    addListCommand(program, exitCode);
    addChainCommand(program, exitCode);
    addExactCommand(program, exitCode);
    addShortestCommand(program, exitCode);
    addLengthCommand(program, exitCode);
    addLengthsCommand(program, exitCode);

    try {
        program.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return program.exit(help);
    } catch (const CLI::CallForAllHelp& help) {
        return program.exit(help);
    } catch (const CLI::CallForVersion& version) {
        return program.exit(version);
    } catch (const CLI::Error& error) {
        printError(usageMessage(program, error));
        return ExitUsage;
    }
    if (program.get_subcommands().empty()) {
        printError(usageMessage(program, CLI::RequiredError("a subcommand: table, list, chain, exact or shortest")));
        return ExitUsage;
    }
    return exitCode;
}
