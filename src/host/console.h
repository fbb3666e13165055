// The PC text console stood in for: the 80 x 25 page of cells (video memory), the
// console operations (viewport, current attribute, cursor, text at the cursor, keys,
// speaker, delays) and the few BIOS video services the direct-output and screen-display
// routines need. All output goes to the page; a backend (terminal or headless) shows it
// whenever the program is about to wait.
#pragma once

#include <cstdint>
#include <string>

#include "host/text.h"

inline constexpr int PageColumns = 80;
inline constexpr int PageRows = 25;
inline constexpr int PageBytes = PageColumns * PageRows * 2;  // 4000

// Video memory: the cell at (column c, row r) starts at byte (r - 1) * 160 + (c - 1) * 2,
// character first, attribute second.
extern uint8_t Page[PageBytes];

extern uint8_t CurrentAttribute;

struct CursorShapeRecord {
    uint8_t start;  // start scan line
    uint8_t end;    // end scan line
};
extern CursorShapeRecord CursorShape;

// Console operations; positions are 1-based and relative to the viewport.
void MoveCursor(int column, int row);
int CursorColumn();
int CursorRow();
void SetViewport(int x1, int y1, int x2, int y2);
void ClearViewport();
void WriteAtCursor(const Text& text);
void WriteLine(const Text& text);
uint8_t ReadKeyCode();     // waits; an extended key gives 0, then its scan code
bool KeyWaiting();         // never waits
void ReadKeyPair(uint8_t& character, uint8_t& scan);  // BIOS keyboard 00h: waits, both codes at once
void StartTone(int hertz);
void StopTone();
void WaitMilliseconds(int milliseconds);
// Waits as WaitMilliseconds does, but no longer than until a key is typed; true when a
// key is waiting (it is left for the next read).
bool WaitMillisecondsOrKey(int milliseconds);
// A clock for pacing work (the BIOS tick count stood in for): milliseconds that only grow.
int64_t ConsoleMilliseconds();
// While a batch runs, a key poll (KeyWaiting) shows the page only when this many
// milliseconds have passed since it was last shown, so that showing never slows a batch
// of small files; 0 (the default) shows it at every poll. Every wait still shows it.
void ConsolePacePresents(int milliseconds);

// BIOS video services, absolute 0-based page coordinates as the BIOS takes them.
void BiosSetCursorPosition(int row, int column);   // 02h; a row past the page hides the cursor
void BiosGetCursorPosition(int& row, int& column);
void BiosGetCursorShape(uint8_t& start, uint8_t& end);  // 03h
void BiosSetCursorShape(uint8_t start, uint8_t end);    // 01h
void BiosScrollUp(int lines, uint8_t attribute, int top, int left, int bottom, int right);    // 06h; 0 lines clears
void BiosScrollDown(int lines, uint8_t attribute, int top, int left, int bottom, int right);  // 07h
void BiosBell();                                   // 0Eh with 07h
void BiosSetModeControl(uint8_t value);            // 29h blink on, 09h bright backgrounds
uint8_t BiosModeControl();

// Program ends. Both restore the terminal first when one is in use. In the headless
// console they end the running flow instead of the process (see host/headless.h).
[[noreturn]] void HostTerminate(int exitCode);
// The run-time error stop: "Runtime error N at PLACE." on the normal screen, exit code N.
[[noreturn]] void RunTimeStop(int code, const char* place);

// Start the real terminal (alternate screen, raw keys). monochrome picks how attributes
// are rendered. Returns false with nothing changed and nothing sent, and failure saying
// why, when standard input or output is not a terminal or the terminal TERM names cannot
// show a full screen.
bool ConsoleStartTerminal(bool monochrome, std::string& failure);  // also picks the start cursor shape as HeadlessStart does
// Show the page now (the console does this by itself before every wait).
void ConsolePresent();
// Put the terminal back as it was; safe to call more than once and from a signal path.
void ConsoleStopTerminal();
