// The full-screen program from start-up to the farewell, on a console already started
// (the terminal, or the headless console of the tests).
#pragma once

#include <string>

#include "host/text.h"

// Start-up, the title step, the menu until Q, and the end; never returns. arguments are
// the command line's paths (count of them).
[[noreturn]] void RunFullScreen(int count, char* const* arguments);

// The machine state of the run and the start-up banner, in start-up order.
void StartUp(int count, char* const* arguments);
// The title step: KELV-1, the paths, "Reading and Comparing", the comparison and the
// summary screen, with the highlight back on the first cell.
void EnterPathsAndCompare();
// KELV-1 with the version and the build date.
void ShowTitleScreen();
// The progress note on the lower edge of the path frame.
void ShowReadingAndComparing();
// Cursor shape, verify flag and start directory back, the closing effect and the
// farewell; exit code 0.
[[noreturn]] void QuitProgram();
// The same end for Esc in the path editor, with the farewell written by direct output.
[[noreturn]] void QuitFromPathEditor();
// The cursor shape found at start, back on the console.
void RestoreCursorShape();
// What the run changed of the machine, put back as found at start: the cursor shape, the
// verify flag and the current directory. Returns the code of making the start directory
// current again.
int RestoreMachineState();

// The end before anything but the cursor has changed: its shape back, the terminal
// restored, message on the normal screen in full, exit code 2.
[[noreturn]] void EndAtStartUp(const std::string& message);

