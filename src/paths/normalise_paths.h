// The stored form of the two paths.
#pragma once

#include "host/text.h"

// Writes runState.path1 from first and path2 from second: an empty entry gives an empty
// path; one of one or two characters names a drive by its first character and stands for
// that drive's current directory; a longer one is taken as it is; a trailing backslash is
// added when missing. Returns 0, or the side (1 or 2) whose path would not fit 255
// characters; that path is then left empty, since a shortened path is never used.
int NormalisePaths(const Text& first, const Text& second);
