// The terminal backend's two rules of time, kept apart from the terminal so that they are
// pure: the pause after which bytes that have not formed a key (a lone Esc, the start of
// a sequence that never finished) are taken as they stand, and how often the bell may
// ring. The caller passes the time, so a test checks both against a clock of its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/key_decoder.h"

// How long a lone Esc waits for the rest of an escape sequence.
inline constexpr int64_t EscapePauseMs = 50;
// The terminal bell rings at most this often, however many tones are asked for.
inline constexpr int64_t BellIntervalMs = 300;

// Bytes read from the terminal that have not yet formed a key, and when the last came.
struct TerminalInput {
    std::string pending;
    int64_t lastByteMs = 0;
};

// Adds bytes that arrived at nowMs.
void TakeTerminalBytes(TerminalInput& input, std::string_view bytes, int64_t nowMs);
// Appends the keys the pending bytes form at nowMs and keeps what is still unfinished;
// once no byte has followed for EscapePauseMs, a lone Esc is the Esc key and the rest of
// an unfinished sequence is dropped.
void DecodeTerminalInput(TerminalInput& input, int64_t nowMs, bool backspaceIsCtrlH,
                         std::vector<PcKeyCode>& keys);
// How long the backend may sleep at nowMs before the pending bytes must be decoded as they
// stand: -1 when nothing is pending.
int64_t MsUntilInputPause(const TerminalInput& input, int64_t nowMs);

// The time of the last ring, before any ring.
inline constexpr int64_t BellNeverRung = -BellIntervalMs;
// Whether a tone asked for at nowMs rings the bell; a ring is remembered in lastRingMs.
bool BellMayRing(int64_t& lastRingMs, int64_t nowMs);
