// The console core: the page, the viewport, the hardware cursor, the key queue and the
// BIOS video services, shared by the terminal and the headless backends.
#include "host/console.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <thread>

#include "host/console_backend.h"

// The page is 4000 bytes: two bytes per cell, row by row. ScrollWindow writes the row stride as
// 160, which equals PageColumns * 2.
uint8_t Page[PageBytes];
uint8_t CurrentAttribute = 0x07;
// Only ConsoleReset writes this record here. BiosSetCursorShape changes shapeStart and shapeEnd,
// which are what ConsoleCursor and BiosGetCursorShape report.
CursorShapeRecord CursorShape = {6, 7};

namespace {

// One queued key. A character of 0 marks an extended key, whose meaning is in scan; ReadKeyCode
// then returns it in two steps.
struct KeyPair {
    uint8_t character;
    uint8_t scan;
};

// Far more than the BIOS's 15 keys, so a pasted path is not cut, but bounded all the same.
constexpr std::size_t MaxQueuedKeys = 4096;

// Null until ConsoleSetBackend is called. Every use below checks for null; TakeKey ends the
// process instead, since nothing could ever fill the queue.
ConsoleBackend* backend = nullptr;

// Viewport, 0-based inclusive absolute cells.
int viewLeft = 0, viewTop = 0, viewRight = PageColumns - 1, viewBottom = PageRows - 1;
// Hardware cursor, 0-based absolute; a row at or past PageRows does not show.
int cursorRow = 0, cursorColumn = 0;
uint8_t shapeStart = 6, shapeEnd = 7;
// Only stored and returned here. ConsoleReset puts it back to 0x29.
uint8_t modeControl = 0x29;

std::deque<KeyPair> keyQueue;
// 0 means KeyWaiting presents at every poll. lastPresentMs is updated only while pacing is on.
int presentPace = 0;
int64_t lastPresentMs = 0;
// Holds the second half of an extended key between two ReadKeyCode calls. KeyWaiting and
// WaitMillisecondsOrKey count it as a waiting key.
bool scanPending = false;
uint8_t pendingScan = 0;

// Writes outside the page are dropped without effect. A cursor that BiosSetCursorPosition put past
// the page therefore prints nothing.
void PutCell(int row, int column, uint8_t character, uint8_t attribute) {
    if (row < 0 || row >= PageRows || column < 0 || column >= PageColumns) return;
    int offset = row * PageColumns * 2 + column * 2;
    Page[offset] = character;
    Page[offset + 1] = attribute;
}

// BIOS functions 06h and 07h: 0 lines, or more lines than the window holds, blank it.
void ScrollWindow(bool up, int lines, uint8_t attribute, int top, int left, int bottom, int right) {
    // Clamps the window to the page first, so BIOS callers may pass out-of-range corners.
    top = std::max(top, 0);
    left = std::max(left, 0);
    bottom = std::min(bottom, PageRows - 1);
    right = std::min(right, PageColumns - 1);
    if (top > bottom || left > right) return;
    int height = bottom - top + 1;
    // Example: rows 5 to 9 give height 5. Lines of 0 or 7 become 5, so the shift loop never runs
    // and all five rows are blanked.
    if (lines <= 0 || lines >= height) lines = height;
    int width = (right - left + 1) * 2;
    if (up) {
        // Copies run from top to bottom, so each source row is read before it is overwritten. With
        // top 0, bottom 24 and 1 line, rows 0-23 take rows 1-24, then row 24 is blanked.
        for (int row = top; row + lines <= bottom; ++row) {
            std::memmove(&Page[row * 160 + left * 2], &Page[(row + lines) * 160 + left * 2], width);
        }
        for (int row = bottom - lines + 1; row <= bottom; ++row) {
            for (int column = left; column <= right; ++column) PutCell(row, column, ' ', attribute);
        }
    } else {
        // Scrolling down walks from the bottom upward for the same reason.
        for (int row = bottom; row - lines >= top; --row) {
            std::memmove(&Page[row * 160 + left * 2], &Page[(row - lines) * 160 + left * 2], width);
        }
        for (int row = top; row < top + lines; ++row) {
            for (int column = left; column <= right; ++column) PutCell(row, column, ' ', attribute);
        }
    }
}

// At or below viewBottom the viewport scrolls up one line in the current attribute. The cursor is
// pinned to viewBottom, which also pulls in a cursor placed below the viewport.
void LineFeed() {
    if (cursorRow >= viewBottom) {
        ScrollWindow(true, 1, CurrentAttribute, viewTop, viewLeft, viewBottom, viewRight);
        cursorRow = viewBottom;
    } else {
        ++cursorRow;
    }
}

// Only bell, backspace, carriage return and line feed act as controls. Backspace moves without
// erasing and stops at viewLeft. Every other byte, including other control codes, is stored as a
// glyph.
void WriteByte(uint8_t byte) {
    switch (byte) {
        case 0x07:
            if (backend) backend->Bell();
            return;
        case 0x08:
            if (cursorColumn > viewLeft) --cursorColumn;
            return;
        case 0x0D:
            cursorColumn = viewLeft;
            return;
        case 0x0A:
            LineFeed();
            return;
        default:
            PutCell(cursorRow, cursorColumn, byte, CurrentAttribute);
            ++cursorColumn;
            // Wrap example: with viewRight 79, a byte written at column 79 moves the cursor to
            // viewLeft and feeds a line.
            if (cursorColumn > viewRight) {
                cursorColumn = viewLeft;
                LineFeed();
            }
    }
}

void Present() {
    if (!backend) return;
    backend->Present();
    if (presentPace > 0) lastPresentMs = backend->Milliseconds();
}

// Waits until a key is in the queue and takes it.
KeyPair TakeKey() {
    // Presents first, so the screen is current before blocking. CollectKeys(-1) then waits until a
    // key arrives.
    Present();
    while (keyQueue.empty()) {
        if (!backend) {
            std::fputs("kelvarin: no console to read keys from\n", stderr);
            std::exit(1);
        }
        backend->CollectKeys(-1);
    }
    KeyPair key = keyQueue.front();
    keyQueue.pop_front();
    return key;
}

}  // namespace

