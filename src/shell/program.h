// The full-screen program, as started from main for every command line that is not one of
// the options (--help, --version, --report). It sets up the DOS layer itself.
#pragma once

// count paths (0, 1 or 2) from the command line.
int RunProgram(int count, char* const* paths);
