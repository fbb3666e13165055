// Stand-in until the program's screens exist: it starts the terminal and puts everything
// back, so the start and the end of the full-screen program can already be tried.
#include "shell/program.h"

#include <cstdio>
#include <string>

#include "host/console.h"
#include "host/dos.h"
#include "shell/build.h"

int RunProgram(int argc, char** argv) {
    (void)argc;
    (void)argv;
    std::string message;
    if (!DosInit(message)) {
        std::fprintf(stderr, "kelvarin: %s\n", message.c_str());
        return 2;
    }
    if (!ConsoleStartTerminal(MonoBuild)) {
        std::fputs("kelvarin: the full-screen program needs a terminal; "
                   "use --report PATH1 PATH2 in scripts\n",
                   stderr);
        return 2;
    }
    ConsolePresent();
    ConsoleStopTerminal();
    std::puts("The full-screen program is not built yet; see --help.");
    return 0;
}
