#pragma once
// Program start: the windows, the hooks of the computation core, the event loop.

// Creates the main, table and debug windows in this order, then the map window, all hidden,
// and connects the core's trace, threshold, event pump and message hooks to them.
void createWindows();

// Shows the main window and makes it the active one.
void showMainWindow();

// Disconnects the hooks and destroys the windows.
void destroyWindows();

// The whole program: application object, windows, event loop.
int runProgram(int argc, char** argv);
