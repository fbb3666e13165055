// The console operations on the headless console: viewport, cursor, text at the cursor,
// keys, BIOS scrolling and the headless clock, tones and program ends.
#include <gtest/gtest.h>

#include "host/console.h"
#include "host/console_backend.h"
#include "host/headless.h"

namespace {

std::string Row(int row) { return HeadlessText(1, row, PageColumns); }

// Row r full of the r-th letter, so moved lines can be told apart.
void FillRow(int row) {
    for (int c = 0; c < PageColumns; ++c) Page[(row - 1) * 160 + c * 2] = static_cast<uint8_t>('A' + row - 1);
}

class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override { HeadlessStart(false); }
};

TEST_F(ConsoleTest, StartsWithBlankPageAndDisplayCursorShape) {
    EXPECT_EQ(Row(1), std::string(80, ' '));
    EXPECT_EQ(HeadlessAttr(80, 25), 0x07);
    uint8_t start = 0, end = 0;
    BiosGetCursorShape(start, end);
    EXPECT_EQ(start, 6);
    EXPECT_EQ(end, 7);
    HeadlessStart(true);
    BiosGetCursorShape(start, end);
    EXPECT_EQ(start, 11);
    EXPECT_EQ(end, 12);
    EXPECT_EQ(BiosModeControl(), 0x29);
}

TEST_F(ConsoleTest, ViewportRules) {
    SetViewport(10, 5, 20, 8);
    EXPECT_EQ(CursorColumn(), 1);
    EXPECT_EQ(CursorRow(), 1);
    MoveCursor(11, 4);
    EXPECT_EQ(CursorColumn(), 11);
    EXPECT_EQ(CursorRow(), 4);
    MoveCursor(12, 1);  // outside: ignored
    MoveCursor(1, 5);
    MoveCursor(0, 1);
    EXPECT_EQ(CursorColumn(), 11);
    EXPECT_EQ(CursorRow(), 4);
    int row = 0, column = 0;
    BiosGetCursorPosition(row, column);
    EXPECT_EQ(row, 7);
    EXPECT_EQ(column, 19);

    // Invalid rectangles change nothing, not even the cursor.
    SetViewport(5, 1, 4, 2);
    SetViewport(1, 3, 2, 2);
    SetViewport(0, 1, 80, 25);
    SetViewport(1, 1, 81, 25);
    SetViewport(1, 1, 80, 26);
    EXPECT_EQ(CursorColumn(), 11);
    EXPECT_EQ(CursorRow(), 4);
    MoveCursor(1, 1);
    BiosGetCursorPosition(row, column);
    EXPECT_EQ(row, 4);
    EXPECT_EQ(column, 9);
}

TEST_F(ConsoleTest, ClearViewportFillsOnlyTheViewport) {
    SetViewport(3, 2, 5, 3);
    MoveCursor(2, 2);
    CurrentAttribute = 0x1E;
    Page[0] = 'X';
    ClearViewport();
    EXPECT_EQ(CursorColumn(), 1);
    EXPECT_EQ(CursorRow(), 1);
    for (int r = 1; r <= 25; ++r) {
        for (int c = 1; c <= 80; ++c) {
            bool inside = c >= 3 && c <= 5 && r >= 2 && r <= 3;
            EXPECT_EQ(HeadlessAttr(c, r), inside ? 0x1E : 0x07) << c << "," << r;
        }
    }
    EXPECT_EQ(HeadlessChar(1, 1), 'X');
}

TEST_F(ConsoleTest, WriteAtCursorControlBytes) {
    SetViewport(5, 3, 14, 6);
    CurrentAttribute = 0x4F;
    WriteAtCursor(MakeText("ab\a"));
    EXPECT_EQ(HeadlessBells(), 1);
    EXPECT_EQ(CursorColumn(), 3);  // the bell writes no cell and keeps the cursor
    EXPECT_EQ(HeadlessText(5, 3, 3), "ab ");
    EXPECT_EQ(HeadlessAttr(5, 3), 0x4F);
    EXPECT_EQ(HeadlessAttr(7, 3), 0x07);
    WriteAtCursor(MakeText("\b\b\bX"));  // not past the left edge, nothing erased
    EXPECT_EQ(HeadlessText(5, 3, 2), "Xb");
    WriteAtCursor(MakeText("cd\rY"));
    EXPECT_EQ(HeadlessText(5, 3, 3), "Ycd");
    EXPECT_EQ(CursorColumn(), 2);
    WriteAtCursor(MakeText("\n"));  // line feed keeps the column
    EXPECT_EQ(CursorColumn(), 2);
    EXPECT_EQ(CursorRow(), 2);
    WriteLine(MakeText("Z"));
    EXPECT_EQ(HeadlessChar(6, 4), 'Z');
    EXPECT_EQ(CursorColumn(), 1);
    EXPECT_EQ(CursorRow(), 3);
}

