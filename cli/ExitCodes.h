#pragma once
// What the command-line program's exit status tells a script.
enum ExitCode : int {
    ExitSuccess = 0,
    ExitFailed = 1,          // the work failed: a refused file, a table too small, no chain
    ExitUsage = 2,           // a bad command line
    ExitBoundsRefuted = 3,   // exact: a bound lies on the wrong side of the true value
};

// The last line of the program's help and of every subcommand's.
inline constexpr const char* ExitStatusHelp =
    "Exit status: 0 done, 1 the work failed (a refused file, a table too small, a bad line of --pairs), "
    "2 a bad command line, 3 exact found a bound on the wrong side of the true value.";
