#include <cstdio>

#include "host/console.h"
#include "shell/build.h"
#include "shell/program_flow.h"

namespace {

[[noreturn]] void PrintAndEnd(const Text& message) {
    ConsoleStopTerminal();
    std::fprintf(stderr, "%s: %s\n", ProgramCommandName(), TextToString(message).c_str());
    std::fflush(stderr);
    HostTerminate(2);
}

}  // namespace


void EndAtStartUp(const Text& message) {
    RestoreCursorShape();
    PrintAndEnd(message);
}

void EndOnNormalScreen(const Text& message) {
    // Leaving anyway: a start directory that cannot be made current again is not worth
    // a second message.
    RestoreMachineState();
    PrintAndEnd(message);
}
