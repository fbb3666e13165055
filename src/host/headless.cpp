// The headless console: the page and console operations of console.cpp with scripted
// keys, a virtual clock and logs of waits, tones, bells and presents. The program's end
// unwinds to HeadlessRun as a C++ exception that never leaves the host layer's callers.
#include "host/headless.h"

#include <utility>

#include "host/console.h"
#include "host/console_backend.h"
#include "host/key_decoder.h"

namespace {

// Thrown through the flow to HeadlessRun; nothing else catches them.
struct HeadlessEnd {
    // Carries Terminate's exit code and message up to HeadlessRun.
    int exitCode;
    std::string message;
};
// Thrown when the program blocks for a key that neither the queue nor the key-wait hook supplies.
struct HeadlessOutOfKeys {};

// Implements the console backend with a counter for time: nothing sleeps, and waits, tones, bells
// and presents are only logged.
class HeadlessBackend final : public ConsoleBackend {
public:
    int64_t clock = 0;
    std::vector<int> waits;
    std::vector<HeadlessTone> tones;
    bool toneSounding = false;
    int bells = 0;
    int presents = 0;
    int clockStep = 0;
    std::function<void()> keyWaitHook;
    std::function<void()> presentHook;

    // Reset also zeroes the clock and its step and drops both hooks. ClearLogs keeps them, so a
    // test can empty the logs mid-run.
    void Reset() {
        clock = 0;
        clockStep = 0;
        ClearLogs();
        keyWaitHook = nullptr;
        presentHook = nullptr;
    }
    void ClearLogs() {
        waits.clear();
        tones.clear();
        toneSounding = false;
        bells = 0;
        presents = 0;
    }

    void Present() override {
        ++presents;
        if (presentHook) presentHook();
    }

    // Only a blocking read (a negative timeout) with an empty queue goes further. The hook gets
    // one chance to push keys before the run is unwound.
    void CollectKeys(int timeoutMs) override {
        if (timeoutMs >= 0 || ConsoleKeyQueued()) return;
        if (keyWaitHook) keyWaitHook();
        if (!ConsoleKeyQueued()) throw HeadlessOutOfKeys{};
    }

    void Sleep(int milliseconds) override {
        waits.push_back(milliseconds);
        clock += milliseconds;
    }

    // Keys are scripted, so none arrives while the clock runs: a key already queued cuts
    // the wait to nothing, otherwise it is waited in full.
    void SleepUntilKey(int milliseconds) override {
        if (!ConsoleKeyQueued()) Sleep(milliseconds);
    }

    void Bell() override { ++bells; }

    // The value before the step is returned, so with a step of 10 successive reads give 0, 10, 20.
    int64_t Milliseconds() override {
        int64_t now = clock;
        clock += clockStep;
        return now;
    }

    // A tone still sounding is closed first, so each logged tone gets a duration.
    void ToneStart(int hertz) override {
        ToneStop();
        tones.push_back({hertz, clock, 0});
        toneSounding = true;
    }

    void ToneStop() override {
        if (!toneSounding) return;
        // The duration is the virtual time since the start. A tone started at 100 and followed by
        // Sleep(250) lasts 250. The toneSounding guard means back() always exists here.
        tones.back().durationMs = clock - tones.back().startMs;
        toneSounding = false;
    }

    [[noreturn]] void Terminate(int exitCode, const std::string& message) override {
        // The final page counts as one more present before the run unwinds.
        ++presents;
        throw HeadlessEnd{exitCode, message};
    }
};

HeadlessBackend headless;

// Each cell takes two bytes, character then attribute, row by row. Column 1 of row 1 is offset 0
// and its attribute is byte 1.
int CellOffset(int column, int row) { return (row - 1) * PageColumns * 2 + (column - 1) * 2; }
bool OnPage(int column, int row) { return column >= 1 && column <= PageColumns && row >= 1 && row <= PageRows; }

}  // namespace

void HeadlessStart(bool monochrome) {
    ConsoleReset(monochrome);
    headless.Reset();
    ConsoleSetBackend(&headless);
}

void HeadlessPushKey(uint8_t character, uint8_t scan) { ConsoleQueueKey(character, scan); }

void HeadlessPushText(const std::string& text) {
    for (char c : text) {
        PcKeyCode key = KeyForByte(static_cast<uint8_t>(c));
        ConsoleQueueKey(key.character, key.scan);
    }
}

void HeadlessPushExtended(uint8_t scan) { ConsoleQueueKey(0, scan); }

void HeadlessOnKeyWait(std::function<void()> hook) { headless.keyWaitHook = std::move(hook); }
void HeadlessOnPresent(std::function<void()> hook) { headless.presentHook = std::move(hook); }

int64_t HeadlessClock() { return headless.clock; }
void HeadlessClockStep(int milliseconds) { headless.clockStep = milliseconds; }
const std::vector<int>& HeadlessWaits() { return headless.waits; }
const std::vector<HeadlessTone>& HeadlessTones() { return headless.tones; }
int HeadlessBells() { return headless.bells; }
void HeadlessClearLogs() { headless.ClearLogs(); }

// A position off the page reads as 0 rather than touching Page.
uint8_t HeadlessChar(int column, int row) { return OnPage(column, row) ? Page[CellOffset(column, row)] : 0; }
uint8_t HeadlessAttr(int column, int row) { return OnPage(column, row) ? Page[CellOffset(column, row) + 1] : 0; }

// Cells are walked in page order, so a count past the row's end continues on the next row. The
// walk stops at the page's end, so the text can be shorter than count.
std::string HeadlessText(int column, int row, int count) {
    std::string text;
    int cell = (row - 1) * PageColumns + (column - 1);
    for (int i = 0; i < count; ++i, ++cell) {
        if (cell < 0 || cell >= PageColumns * PageRows) break;
        text.push_back(static_cast<char>(Page[cell * 2]));
    }
    return text;
}

int HeadlessPresents() { return headless.presents; }

HeadlessOutcome HeadlessRun(const std::function<void()>& flow) {
    // Starts with neither ended nor outOfKeys set. A flow that returns normally leaves it that
    // way, and any other exception passes through uncaught.
    HeadlessOutcome outcome{false, 0, false, std::string()};
    try {
        flow();
    } catch (const HeadlessEnd& end) {
        outcome.ended = true;
        outcome.exitCode = end.exitCode;
        outcome.message = end.message;
    } catch (const HeadlessOutOfKeys&) {
        outcome.outOfKeys = true;
    }
    return outcome;
}
