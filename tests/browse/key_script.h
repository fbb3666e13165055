// Running a flow on scripted keys and keeping the page as it stood at every key wait.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "browse_support.h"

namespace keys {
inline constexpr HeadlessKey Space{0x20, 0x39}, Enter{0x0D, 0x1C}, Esc{0x1B, 0x01};
inline constexpr HeadlessKey Up{0, 0x48}, Down{0, 0x50}, F1{0, 0x3B}, PgDn{0, 0x51};
inline constexpr HeadlessKey UpperQ{'Q', 0x10}, LowerQ{'q', 0x10}, LetterX{'x', 0x2D};
}  // namespace keys

struct ScriptRun {
    std::vector<PageCopy> pages;  // pages[i]: the page when key i was asked for
    HeadlessOutcome outcome;
};

// Gives the keys one at a time, each when the flow asks for a key. A wait beyond the
// script ends the flow (outcome.outOfKeys), with that page kept as well.
inline ScriptRun RunWithKeys(const std::function<void()>& flow, const std::vector<HeadlessKey>& script) {
    ScriptRun run;
    size_t next = 0;
    HeadlessOnKeyWait([&] {
        run.pages.push_back(CopyPage());
        if (next < script.size()) {
            HeadlessPushKey(script[next].character, script[next].scan);
            ++next;
        }
    });
    run.outcome = HeadlessRun(flow);
    HeadlessOnKeyWait(nullptr);
    return run;
}
