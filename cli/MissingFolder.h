#pragma once
// "File not found" alone doesn't say whether the file or its folder is missing.
#include <string>

// " (there is no folder /a/b)" when the folder that should hold `path` does not exist; empty otherwise.
std::string missingFolderNote(const std::string& path);
