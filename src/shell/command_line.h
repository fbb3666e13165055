// The command line: its options, and how a path argument becomes path1 or path2.
#pragma once

#include <string>

#include "host/text.h"

// Every byte a..z becomes A..Z; all others stay, code page 437 letters above 7Fh too.
void UpperCaseInPlace(Text& text);

// What the command line asks for. Options may stand anywhere before "--"; every other
// argument is a path.
struct CommandLine {
    bool help;       // --help or -h
    bool version;    // --version
    bool report;     // --report
    int pathCount;   // paths given, at most two are kept
    char* paths[2];
    std::string error;  // an unknown option or a third path: what to say with the usage
};
CommandLine ParseCommandLine(int argc, char** argv);
// The usage lines, for --help and for a command line that is wrong.
std::string UsageText(const char* program);

// One path argument as the program takes it: an argument containing "/" is a host path and
// is turned into DOS form through the drive map; any other is a DOS path as typed. False
// when it cannot be used whole (no drive maps it, or longer than 255 characters); failure
// then says why.
bool ArgumentPath(const char* argument, Text& path, std::string& failure);

// Sets runState.path1 and path2 from the first two of count arguments: each through
// ArgumentPath and UpperCaseInPlace, then NormalisePaths (relative to the start directory,
// which must be known). The flags tell which paths were given. False, with failure naming
// the side, the argument and the reason in full, when an argument cannot be used; the
// paths are then left empty.
bool ApplyCommandLine(int count, char* const* arguments, bool& pathGiven1, bool& pathGiven2,
                      std::string& failure);
