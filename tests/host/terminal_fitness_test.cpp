// Whether the terminal TERM names can show the full screen, as its terminfo entry says.
#include <gtest/gtest.h>

#include <string>

#include "host/terminal_fitness.h"

namespace {

TEST(TerminalFitness, ScreensWithCursorAddressingAndNothingElse) {
    struct Case {
        const char* term;
        bool fit;
        const char* told;  // in the reason when not fit
    };
    const Case cases[] = {
        {"xterm-256color", true, ""},
        {"vt100", true, ""},
        {"linux", true, ""},
        {"dumb", false, "the terminal \"dumb\" (TERM) cannot move the cursor"},
        {"kelvarin-no-such-terminal", false, "\"kelvarin-no-such-terminal\" (TERM) is not known"},
        {"unknown", false, "\"unknown\" (TERM) is not known"},  // a generic entry that tells nothing
        {"", false, "TERM is not set"},
        {nullptr, false, "TERM is not set"},
    };
    for (const Case& c : cases) {
        std::string failure;
        const char* shown = c.term ? c.term : "(unset)";
        EXPECT_EQ(TerminalCanShowPage(c.term, failure), c.fit) << shown << ": " << failure;
        EXPECT_NE(failure.find(c.told), std::string::npos) << shown << ": " << failure;
        if (c.fit) {
            EXPECT_TRUE(failure.empty()) << shown << ": " << failure;
        }
    }
}

}  // namespace
