/*
 * Sets up the DOS layer, checks every path argument, starts the terminal and then calls
 * RunFullScreen, which never returns. Each earlier failure is printed on stderr and returns 2.
 */
#include "shell/program.h"

#include <cstdio>
#include <string>

#include "host/console.h"
#include "host/dos.h"
#include "shell/build.h"
#include "shell/command_line.h"
#include "shell/program_flow.h"

int RunProgram(int count, char* const* paths) {
    std::string message;
    if (!DosInit(message)) {
        std::fprintf(stderr, "%s: %s\n", ProgramCommandName(), message.c_str());
        return 2;
    }
    // An argument that cannot be used at all is told before the screen starts.
    for (int side = 0; side < count; ++side) {
        Text path{};
        std::string failure;
        // The converted path is thrown away; here it only matters whether each argument converts.
        if (!ArgumentPath(paths[side], path, failure)) {
            std::fprintf(stderr, "%s: Drive %d: %s: %s\n", ProgramCommandName(), side + 1, paths[side],
                         failure.c_str());
            return 2;
        }
    }
    std::string failure;
    if (!ConsoleStartTerminal(MonoBuild, failure)) {
        // A terminal that cannot start still leaves --report usable, so the message points to it.
        std::fprintf(stderr, "%s: %s; use --report PATH1 PATH2 for the comparison as text\n", ProgramCommandName(),
                     failure.c_str());
        return 2;
    }
    RunFullScreen(count, paths);
}
