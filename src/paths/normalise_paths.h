// The stored form of the two paths: what a typed line or a command-line argument means.
#pragma once

#include "host/text.h"

// The stored form of one entry: a complete DOS path with a trailing backslash, so that it
// names the same directory whatever drive and directory are current later.
//   empty                  empty
//   holding "/"            a host path: made absolute against the start directory and
//                          turned into DOS form through the drive map, in upper case
//   a letter A-Z, alone    that drive's current directory as the program found it at
//   or with a colon        start (for the start drive, the start directory)
//   "X:\...", "\..."       complete, or from the root of the start drive
//   "X:..."                relative to drive X's directory found at start
//   anything else          relative to the start directory (AB and ".." too)
// "." and ".." are taken as the file services take them, never above a drive's root.
// False, with reason, when the entry cannot be used whole: a host path no drive stands
// for, or a stored form longer than 255 characters (a shortened path is never used).
bool StoredPath(const Text& entry, Text& stored, Text& reason);

// Writes runState.path1 from first and path2 from second, each by StoredPath. Returns 0,
// or the side (1 or 2) that cannot be used, with reason; that path is left empty.
int NormalisePaths(const Text& first, const Text& second, Text& reason);

// Keeps the current directory of every drive as the program found it, for the drive
// entries; runs at start, after the start directory is known.
void RecordDriveStartDirectories();
// "X:\DIR" (or "X:\" at the root) of drive letter X as recorded at start.
Text DriveStartDirectory(char letter);
