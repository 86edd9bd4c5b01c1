#pragma once
// What the windows remember between runs: M and N, the table size, where the windows stand and
// how large they are, what the map's colour shows, the exact chains window's n and plot bound,
// the folder of the last file chosen in a file dialog and the last table file chosen. Kept with QSettings in an INI file under
// the user's configuration folder; a value that is missing, out of range or unreadable leaves
// the designed one.

// After createWindows, before the main window shows.
void restoreWindowState();

// While the windows still exist, at the end of the run.
void saveWindowState();
