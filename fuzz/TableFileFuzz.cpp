// Any file may stand in "addition.dat": reading it, listing it and querying chains
// on what was read must never leave the tables or hang.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "calc/ChainQuery.h"
#include "tables/ChainTables.h"
#include "tables/TableFile.h"
#include "trace/TraceLog.h"
#include "trace/UiHooks.h"

namespace {

// The fuzzer's input lives in an anonymous in-memory file, so a run leaves nothing behind,
// not even when it stops on a crash; the reader opens it by its /proc path like any file.
struct ScratchFile {
    int fd = memfd_create("addchain-fuzz", 0);
    std::string path = "/proc/self/fd/" + std::to_string(fd);

    ScratchFile()
    {
        if (fd < 0)
            std::abort();
    }
};

const ScratchFile& scratchFile()
{
    static const ScratchFile file;
    return file;
}

void writeScratch(const uint8_t* data, size_t size)
{
    const int fd = scratchFile().fd;
    if (ftruncate(fd, 0) != 0 || (size > 0 && pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)))
        std::abort();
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
    writeScratch(data, size);
    try {
        TextFile file = TextFile::openRead(scratchFile().path);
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
