#include "cli/MissingFolder.h"

#include <filesystem>
#include <system_error>

std::string missingFolderNote(const std::string& path)
{
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty())
        return {};
    std::error_code error;
    if (std::filesystem::is_directory(folder, error))
        return {};
    // Name the first folder on the way that is missing, which is the one to make.
    while (folder.has_parent_path() && folder.parent_path() != folder
           && !std::filesystem::exists(folder.parent_path(), error))
        folder = folder.parent_path();
    if (std::filesystem::exists(folder, error))
        return " (" + folder.string() + " is not a folder)";
    return " (there is no folder " + folder.string() + ")";
}
