#include "compare/read_and_compare.h"
#include "host/console.h"
#include "paths/enter_paths.h"
#include "screen/screen_display.h"
#include "shell/build.h"
#include "shell/program_flow.h"
#include "shell/run_state.h"

namespace {

constexpr uint8_t TitleBackground = Pick(0x04, 0x07);
constexpr uint8_t VersionAttribute = Pick(0x4C, 0x0F);
constexpr uint8_t ProgressFrameAttribute = Pick(0x74, 0x07);
constexpr uint8_t ProgressTextAttribute = Pick(0x7F, 0x07);

}  // namespace

void ShowTitleScreen() {
    CurrentAttribute = TitleBackground;
    ClearViewport();
    ShowScreen(BuiltInLibrary, "KELV-1");
    CurrentAttribute = VersionAttribute;
    MoveCursor(32, 4);
    WriteAtCursor(MakeText(ProgramVersion));
    MoveCursor(48, 4);
    WriteAtCursor(MakeText(BuildDate));
}

void ShowReadingAndComparing() {
    MoveCursor(43, 14);
    CurrentAttribute = ProgressFrameAttribute;
    WriteAtCursor(MakeText("\xB4 "));
    CurrentAttribute = ProgressTextAttribute;
    WriteAtCursor(MakeText("Reading and Comparing"));
    CurrentAttribute = ProgressFrameAttribute;
    WriteAtCursor(MakeText(" \xC3"));
}

void EnterPathsAndCompare() {
    for (;;) {
        ShowTitleScreen();
        EnterPaths();
        ShowReadingAndComparing();
        // Reading a large directory takes a while: the note must be seen meanwhile.
        ConsolePresent();
        runState.menuColumn = 3;
        runState.menuRow = 14;
        runState.menuLabel = MakeText("SHOW  FILES");
        runState.menuAction = 1;
        const int failedSide = ReadAndCompare();
        if (runState.scanFailed == 0) return;
        // A directory that cannot be read, or holds more files than a side can, is never
        // compared in part: the box names it, and both path lines are offered again.
        ShowPathFailure(failedSide == 2 ? runState.path2 : runState.path1, runState.scanFailure);
        runState.pathGiven1 = false;
        runState.pathGiven2 = false;
    }
}
