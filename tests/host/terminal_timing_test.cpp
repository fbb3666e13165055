// The terminal's rules of time against a clock of the test's own: when bytes that have not
// formed a key are taken as they stand, how long the backend may sleep meanwhile, and how
// often the bell rings. Nothing here waits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/terminal_timing.h"

namespace {

using Keys = std::vector<PcKeyCode>;
const PcKeyCode Esc{0x1B, 0x01}, Up{0, 0x48}, Down{0, 0x50}, LetterA{'a', 0x1E};

// At atMs the bytes arrive (none: the backend only looks again), then the keys decoded
// at that moment and how long the backend may then sleep before it must look again.
struct Step {
    int64_t atMs;
    std::string bytes;
    Keys keys;
    int64_t sleepMs;
};

TEST(TerminalTiming, BytesWaitForTheirSequenceUntilFiftyMillisecondsOfSilence) {
    struct Scenario {
        const char* what;
        std::vector<Step> steps;
    };
    const Scenario scenarios[] = {
        {"a lone Esc is the Esc key after 50 ms, not before",
         {{1000, "\x1b", {}, 50}, {1049, "", {}, 1}, {1050, "", {Esc}, -1}}},
        {"the pause counts from the last byte, so a slow sequence still completes",
         {{0, "\x1b", {}, 50}, {40, "[", {}, 50}, {89, "", {}, 1}, {89, "A", {Up}, -1}}},
        {"a sequence that stops short is dropped whole after the pause",
         {{0, "\x1b[", {}, 50}, {30, "1", {}, 50}, {79, "", {}, 1}, {80, "", {}, -1}}},
        {"a complete key needs no pause",
         {{0, "a", {LetterA}, -1}, {5, "\x1b[B", {Down}, -1}}},
        {"a late look still gives the Esc once",
         {{0, "\x1b", {}, 50}, {700, "", {Esc}, -1}, {800, "", {}, -1}}},
    };
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.what);
        TerminalInput input;
        for (const Step& step : scenario.steps) {
            if (!step.bytes.empty()) TakeTerminalBytes(input, step.bytes, step.atMs);
            Keys keys;
            DecodeTerminalInput(input, step.atMs, false, keys);
            EXPECT_EQ(keys, step.keys) << "at " << step.atMs << " ms";
            EXPECT_EQ(MsUntilInputPause(input, step.atMs), step.sleepMs) << "at " << step.atMs << " ms";
        }
    }
}

TEST(TerminalTiming, TheBellRingsAtMostOnceEveryThreeHundredMilliseconds) {
    struct Ask {
        int64_t atMs;
        bool rings;
    };
    // A tone that did not ring does not move the interval on.
    const Ask asks[] = {{0, true},    {1, false},   {299, false}, {300, true},
                        {450, false}, {599, false}, {600, true},  {5000, true}};
    int64_t lastRing = BellNeverRung;
    for (const Ask& ask : asks) EXPECT_EQ(BellMayRing(lastRing, ask.atMs), ask.rings) << "at " << ask.atMs << " ms";
}

}  // namespace
