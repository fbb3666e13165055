#include <cstdio>

#include "host/console.h"
#include "screen/direct_output.h"
#include "screen/sounds.h"
#include "shell/build.h"
#include "shell/program_flow.h"

namespace {

constexpr const char* Farewell = "Thank you for using --> KELVARIN!";

// The shut-down steps: the machine as found at start, the closing effect, the farewell
// at column 26 of row 13, the cursor home, exit code 0. The menu's Q writes the farewell
// as console text, Esc in the path editor by direct output.
[[noreturn]] void CloseWithFarewell(bool directOutput) {
    const int code = RestoreMachineState();
    if (code != 0) RunTimeStop(code, directOutput ? "EditPathLine" : "QuitProgram");
    const uint8_t attribute = Pick(0x0F, 0x07);
    CurrentAttribute = attribute;
    ClosingEffect(attribute);
    if (directOutput) {
        WriteAt(MakeText(Farewell), 26, 13, attribute);
    } else {
        MoveCursor(26, 13);
        WriteLine(MakeText(Farewell));
    }
    MoveCursor(1, 1);
    // The page leaves with the terminal's alternate screen; the farewell stays behind on
    // the normal one.
    ConsoleStopTerminal();
    std::printf("%s\n", Farewell);
    HostTerminate(0);
}

}  // namespace

void QuitProgram() { CloseWithFarewell(false); }

void QuitFromPathEditor() { CloseWithFarewell(true); }
