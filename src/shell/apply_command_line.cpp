#include <cstring>
#include <string>

#include "host/dos.h"
#include "paths/normalise_paths.h"
#include "shell/command_line.h"
#include "shell/run_state.h"

bool ArgumentPath(const char* argument, Text& path, Text& failure) {
    path = Text{};
    if (std::strchr(argument, '/') != nullptr) {
        std::string message;
        if (HostPathToDos(argument, path, message)) return true;
        failure = StringToText(message);
        return false;
    }
    if (std::strlen(argument) > MaxTextLength) {
        // A shortened path could name another directory: it is never used.
        failure = MakeText("path longer than 255 characters");
        return false;
    }
    path = MakeText(argument);
    return true;
}

bool ApplyCommandLine(int count, char* const* arguments, bool& pathGiven1, bool& pathGiven2,
                      Text& failure) {
    pathGiven1 = false;
    pathGiven2 = false;
    runState.path1 = Text{};
    runState.path2 = Text{};
    Text entry[2] = {Text{}, Text{}};
    for (int side = 0; side < 2 && side < count; ++side) {
        Text reason{};
        if (!ArgumentPath(arguments[side], entry[side], reason)) {
            failure = MakeText(side == 0 ? "Drive 1: " : "Drive 2: ");
            AppendChars(failure, arguments[side]);
            AppendChars(failure, ": ");
            AppendText(failure, reason);
            return false;
        }
        UpperCaseInPlace(entry[side]);
    }
    pathGiven1 = count >= 1;
    pathGiven2 = count >= 2;
    int tooLong = NormalisePaths(entry[0], entry[1]);
    if (tooLong != 0) {
        failure = MakeText(tooLong == 1 ? "Drive 1: " : "Drive 2: ");
        AppendChars(failure, "the path is longer than 255 characters");
        return false;
    }
    return true;
}
