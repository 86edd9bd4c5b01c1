#include "cli/TableInput.h"

#include "calc/TableBuilder.h"
#include "cli/Arguments.h"
#include "cli/StderrHooks.h"
#include "tables/ChainTables.h"
#include "trace/UiHooks.h"

void addTableInputOptions(CLI::App& command, TableInput& input)
{
    CLI::Option* size = command.add_option("--size", input.size, "Build the tables for 1..SIZE afresh")
                            ->transform(decimalIn(1, TableLimit));
    CLI::Option* file = command.add_option("--file", input.file, "Read the tables from FILE");
    size->excludes(file);
    file->excludes(size);
}

bool readTables(const std::string& path, const LineSink& listing)
{
    const auto showMessage = Hooks.showMessage;
    // A structure message says which file it is about.
    Hooks.showMessage = [&](const std::string& text) { showMessage(path + ": " + text); };
    bool read = false;
    try {
        TextFile file = TextFile::openRead(path);
        read = readTableFile(file, {}, listing ? listing : LineSink([](std::string_view) {}));
    } catch (const InOutError& error) {
        printError(path + ": " + error.what());
    }
    Hooks.showMessage = showMessage;
    return read;
}

bool loadTables(const TableInput& input, const LineSink& listing)
{
    if (!input.size)
        return readTables(input.file.value_or(TableFileName), listing);
    TableSize = *input.size;
    calcTable();
    return true;
}
