// Path entry on the title screen: the two path lines with their editor, the check that
// each names a directory, and the stored form of the paths.
#pragma once

#include <cstdint>

#include "host/text.h"
#include "shell/build.h"

inline constexpr uint8_t PathTextAttribute = Pick(0x7F, 0x07);
// A path line: columns 22 to 69 of row 12 (Drive 1) or 13 (Drive 2), inside the frame.
inline constexpr int PathFieldColumn = 22;
inline constexpr int PathFieldCells = 48;

// Fills path1 and path2 of the run state on the title screen KELV-1: each line is edited
// (EditPathLine) unless it came from the command line and "*CHG PATHS*" was not chosen; a
// blank line opens the tree picker; Up goes back to the Drive 1 line. When both are
// filled, each is put in its stored form and proved to be a directory (CheckPaths); a
// line that fails sends the user back to the Drive 1 line, both lines editable. Returns
// with both paths stored; Esc in the editor ends the program instead.
void EnterPaths();

// Lets the user edit line (the path of one side) on row 12 or 13. Returns after Enter,
// Up (goUp becomes true) or F2 (the tree picker's choice, or an empty line); F1 shows
// help, F3 makes a new directory, Esc ends the program. A line starting with "/" is a
// host path: it keeps its case and takes every printable ASCII character; any other line
// takes "!" to "z" in upper case. A line longer than its field scrolls sideways.
void EditPathLine(Text& line, bool& goUp, int row);

// A path line as it stands when not being edited: by the summary screen's rule, padded
// to the field's width.
void ShowPathLine(const Text& line, int row);

// Makes each stored path (see NormalisePaths) the current directory in turn, to prove that
// it is one, with the error screen on a failure (and a retry where the error allows one).
// Valid: the start directory is current again. Not valid: failedEntry is 1 or 2.
bool CheckPaths(const Text& first, const Text& second, int& failedEntry);

// The error box for a path the program cannot use: the path on the box's first row, why
// on the next two; the user acknowledges with any key.
void ShowPathFailure(const Text& path, const Text& reason);
