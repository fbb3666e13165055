// Inside the host layer only: what the console needs from whatever shows the page and
// delivers keys. Two backends exist, the real terminal (terminal.cpp) and the headless
// stand-in for tests (headless.cpp). The console core (console.cpp) owns the page, the
// viewport, the cursor and the key queue; a backend only presents, collects keys, waits,
// sounds and ends the program.
#pragma once

#include <cstdint>
#include <string>

class ConsoleBackend {
public:
    virtual ~ConsoleBackend() = default;
    // Show the page and the hardware cursor as they are now.
    virtual void Present() = 0;
    // Collect typed keys into the queue (ConsoleQueueKey). A negative timeout waits until
    // at least one key is queued; 0 only takes what has already arrived.
    virtual void CollectKeys(int timeoutMs) = 0;
    // A delay of the program; keys typed meanwhile are still collected.
    virtual void Sleep(int milliseconds) = 0;
    // The same delay, cut short as soon as a key is queued.
    virtual void SleepUntilKey(int milliseconds) = 0;
    virtual void Bell() = 0;
    // A clock that only grows, in milliseconds; the real one unless a backend keeps its own.
    virtual int64_t Milliseconds();
    virtual void ToneStart(int hertz) = 0;
    virtual void ToneStop() = 0;
    // The program ends; message, when not empty, is the line for the normal screen.
    [[noreturn]] virtual void Terminate(int exitCode, const std::string& message) = 0;
};

// Makes the backend the one in use (nullptr: none, before a console is started).
void ConsoleSetBackend(ConsoleBackend* backend);
// Resets the page, viewport, attribute, cursor, key queue and mode control; the cursor
// shape becomes the BIOS default of the display (colour 6-7, monochrome 11-12).
void ConsoleReset(bool monochrome);
// Adds one key (character code, scan code) to the type-ahead queue.
void ConsoleQueueKey(uint8_t character, uint8_t scan);
bool ConsoleKeyQueued();

// The hardware cursor as the backend shows it: 0-based absolute position and shape.
struct ConsoleCursorState {
    int row;
    int column;
    uint8_t start;
    uint8_t end;
};
ConsoleCursorState ConsoleCursor();
// Whether a cursor of this shape shows at all: not while the start line lies below the
// end line or at 20 or beyond (below every character cell).
bool CursorShapeVisible(uint8_t start, uint8_t end);
