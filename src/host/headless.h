// The headless console for tests: the same page and console operations, keys from a
// script, a virtual clock that records waits instead of sleeping, and a log of tones
// and bells. A flow runs inside HeadlessRun, which catches the program's end.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Resets the page, viewport, attribute, cursor, key queue, clock and logs, and makes
// the headless console the one in use. monochrome picks the display whose BIOS cursor
// shape is found at start (colour 6-7, monochrome 11-12); tests pass MonoBuild.
void HeadlessStart(bool monochrome);

// Scripted keys: a character code with its scan code (0 for the extended keys'
// character), in the order the BIOS would deliver them.
struct HeadlessKey {
    uint8_t character;
    uint8_t scan;
};
void HeadlessPushKey(uint8_t character, uint8_t scan);
void HeadlessPushText(const std::string& text);  // printable ASCII with US scan codes; \r is Enter
void HeadlessPushExtended(uint8_t scan);         // (0, scan)
// Called whenever the program waits for a key and none is queued; it may push keys.
// When it pushes none the flow ends (HeadlessRun reports outOfKeys).
void HeadlessOnKeyWait(std::function<void()> hook);
// Called whenever the page is shown, as a person watching it would see it: a test can act
// in the middle of the program's work (change a file while it is copied, stop the process).
void HeadlessOnPresent(std::function<void()> hook);

// Called whenever the page is presented (before every wait, before slow work and at the
// end), to see what the user would see at that moment.
void HeadlessOnPresent(std::function<void()> hook);

// The virtual clock, in milliseconds, and every wait taken.
int64_t HeadlessClock();
// Makes the clock go on by this many milliseconds every time the program reads it, as if
// each step of its work took that long (0, the default: only waits move it).
void HeadlessClockStep(int milliseconds);
const std::vector<int>& HeadlessWaits();

// Tones: each StartTone with the clock at its start and how long it sounded.
struct HeadlessTone {
    int hertz;
    int64_t startMs;
    int64_t durationMs;
};
const std::vector<HeadlessTone>& HeadlessTones();
int HeadlessBells();
void HeadlessClearLogs();

// Page inspection, 1-based absolute positions.
uint8_t HeadlessChar(int column, int row);
uint8_t HeadlessAttr(int column, int row);
// The characters of count cells from (column, row) as bytes.
std::string HeadlessText(int column, int row, int count);
// How many times a present happened (the page shown before a wait).
int HeadlessPresents();

// Runs a flow until it returns or the program ends.
struct HeadlessOutcome {
    bool ended;           // HostTerminate or RunTimeStop was called
    int exitCode;
    bool outOfKeys;       // the flow waited for a key the script did not hold
    std::string message;  // the run-time error line, if any
};
HeadlessOutcome HeadlessRun(const std::function<void()>& flow);
