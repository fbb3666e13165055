/*
 * Puts back the cursor shape, DOS verify flag and start directory saved in runState, returning the
 * directory change's DOS code to the caller.
 */
#include "host/console.h"
#include "host/dos.h"
#include "screen/direct_output.h"
#include "shell/program_flow.h"
#include "shell/run_state.h"
#include "shell/verify_flag.h"

void RestoreCursorShape() {
    CursorShape = {runState.normalCursorStart, runState.normalCursorEnd};
    ApplyCursorShape();
}

int RestoreMachineState() {
    RestoreCursorShape();
    SetVerifyFlag(runState.savedVerify);
    // The directory comes last so its code is the result; a failure there does not stop the cursor
    // and verify flag from being restored.
    return DosChangeDirectory(runState.startDirectory);
}
