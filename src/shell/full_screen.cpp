/*
 * Start-up, the title step, then menu steps until menuColumn is 0, then quitting.
 */
#include "browse/category_menu.h"
#include "shell/program_flow.h"
#include "shell/run_state.h"

void RunFullScreen(int count, char* const* arguments) {
    StartUp(count, arguments);
    EnterPathsAndCompare();
    do {
        RunMenuStep();
        // The paths are entered and compared again before the next menu step.
        if (runState.changingPaths == 1) EnterPathsAndCompare();
    } while (runState.menuColumn != 0);
    QuitProgram();
}