TEST_F(ConsoleTest, LineFeedOnBottomRowScrollsTheViewportOnly) {
    for (int r = 1; r <= 25; ++r) FillRow(r);
    SetViewport(3, 2, 6, 4);
    CurrentAttribute = 0x30;
    MoveCursor(2, 3);
    WriteAtCursor(MakeText("\n"));
    EXPECT_EQ(CursorRow(), 3);
    EXPECT_EQ(HeadlessText(1, 2, 8), "BBCCCCBB");  // row 3's text moved up into row 2
    EXPECT_EQ(HeadlessText(1, 3, 8), "CCDDDDCC");
    EXPECT_EQ(HeadlessText(1, 4, 8), "DD    DD");
    EXPECT_EQ(HeadlessAttr(3, 4), 0x30);
    EXPECT_EQ(HeadlessAttr(2, 4), 0x07);
    EXPECT_EQ(HeadlessText(1, 1, 8), "AAAAAAAA");
    EXPECT_EQ(HeadlessText(1, 5, 8), "EEEEEEEE");
}

TEST_F(ConsoleTest, WritingPastTheRightEdgeWrapsAndScrolls) {
    SetViewport(1, 24, 4, 25);
    CurrentAttribute = 0x07;
    WriteAtCursor(MakeText("abcdefghij"));
    // abcd on row 24, efgh on row 25, then ij scrolls: efgh up, ij on the bottom row.
    EXPECT_EQ(HeadlessText(1, 24, 4), "efgh");
    EXPECT_EQ(HeadlessText(1, 25, 4), "ij  ");
    EXPECT_EQ(CursorColumn(), 3);
    EXPECT_EQ(CursorRow(), 2);
    // Exactly filling the last cell already moves to a new, scrolled line.
    ClearViewport();
    WriteAtCursor(MakeText("12345678"));
    EXPECT_EQ(HeadlessText(1, 24, 4), "5678");
    EXPECT_EQ(HeadlessText(1, 25, 4), "    ");
    EXPECT_EQ(CursorColumn(), 1);
    EXPECT_EQ(CursorRow(), 2);
}

TEST_F(ConsoleTest, CursorBelowThePageNeverWritesOutsideIt) {
    FillRow(25);
    BiosSetCursorPosition(25, 79);
    WriteAtCursor(MakeText("xy"));
    // x falls below the page and is dropped; the wrap scrolls and brings the cursor back.
    EXPECT_EQ(HeadlessText(1, 24, 3), "YYY");
    EXPECT_EQ(HeadlessText(1, 25, 3), "y  ");
    EXPECT_EQ(CursorRow(), 25);
    EXPECT_EQ(CursorColumn(), 2);
}

TEST_F(ConsoleTest, ExtendedKeysComeAsZeroThenScanCode) {
    HeadlessPushExtended(0x3B);
    HeadlessPushText("a\r");
    EXPECT_TRUE(KeyWaiting());
    EXPECT_EQ(ReadKeyCode(), 0);
    EXPECT_TRUE(KeyWaiting());  // the scan code is still to come
    EXPECT_EQ(ReadKeyCode(), 0x3B);
    uint8_t character = 0, scan = 0;
    ReadKeyPair(character, scan);
    EXPECT_EQ(character, 'a');
    EXPECT_EQ(scan, 0x1E);
    EXPECT_EQ(ReadKeyCode(), 0x0D);
    EXPECT_FALSE(KeyWaiting());
}

TEST_F(ConsoleTest, HeadlessPushTextUsesUsKeys) {
    HeadlessPushText("A\t\x1b\b\x7f\x03");
    const std::vector<std::pair<int, int>> expected = {{'A', 0x1E}, {0x09, 0x0F}, {0x1B, 0x01},
                                                       {0x08, 0x0E}, {0x7F, 0x0E}, {0x03, 0x2E}};
    for (auto [character, scan] : expected) {
        uint8_t c = 0, s = 0;
        ReadKeyPair(c, s);
        EXPECT_EQ(c, character);
        EXPECT_EQ(s, scan);
    }
}

TEST_F(ConsoleTest, KeyWaitHookFeedsKeysAndEmptyScriptEndsTheFlow) {
    int calls = 0;
    HeadlessOnKeyWait([&] {
        if (++calls <= 2) HeadlessPushText("x");
    });
    std::string typed;
    HeadlessOutcome outcome = HeadlessRun([&] {
        for (;;) typed.push_back(static_cast<char>(ReadKeyCode()));
    });
    EXPECT_EQ(typed, "xx");
    EXPECT_TRUE(outcome.outOfKeys);
    EXPECT_FALSE(outcome.ended);
    EXPECT_EQ(calls, 3);
}

