// Reading both sides' directories into their file tables.
#pragma once

#include <cstdint>

#include "compare/file_table.h"
#include "host/text.h"

// Fills runState.table1 and table2 with the files of path1 and path2 (drive letter, colon,
// path, trailing backslash) in name order, sets count1 and count2, and records the free
// space of both paths' drives in runState.freeBytes. Both sides are read by one call of
// the layer, at the same time where the machine can. Returns 0, or the side that failed
// (1 before 2), with scanFailed set, the reason in runState.scanFailure and that side's
// count 0: a side that cannot be read, that holds more files than entryLimit, or that
// does not fit in memory is never compared partially. A failure to make
// runState.startDirectory current stops the program.
int ReadDirectories();

// The drive a side's path is on: its drive letter when it starts with one and a colon,
// otherwise the drive of runState.startDirectory, from which such a path is read.
// 1 = A .. 26 = Z; 0 when neither names a drive.
int PathDriveNumber(const Text& path);

// Why a directory could not be used, for a message: what the code says when it is one a
// user can act on (no such directory, access denied, invalid drive, drive not ready),
// otherwise the given words; then " (DOS error N)".
Text DirectoryFailureReason(int code, const char* otherwise);
