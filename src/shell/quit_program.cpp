#include <cstdio>

#include "host/console.h"
#include "screen/sounds.h"
#include "shell/build.h"
#include "shell/program_flow.h"

namespace {

constexpr const char* Farewell = "Thank you for using --> KELVARIN!";

}  // namespace

void QuitProgram() {
    const int code = RestoreMachineState();
    if (code != 0) RunTimeStop(code, "QuitProgram");
    const uint8_t attribute = Pick(0x0F, 0x07);
    CurrentAttribute = attribute;
    ClosingEffect(attribute);
    MoveCursor(26, 13);
    WriteLine(MakeText(Farewell));
    MoveCursor(1, 1);
    // The page leaves with the terminal's alternate screen; the farewell stays behind on
    // the normal one.
    ConsoleStopTerminal();
    std::printf("%s\n", Farewell);
    HostTerminate(0);
}
