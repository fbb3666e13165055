/*
 * Ends before the screen starts: cursor and terminal restored, the message on stderr, exit code 2.
 */
#include <cstdio>

#include "host/console.h"
#include "shell/build.h"
#include "shell/program_flow.h"

void EndAtStartUp(const std::string& message) {
    RestoreCursorShape();
    ConsoleStopTerminal();
    std::fprintf(stderr, "%s: %s\n", ProgramCommandName(), message.c_str());
    std::fflush(stderr);
    HostTerminate(2);
}
