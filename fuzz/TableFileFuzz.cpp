// Any file may stand in "addition.dat": reading it, listing it and querying chains
// on what was read must never leave the tables or hang.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "calc/ChainQuery.h"
#include "tables/ChainTables.h"
#include "tables/TableFile.h"
#include "trace/TraceLog.h"
#include "trace/UiHooks.h"

namespace {

// The file that the fuzzer's input is written to, one per process.
const std::string& scratchFile()
{
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("addchain-fuzz-" + std::to_string(getpid()) + ".dat")).string();
    return path;
}

// The main window's query; it checks the chain before anything is shown.
void query(int32_t m, int32_t n)
{
    chainQuery(m, n);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    clearAllTables();
    DebugFlags = "ABCDEFGHIJKLMNOQXZabcdefghijklmnoqxz?";
    if (std::FILE* out = std::fopen(scratchFile().c_str(), "wb")) {
        std::fwrite(data, 1, size, out);
        std::fclose(out);
    }
    try {
        TextFile file = TextFile::openRead(scratchFile());
        readTableFile(file, [] {}, [](std::string_view) {});
    } catch (const InOutError&) {
        // the handler would end here; the tables keep what was read
    }
    listTables(true, [](std::string_view) {});
    const int32_t tableEnd = std::min(TableSize, TableLimit);
    for (int32_t n = 2; n <= tableEnd; ++n) {
        query(1, n);
        query(n / 2, n);
        query(n - 3, n);
    }
    // Pairs chosen by the input's last bytes reach every corner of the tables.
    for (size_t i = 0; i + 1 < size && i < 16; i += 2)
        query(data[size - 1 - i], data[size - 2 - i]);
    return 0;
}
