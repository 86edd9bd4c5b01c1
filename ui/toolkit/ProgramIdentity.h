#pragma once
// The program's name and icon, as message boxes, windows and the desktop show them.
#include <QIcon>
#include <QString>

inline constexpr const char* ProgramName = "Addition Chains";

// Where the program keeps what it remembers between runs: <config>/addition-chains/addition-chains.ini.
inline constexpr const char* SettingsOrganisation = "addition-chains";
inline constexpr const char* SettingsApplication = "addition-chains";

// The scalable icon built into the program; the same picture is installed for the desktop's menu.
QIcon programIcon();