TEST_F(ConsoleTest, KeyPollDoesNotCallTheHook) {
    int calls = 0;
    HeadlessOnKeyWait([&] { ++calls; });
    EXPECT_FALSE(KeyWaiting());
    EXPECT_EQ(calls, 0);
}

TEST_F(ConsoleTest, ProgramEndsAreCaught) {
    HeadlessOutcome outcome = HeadlessRun([] { HostTerminate(3); });
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.exitCode, 3);
    EXPECT_EQ(outcome.message, "");

    outcome = HeadlessRun([] { RunTimeStop(101, "CopyOneFile"); });
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.exitCode, 101);
    EXPECT_EQ(outcome.message, "Runtime error 101 at CopyOneFile.");

    // Without a console (the report mode) the line goes to standard error, never into
    // the report on standard output.
    EXPECT_EXIT(
        {
            ConsoleSetBackend(nullptr);
            RunTimeStop(3, "ReadDirectory");
        },
        ::testing::ExitedWithCode(3), "^Runtime error 3 at ReadDirectory\\.\n$");

    outcome = HeadlessRun([] {});
    EXPECT_FALSE(outcome.ended);
    EXPECT_FALSE(outcome.outOfKeys);
    EXPECT_EQ(outcome.exitCode, 0);
}

TEST_F(ConsoleTest, PresentsBeforeEveryWait) {
    HeadlessPushText("ab");
    int before = HeadlessPresents();
    ReadKeyCode();
    KeyWaiting();
    WaitMilliseconds(5);
    EXPECT_EQ(HeadlessPresents(), before + 3);
}

TEST_F(ConsoleTest, ClockRecordsWaitsAndTones) {
    WaitMilliseconds(100);
    StartTone(440);
    WaitMilliseconds(250);
    StartTone(880);  // a new tone while one sounds ends the first
    WaitMilliseconds(50);
    StopTone();
    StartTone(18);  // too low: no tone
    WaitMilliseconds(10);
    StopTone();
    EXPECT_EQ(HeadlessClock(), 410);
    EXPECT_EQ(HeadlessWaits(), (std::vector<int>{100, 250, 50, 10}));
    ASSERT_EQ(HeadlessTones().size(), 2u);
    EXPECT_EQ(HeadlessTones()[0].hertz, 440);
    EXPECT_EQ(HeadlessTones()[0].startMs, 100);
    EXPECT_EQ(HeadlessTones()[0].durationMs, 250);
    EXPECT_EQ(HeadlessTones()[1].hertz, 880);
    EXPECT_EQ(HeadlessTones()[1].startMs, 350);
    EXPECT_EQ(HeadlessTones()[1].durationMs, 50);
    BiosBell();
    EXPECT_EQ(HeadlessBells(), 1);
    HeadlessClearLogs();
    EXPECT_TRUE(HeadlessWaits().empty());
    EXPECT_TRUE(HeadlessTones().empty());
    EXPECT_EQ(HeadlessBells(), 0);
    EXPECT_EQ(HeadlessClock(), 410);  // the clock runs on
}

TEST_F(ConsoleTest, BiosScrollUpAndDown) {
    for (int r = 1; r <= 25; ++r) FillRow(r);
    BiosScrollDown(2, 0x70, 1, 2, 4, 5);  // rows 2-5, columns 3-6
    EXPECT_EQ(HeadlessText(1, 2, 8), "BB    BB");
    EXPECT_EQ(HeadlessText(1, 3, 8), "CC    CC");
    EXPECT_EQ(HeadlessText(1, 4, 8), "DDBBBBDD");
    EXPECT_EQ(HeadlessText(1, 5, 8), "EECCCCEE");
    EXPECT_EQ(HeadlessAttr(3, 2), 0x70);
    BiosScrollUp(0, 0x1F, 0, 0, 24, 79);  // 0 lines clears
    EXPECT_EQ(Row(13), std::string(80, ' '));
    EXPECT_EQ(HeadlessAttr(80, 25), 0x1F);
    BiosScrollUp(1, 0x07, 0, 0, 30, 90);  // corners off the page are kept on it
    EXPECT_EQ(HeadlessAttr(80, 25), 0x07);
}

TEST_F(ConsoleTest, ModeControlIsKept) {
    BiosSetModeControl(0x09);
    EXPECT_EQ(BiosModeControl(), 0x09);
}

}  // namespace
