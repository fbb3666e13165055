#include <cstdio>

#include "host/console.h"
#include "host/dos.h"
#include "screen/direct_output.h"
#include "shell/build.h"
#include "shell/program_flow.h"
#include "shell/run_state.h"
#include "shell/verify_flag.h"

namespace {

[[noreturn]] void PrintAndEnd(const Text& message) {
    ConsoleStopTerminal();
    std::fprintf(stderr, "%s: %s\n", ProgramCommandName(), TextToString(message).c_str());
    std::fflush(stderr);
    HostTerminate(2);
}

void RestoreCursorShape() {
    CursorShape = {runState.normalCursorStart, runState.normalCursorEnd};
    ApplyCursorShape();
}

}  // namespace


void EndAtStartUp(const Text& message) {
    RestoreCursorShape();
    PrintAndEnd(message);
}

void EndOnNormalScreen(const Text& message) {
    RestoreCursorShape();
    SetVerifyFlag(runState.savedVerify);
    // Leaving anyway: a start directory that cannot be made current again is not worth
    // a second message.
    DosChangeDirectory(runState.startDirectory);
    PrintAndEnd(message);
}
