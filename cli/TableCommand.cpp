// table SIZE [-o FILE]: builds the tables and writes them as the table window's Save does.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "calc/TableBuilder.h"
#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "cli/ExitCodes.h"
#include "cli/StandardOutput.h"
#include "cli/StderrHooks.h"
#include "tables/ChainTables.h"
#include "tables/TableFile.h"

namespace {

struct TableOptions {
    int32_t size = 0;
    std::string output = TableFileName;
};

// The bytes the table file writer produces, by way of a file in a private temporary folder,
// so that standard output gets exactly what Save would write.
bool writeTablesToStandardOutput()
{
    std::string folder = (std::filesystem::temp_directory_path() / "addition-chains-cli.XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        printError("standard output: no temporary folder for the table");
        return false;
    }
    const std::filesystem::path path = std::filesystem::path(folder) / TableFileName;
    bool written = false;
    try {
        writeTableFile(path.string());
        std::ifstream file(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        written = writeStandardOutput(bytes);
    } catch (const InOutError& error) {
        printError("standard output: " + std::string(error.what()));
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return written;
}

int runTable(const TableOptions& options)
{
    TableSize = options.size;
    calcTable();
    if (options.output == "-")
        return writeTablesToStandardOutput() ? ExitSuccess : ExitFailed;
    try {
        writeTableFile(options.output);
    } catch (const InOutError& error) {
        printError(options.output + ": " + error.what());
        return ExitFailed;
    }
    return ExitSuccess;
}

} // namespace

void addTableCommand(CLI::App& program, int& exitCode)
{
    auto options = std::make_shared<TableOptions>();
    CLI::App* command = program.add_subcommand(
        "table", "Build the tables for 1..SIZE and write them in the format of addition.dat");
    command->add_option("SIZE", options->size, "Table size")->required()->transform(decimalIn(1, TableLimit));
    command->add_option("-o,--output", options->output,
                        "The file to write, replaced only once it is complete; - for standard output")
        ->capture_default_str();
    command->callback([options, &exitCode] { exitCode = runTable(*options); });
}
