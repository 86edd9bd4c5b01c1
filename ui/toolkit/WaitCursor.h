#pragma once
// While a computation runs, every window of the program shows the wait cursor.

// Puts the wait cursor over all windows until restoreCursor(); the busy guard calls the
// pair on its outermost level, so the cursor goes however the computation ends.
void showWaitCursor();
void restoreCursor();

// A message box that the user must answer in the middle of a computation shows the
// normal cursor while it is open.
class NormalCursorWhileOpen {
public:
    NormalCursorWhileOpen();
    ~NormalCursorWhileOpen();
    NormalCursorWhileOpen(const NormalCursorWhileOpen&) = delete;
    NormalCursorWhileOpen& operator=(const NormalCursorWhileOpen&) = delete;

private:
    bool pushed_ = false;
};
