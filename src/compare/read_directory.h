// Reading one side's directory into its file table.
#pragma once

#include <cstdint>

#include "compare/file_table.h"
#include "host/text.h"

// Fills table from slot 1 with the files of path (drive letter, colon, path, trailing
// backslash) in directory order, sets count, and records the free space of the path's
// drive in runState.freeBytes. scanFailed is cleared first; it is set, with the reason in
// runState.scanFailure and count 0, when the directory cannot be read or holds more files
// than the table. A failure to make runState.startDirectory current stops the program.
void ReadDirectory(Text path, FileTable& table, int32_t& count, int16_t& scanFailed);

// The drive a side's path is on: its drive letter when it starts with one and a colon,
// otherwise the drive of runState.startDirectory, from which such a path is read.
// 1 = A .. 26 = Z; 0 when neither names a drive.
int PathDriveNumber(const Text& path);

// Why a directory could not be used, for a message: what the code says when it is one a
// user can act on (no such directory, access denied, invalid drive, drive not ready),
// otherwise the given words; then " (DOS error N)".
Text DirectoryFailureReason(int code, const char* otherwise);
