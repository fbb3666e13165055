// The real terminal cannot be started without one; nothing may change when it is refused.
#include <gtest/gtest.h>
#include <unistd.h>


#include "host/console.h"
#include "host/headless.h"

TEST(Terminal, RefusedWithoutATerminalChangingNothing) {
    if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) GTEST_SKIP() << "running on a terminal";
    HeadlessStart(false);
    Page[0] = 'K';
    CurrentAttribute = 0x4E;
    EXPECT_FALSE(ConsoleStartTerminal(false));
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
