#pragma once
// Tool tips that say what every control of the three windows does.

// Sets them on the main, table and debug windows; they must exist.
void explainControls();
