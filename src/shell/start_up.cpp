#include <string>

#include "host/console.h"
#include "paths/pick_directory.h"
#include "screen/direct_output.h"
#include "screen/screen_display.h"
#include "screen/sounds.h"
#include "shell/build.h"
#include "shell/command_line.h"
#include "shell/program_flow.h"
#include "shell/run_state.h"
#include "shell/start_directory.h"
#include "shell/verify_flag.h"

void StartUp(int count, char* const* arguments) {
    RunState& s = runState;
    InitScreenDisplay();
    ClearSaveSlots();
    ForgetDirectoryTrees();

    // The shape found at start is the normal one; the line editor's insert shape is four
    // scan lines taller.
    HideCursor();
    s.normalCursorStart = CursorShape.start;
    s.normalCursorEnd = CursorShape.end;
    s.insertCursorStart = static_cast<uint8_t>(CursorShape.start - 4);

    s.pathGiven1 = false;
    s.pathGiven2 = false;
    s.path1 = Text{};
    s.path2 = Text{};
    s.menuLabel = MakeText("SHOW  FILES");
    // Read before the arguments: a relative path is taken from the start directory.
    if (!ReadStartDirectory()) {
        EndAtStartUp("the current directory is too long to be put back at the end");
    }
    if (count >= 1) {
        std::string failure;
        if (!ApplyCommandLine(count, arguments, s.pathGiven1, s.pathGiven2, failure)) {
            EndAtStartUp(failure);
        }
    }
    CurrentAttribute = Pick(0x0F, 0x07);
    ClearViewport();
    s.savedVerify = GetVerifyFlag();
    s.changingPaths = 0;
    ShowBanner();
}
