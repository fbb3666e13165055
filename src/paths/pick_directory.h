// Choosing a directory from the tree of a drive, and making a new directory: the two
// dialogs behind the path editor's F2 and F3 (and the blank path line).
#pragma once

#include "host/text.h"

// Asks for a drive letter, shows that drive's directory tree in the SUBDIR1 frame and lets
// the user move a bar over it. Enter writes the chosen directory into result ("C:\", or
// "C:\WORK\DATA\" with the host names as they are); Esc leaves result as it was (the
// caller empties it first). Trees are kept for the run, one per drive letter, except
// those of A and B, which are read on every call; a kept tree is read again after a
// directory was made on its drive. Leaves the chosen drive current at its root.
void PickDirectory(Text& result);

// Asks for a drive and a path below its root, and makes that directory; the drive's kept
// tree is then read again on its next pick. Leaves the start directory current unless the
// user left at the path prompt.
void MakeNewDirectory();

// The ENTRDRIV prompt: a letter typed in a field of fieldCells cells, then that drive's
// root made current to prove the drive, with the error box and its retry. False when the
// user leaves (Esc, an empty field, or no retry after an error).
bool AskForDrive(int fieldCells, char& letter);

// The next pick on drive (1 = A) reads its tree again.
void MarkTreeOutOfDate(int drive);
// Every kept tree forgotten, as at the start of a run.
void ForgetDirectoryTrees();