int64_t ConsoleBackend::Milliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void ConsoleSetBackend(ConsoleBackend* newBackend) { backend = newBackend; }

// Fills every cell with a space in attribute 07h.
void ConsoleReset(bool monochrome) {
    for (int i = 0; i < PageBytes; i += 2) {
        Page[i] = ' ';
        Page[i + 1] = 0x07;
    }
    CurrentAttribute = 0x07;
    viewLeft = 0;
    viewTop = 0;
    viewRight = PageColumns - 1;
    viewBottom = PageRows - 1;
    cursorRow = 0;
    cursorColumn = 0;
    shapeStart = monochrome ? 11 : 6;
    shapeEnd = monochrome ? 12 : 7;
    CursorShape = {shapeStart, shapeEnd};
    modeControl = 0x29;
    keyQueue.clear();
    presentPace = 0;
    scanPending = false;
    pendingScan = 0;
}

void ConsoleQueueKey(uint8_t character, uint8_t scan) {
    // Keys past MaxQueuedKeys are dropped silently.
    if (keyQueue.size() < MaxQueuedKeys) keyQueue.push_back({character, scan});
}

bool ConsoleKeyQueued() { return !keyQueue.empty(); }

ConsoleCursorState ConsoleCursor() { return {cursorRow, cursorColumn, shapeStart, shapeEnd}; }

// Example: 6,7 shows; 7,6 does not because start is after end; 20,21 does not.
bool CursorShapeVisible(uint8_t start, uint8_t end) { return start <= end && start < 20; }

void MoveCursor(int column, int row) {
    // Out-of-range positions are ignored. With columns 11 to 40 as the viewport, MoveCursor(30, 1)
    // gives absolute column 39, while 31 is refused.
    if (column < 1 || row < 1 || column > viewRight - viewLeft + 1 || row > viewBottom - viewTop + 1) return;
    cursorColumn = viewLeft + column - 1;
    cursorRow = viewTop + row - 1;
}

// Not clamped. After BiosSetCursorPosition these can be 0, negative, or wider than the viewport.
int CursorColumn() { return cursorColumn - viewLeft + 1; }
int CursorRow() { return cursorRow - viewTop + 1; }

void SetViewport(int x1, int y1, int x2, int y2) {
    // An invalid rectangle is ignored entirely. A valid one also homes the cursor to its top left
    // cell.
    if (x1 > x2 || y1 > y2 || x1 < 1 || y1 < 1 || x2 > PageColumns || y2 > PageRows) return;
    viewLeft = x1 - 1;
    viewTop = y1 - 1;
    viewRight = x2 - 1;
    viewBottom = y2 - 1;
    cursorColumn = viewLeft;
    cursorRow = viewTop;
}

void ClearViewport() {
    // Passing 0 lines makes ScrollWindow blank the whole viewport.
    ScrollWindow(true, 0, CurrentAttribute, viewTop, viewLeft, viewBottom, viewRight);
    cursorColumn = viewLeft;
    cursorRow = viewTop;
}

