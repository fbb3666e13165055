// The command line's paths: how an argument becomes path1 or path2.
#pragma once

#include "host/text.h"

// Every byte a..z becomes A..Z; all others stay, code page 437 letters above 7Fh too.
void UpperCaseInPlace(Text& text);

// One path argument as the program takes it: an argument containing "/" is a host path and
// is turned into DOS form through the drive map; any other is a DOS path as typed. False
// when it cannot be used whole (no drive maps it, or longer than 255 characters); failure
// then says why.
bool ArgumentPath(const char* argument, Text& path, Text& failure);

// Sets runState.path1 and path2 from the first two of count arguments (further ones are
// ignored): each through ArgumentPath and UpperCaseInPlace, then NormalisePaths. The flags
// tell which paths were given. False, with failure naming the side, when an argument
// cannot be used; the paths are then left empty.
bool ApplyCommandLine(int count, char* const* arguments, bool& pathGiven1, bool& pathGiven2,
                      Text& failure);
