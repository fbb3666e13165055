#include "paths/enter_paths.h"

#include "paths/normalise_paths.h"
#include "paths/pick_directory.h"
#include "screen/direct_output.h"
#include "shell/run_state.h"

namespace {

constexpr uint8_t DriveLabelAttribute = Pick(0x71, 0x07);

// A line is left as it stands when it came from the command line, until the user chooses
// "*CHG PATHS*" or a check fails.
bool EditedLine(bool pathGiven) { return !pathGiven || runState.changingPaths != 0; }

void PickForBlankLine(Text& line, int row) {
    SaveScreen(1);
    PickDirectory(line);
    RestoreScreen(1);
    if (line.length > 0) ShowPathLine(line, row);
}

void ShowDrive2Label() { WriteAt(MakeText("Drive 2- "), 13, 13, DriveLabelAttribute); }

// Both lines in their stored form, each proved to be a directory; otherwise the box that
// says why has been shown.
bool PathsUsable() {
    const Text* lines[2] = {&runState.path1, &runState.path2};
    Text stored[2] = {Text{}, Text{}};
    for (int side = 0; side < 2; ++side) {
        Text reason{};
        if (!StoredPath(*lines[side], stored[side], reason)) {
            Text message = MakeText(side == 0 ? "Drive 1: " : "Drive 2: ");
            AppendText(message, reason);
            ShowPathFailure(*lines[side], message);
            return false;
        }
    }
    int failedEntry = 0;
    return CheckPaths(stored[0], stored[1], failedEntry);
}

}  // namespace

void EnterPaths() {
    RunState& s = runState;
    ShowPathLine(s.path1, 12);
    if (s.path2.length > 0) {
        ShowDrive2Label();
        ShowPathLine(s.path2, 13);
    }
    bool goUp = false;
    do {
        goUp = false;
        ApplyCursorShape();
        do {
            ShowPathLine(s.path1, 12);
            if (EditedLine(s.pathGiven1)) EditPathLine(s.path1, goUp, 12);
            // A blank Drive 1 line always opens the picker, Up or not.
            if (s.path1.length == 0) PickForBlankLine(s.path1, 12);
        } while (s.path1.length == 0);
        do {
            ShowDrive2Label();
            ShowPathLine(s.path2, 13);
            if (EditedLine(s.pathGiven2)) EditPathLine(s.path2, goUp, 13);
            if (s.path2.length == 0 && !goUp) PickForBlankLine(s.path2, 13);
        } while (s.path2.length == 0 && !goUp);
        if (!goUp && !PathsUsable()) {
            s.pathGiven1 = false;
            s.pathGiven2 = false;
            goUp = true;
        }
    } while (goUp);
    Text reason{};
    NormalisePaths(s.path1, s.path2, reason);  // proved usable above: it cannot fail here
}