void WriteAtCursor(const Text& text) {
    for (int i = 0; i < text.length; ++i) WriteByte(static_cast<uint8_t>(text.chars[i]));
}

void WriteLine(const Text& text) {
    WriteAtCursor(text);
    // Carriage return, then line feed: the cursor ends at viewLeft on the next line, scrolling if
    // it was on the bottom line.
    WriteByte(0x0D);
    WriteByte(0x0A);
}

// Example: a key with character 0 and scan 48h returns 0, and the next call returns 48h without
// waiting.
uint8_t ReadKeyCode() {
    if (scanPending) {
        scanPending = false;
        return pendingScan;
    }
    KeyPair key = TakeKey();
    if (key.character == 0) {
        scanPending = true;
        pendingScan = key.scan;
    }
    return key.character;
}

bool KeyWaiting() {
    if (scanPending) return true;
    // Never blocks. Keys are collected with a 0 timeout, and presenting is skipped until the paced
    // interval has passed.
    if (presentPace == 0 || (backend && backend->Milliseconds() - lastPresentMs >= presentPace)) Present();
    if (keyQueue.empty() && backend) backend->CollectKeys(0);
    return !keyQueue.empty();
}

void ReadKeyPair(uint8_t& character, uint8_t& scan) {
    // Reads straight from the queue, so a scan code left pending by ReadKeyCode stays for the next
    // ReadKeyCode.
    KeyPair key = TakeKey();
    character = key.character;
    scan = key.scan;
}

void StartTone(int hertz) {
    // Frequencies of 18 hertz or less are ignored.
    if (hertz <= 18) return;
    if (backend) backend->ToneStart(hertz);
}

void StopTone() {
    if (backend) backend->ToneStop();
}

void WaitMilliseconds(int milliseconds) {
    // Negative delays count as 0. The page is still presented.
    milliseconds = std::max(milliseconds, 0);
    Present();
    if (backend) {
        backend->Sleep(milliseconds);
    } else if (milliseconds > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
}

bool WaitMillisecondsOrKey(int milliseconds) {
    milliseconds = std::max(milliseconds, 0);
    Present();
    // A pending scan or a queued key returns at once, without sleeping. Any key found stays
    // queued.
    if (scanPending || !keyQueue.empty()) return true;
    if (backend) {
        backend->SleepUntilKey(milliseconds);
    } else if (milliseconds > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
    return !keyQueue.empty();
}

int64_t ConsoleMilliseconds() {
    if (backend) return backend->Milliseconds();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Turning pacing on restarts the interval, so the first paced poll waits a full interval.
void ConsolePacePresents(int milliseconds) {
    presentPace = std::max(milliseconds, 0);
    if (presentPace > 0 && backend) lastPresentMs = backend->Milliseconds();
}

void BiosSetCursorPosition(int row, int column) {
    // Stored without clamping; a row at or past PageRows hides the cursor.
    cursorRow = row;
    cursorColumn = column;
}

void BiosGetCursorPosition(int& row, int& column) {
    row = cursorRow;
    column = cursorColumn;
}

void BiosGetCursorShape(uint8_t& start, uint8_t& end) {
    start = shapeStart;
    end = shapeEnd;
}

void BiosSetCursorShape(uint8_t start, uint8_t end) {
    // Stored as given; CursorShapeVisible is the test for whether the shape shows.
    shapeStart = start;
    shapeEnd = end;
}

void BiosScrollUp(int lines, uint8_t attribute, int top, int left, int bottom, int right) {
    ScrollWindow(true, lines, attribute, top, left, bottom, right);
}

void BiosScrollDown(int lines, uint8_t attribute, int top, int left, int bottom, int right) {
    ScrollWindow(false, lines, attribute, top, left, bottom, right);
}

void BiosBell() {
    if (backend) backend->Bell();
}

void BiosSetModeControl(uint8_t value) { modeControl = value; }
uint8_t BiosModeControl() { return modeControl; }

void ConsolePresent() { Present(); }

void HostTerminate(int exitCode) {
    // The backend's Terminate does not return, so the flush and exit below run only when there is
    // no backend.
    if (backend) backend->Terminate(exitCode, std::string());
    std::fflush(stdout);
    std::exit(exitCode);
}

void RunTimeStop(int code, const char* place) {
    // A null place prints as empty, so code 5 gives "Runtime error 5 at .".
    std::string message = "Runtime error " + std::to_string(code) + " at " + (place ? place : "") + ".";
    if (backend) backend->Terminate(code, message);
    // No console: the report mode, whose standard output carries only the report.
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", message.c_str());
    std::exit(code);
}
