// The full-screen program, as started from main for every command line that is not one of
// the options (--help, --version, --report). It sets up the DOS layer itself.
#pragma once

int RunProgram(int argc, char** argv);
