// The two paths on the title screen: shown, proved to exist, and put in their stored form.
#pragma once

#include "host/text.h"

// Fills path1 and path2 of the run state on the title screen KELV-1. This release has no
// line editor yet: the paths are those of the command line, used as they stand. When
// they do not pass CheckPaths the program ends (it has no editor to offer instead).
void EnterPaths();

// Makes each entry the current directory in turn, first then second, each from the start
// directory (as both are read), to prove that it exists, with the error screen on a failure (and a retry where the error allows one).
// Valid: the start directory is current again. Not valid: failedEntry is 1 or 2, and the
// current drive and directory stay where the last successful change left them.
bool CheckPaths(const Text& first, const Text& second, int& failedEntry);
