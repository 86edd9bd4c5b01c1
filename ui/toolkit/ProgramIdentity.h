#pragma once
// The program's name and icon, as message boxes, windows and the desktop show them.
#include <QIcon>
#include <QString>

inline constexpr const char* ProgramName = "Addition Chains";

// The scalable icon built into the program; the same picture is installed for the desktop's menu.
QIcon programIcon();
