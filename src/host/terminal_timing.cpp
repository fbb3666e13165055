#include "host/terminal_timing.h"

#include <algorithm>

namespace {

// Input that grows this long without forming a key is noise, taken at once.
constexpr std::size_t MaxPendingInput = 256;
// Input held while the terminal is too small to show the page.
constexpr std::size_t MaxHeldInput = 4096;

}  // namespace

void TakeTerminalBytes(TerminalInput& input, std::string_view bytes, int64_t nowMs) {
    // Held input (the page may be too small to act on it) is kept as the BIOS keeps
    // typed-ahead keys: up to a bound.
    if (input.pending.size() < MaxHeldInput) input.pending.append(bytes);
    input.lastByteMs = nowMs;
}

void DecodeTerminalInput(TerminalInput& input, int64_t nowMs, bool backspaceIsCtrlH,
                         std::vector<PcKeyCode>& keys) {
    if (input.pending.empty()) return;
    bool paused = nowMs - input.lastByteMs >= EscapePauseMs || input.pending.size() > MaxPendingInput;
    std::size_t used = DecodeKeys(input.pending, paused, backspaceIsCtrlH, keys);
    input.pending.erase(0, used);
}

int64_t MsUntilInputPause(const TerminalInput& input, int64_t nowMs) {
    if (input.pending.empty()) return -1;
    return std::max<int64_t>(input.lastByteMs + EscapePauseMs - nowMs, 0);
}

bool BellMayRing(int64_t& lastRingMs, int64_t nowMs) {
    if (nowMs - lastRingMs < BellIntervalMs) return false;
    lastRingMs = nowMs;
    return true;
}
