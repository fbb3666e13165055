// The real terminal cannot be started without one; nothing may change when it is refused.
// What it does on a terminal (the notice of a small one, the repaint after a resize, the
// way back at every end) is run by the end-to-end scenario terminal_test.sh.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include "host/console.h"
#include "host/headless.h"

namespace {

// Starts the terminal with one standard stream on /dev/null, as a pipe or a redirection
// leaves it, whatever the tests themselves run on.
bool StartWithoutATerminalOn(int stream) {
    int saved = dup(stream);
    int null = open("/dev/null", O_RDWR);
    EXPECT_GE(saved, 0);
    EXPECT_GE(null, 0);
    dup2(null, stream);
    close(null);
    std::string failure;
    bool started = ConsoleStartTerminal(false, failure);
    EXPECT_NE(failure.find("needs a terminal"), std::string::npos) << failure;
    dup2(saved, stream);
    close(saved);
    return started;
}

TEST(Terminal, RefusedWithoutATerminalChangingNothing) {
    for (int stream : {STDIN_FILENO, STDOUT_FILENO}) {
        SCOPED_TRACE(stream == STDIN_FILENO ? "standard input" : "standard output");
        HeadlessStart(false);
        Page[0] = 'K';
        CurrentAttribute = 0x4E;
        EXPECT_FALSE(StartWithoutATerminalOn(stream));
        EXPECT_EQ(Page[0], 'K');
        EXPECT_EQ(CurrentAttribute, 0x4E);
        // The headless console is still the one in use.
        WaitMilliseconds(7);
        EXPECT_EQ(HeadlessClock(), 7);
        ConsoleStopTerminal();  // nothing to stop: harmless
        ConsoleStopTerminal();
        WaitMilliseconds(1);
        EXPECT_EQ(HeadlessClock(), 8);
    }
}

}  // namespace
