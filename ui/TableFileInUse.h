#pragma once
// The table file the tables were last read from or written to, as the status lines name it.
#include <QString>

#include <string>

// "addition.dat" for the one in the working folder, a bare name for another file there, else
// the full path.
std::string tableFileInUse();

// After a reading or a save of `path`; an empty path means "addition.dat" in the working folder.
void setTableFileInUse(const QString& path);

// The absolute path of the table file in the working folder, for messages that must say where.
QString workingTableFile();
