/*
 * Turns the first two command-line path arguments into upper-cased DOS paths and hands both to
 * NormalisePaths. Any failure becomes one message naming the side, the argument and the reason.
 */
#include <cstring>
#include <string>

#include "host/dos.h"
#include "paths/normalise_paths.h"
#include "shell/command_line.h"
#include "shell/run_state.h"

namespace {

// Side 1 gives "Drive 1: "; every other value gives "Drive 2: ".
std::string SideName(int side) { return side == 1 ? "Drive 1: " : "Drive 2: "; }

}  // namespace

bool ArgumentPath(const char* argument, Text& path, std::string& failure) {
    path = Text{};
    failure.clear();
    // The translation and its failure text both come from HostPathToDos.
    if (std::strchr(argument, '/') != nullptr) return HostPathToDos(argument, path, failure);
    if (std::strlen(argument) > MaxTextLength) {
        // A shortened path could name another directory: it is never used.
        failure = "longer than 255 characters";
        return false;
    }
    path = MakeText(argument);
    return true;
}

bool ApplyCommandLine(int count, char* const* arguments, bool& pathGiven1, bool& pathGiven2,
                      std::string& failure) {
    pathGiven1 = false;
    pathGiven2 = false;
    runState.path1 = Text{};
    runState.path2 = Text{};
    Text entry[2] = {Text{}, Text{}};
    // Only the first two arguments are read; with count 1, entry[1] stays an empty Text.
    for (int side = 0; side < 2 && side < count; ++side) {
        std::string reason;
        if (!ArgumentPath(arguments[side], entry[side], reason)) {
            // side counts from 0 here while SideName counts from 1, so side 0 reports "Drive 1: ".
            failure = SideName(side + 1) + arguments[side] + ": " + reason;
            return false;
        }
        UpperCaseInPlace(entry[side]);
    }
    // The flags are set only after every given argument has passed ArgumentPath.
    pathGiven1 = count >= 1;
    pathGiven2 = count >= 2;
    Text reason{};
    // The result is 0 on success, else the 1-based failing side: failed 2 reports "Drive 2: " plus
    // arguments[1].
    const int failed = NormalisePaths(entry[0], entry[1], reason);
    if (failed != 0) {
        failure = SideName(failed) + arguments[failed - 1] + ": " + TextToString(reason);
        return false;
    }
    return true;
}
