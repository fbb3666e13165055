#include "paths/enter_paths.h"

#include "compare/show_summary.h"
#include "paths/normalise_paths.h"
#include "screen/direct_output.h"
#include "shell/build.h"
#include "shell/program_flow.h"
#include "shell/run_state.h"

namespace {

constexpr uint8_t PathTextAttribute = Pick(0x7F, 0x07);
constexpr uint8_t DriveLabelAttribute = Pick(0x71, 0x07);
// From column 22 to the last column inside the path frame.
constexpr int PathLineWidth = 48;

}  // namespace

void EnterPaths() {
    ApplyCursorShape();
    WriteAt(PathForDisplay(runState.path1, PathLineWidth), 22, 12, PathTextAttribute);
    WriteAt(MakeText("Drive 2- "), 13, 13, DriveLabelAttribute);
    WriteAt(PathForDisplay(runState.path2, PathLineWidth), 22, 13, PathTextAttribute);

    int failedEntry = 0;
    if (!CheckPaths(runState.path1, runState.path2, failedEntry)) {
        runState.pathGiven1 = false;
        runState.pathGiven2 = false;
        Text message = MakeText(failedEntry == 1 ? "Drive 1: " : "Drive 2: ");
        AppendText(message, failedEntry == 1 ? runState.path1 : runState.path2);
        AppendChars(message, " is not a directory that can be read");
        EndOnNormalScreen(message);
    }
    NormalisePaths(runState.path1, runState.path2);
}
