#pragma once
// The window system's request to close a window, read from the window's native events. Qt
// drops that request for a window that a modal window blocks, before any Qt event or filter
// sees it; a window that must close all the same looks for it in its native events.
#include <QByteArray>

// True when the native event asks to close its window: WM_DELETE_WINDOW on X11 (the title
// bar's close, Alt+F4, "wmctrl -c"), WM_CLOSE on Windows. False for any other event and on
// other window systems.
bool isCloseRequest(const QByteArray& eventType, const void* message);
