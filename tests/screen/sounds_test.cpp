// Alert sounds, the key tag, the banner and the closing effect on the headless console.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "host/console.h"
#include "host/headless.h"
#include "screen/screen_display.h"
#include "screen/sounds.h"
#include "shell/build.h"

namespace {

// Checks the alert sounds, key tag, closing effect and banner against the logs the headless
// console keeps: tones with their frequency and length, waits in milliseconds, bells, the clock
// and the page. SetUp restarts the console before each test so every log starts empty, and case
// loops restart it again per case. Beep's kinds are checked as sweeps through ExpectSweeps, which
// rebuilds the full tone and wait sequence from a start, a step and a count.
class SoundsTest : public ::testing::Test {
protected:
    void SetUp() override { HeadlessStart(MonoBuild); }
};

std::vector<int> Hertz() {
    std::vector<int> result;
    for (const HeadlessTone& tone : HeadlessTones()) result.push_back(tone.hertz);
    return result;
}

// Zero waits are dropped so the comparison covers only waits that advance time.
std::vector<int> NonZeroWaits() {
    std::vector<int> result;
    for (int wait : HeadlessWaits()) {
        if (wait != 0) result.push_back(wait);
    }
    return result;
}

// One sweep of count tones from first, each step apart, held toneMs, then the pause.
struct Sweep {
    int first;
    int step;
    int count;
};

// Builds the expected log: for each repeat, count tones at first + i * step, each followed by a
// toneMs wait, then the pause if it is not zero. The clock must equal repeats * (count * toneMs +
// pauseMs).
void ExpectSweeps(const Sweep& sweep, int repeats, int toneMs, int pauseMs) {
    std::vector<int> hertz;
    std::vector<int> waits;
    for (int r = 0; r < repeats; ++r) {
        for (int i = 0; i < sweep.count; ++i) {
            hertz.push_back(sweep.first + i * sweep.step);
            waits.push_back(toneMs);
        }
        if (pauseMs != 0) waits.push_back(pauseMs);
    }
    EXPECT_EQ(Hertz(), hertz);
    EXPECT_EQ(NonZeroWaits(), waits);
    for (const HeadlessTone& tone : HeadlessTones()) EXPECT_EQ(tone.durationMs, toneMs);
    EXPECT_EQ(HeadlessClock(), repeats * (sweep.count * toneMs + pauseMs));
}

TEST_F(SoundsTest, KindOneRisesTwiceAndEndsAbove2600) {
    Beep(1);
    // 77 tones from 2000 Hz in steps of 8 end at 2000 + 76 * 8 = 2608, and two rounds of 77 * 2 +
    // 50 ms take 408 ms.
    ExpectSweeps({2000, 8, 77}, 2, 2, 50);
    EXPECT_EQ(HeadlessTones().back().hertz, 2608);
}

TEST_F(SoundsTest, KindTwoPlaysFourTonesFiftyTimesWithoutPause) {
    Beep(2);
    // Four tones of 1000, 1500, 2000 and 2500 Hz at 2 ms each, played 50 times with no pause, come
    // to 400 ms.
    ExpectSweeps({1000, 500, 4}, 50, 2, 0);
}

TEST_F(SoundsTest, KindFourFallsThreeTimesAndEndsBelow1000) {
    Beep(4);
    // 22 falling steps of 150 from 4000 end at 4000 - 21 * 150 = 850, and three rounds of 22 * 3 +
    // 50 ms take 348 ms.
    ExpectSweeps({4000, -150, 22}, 3, 3, 50);
    EXPECT_EQ(HeadlessTones().back().hertz, 850);
}

TEST_F(SoundsTest, KindThreeRingsTheConsoleBellOnly) {
    MoveCursor(10, 5);
    // The page and cursor are captured first to show that the bell writes nothing.
    std::vector<uint8_t> before(Page, Page + PageBytes);
    Beep(3);
    EXPECT_EQ(HeadlessBells(), 1);
    EXPECT_TRUE(HeadlessTones().empty());
    EXPECT_EQ(std::vector<uint8_t>(Page, Page + PageBytes), before);
    EXPECT_EQ(CursorColumn(), 10);
    EXPECT_EQ(CursorRow(), 5);
}

TEST_F(SoundsTest, OtherKindsAndEmptySweepsAreSilent) {
    Beep(0);
    Beep(5);
    // Arguments read as start, stop, step, tone length, repeats and pause; a repeat count of 0 or
    // below plays nothing and leaves the clock at 0.
    SweepTone(500, 900, 100, 5, 0, 20);
    SweepTone(500, 900, 100, 5, -3, 20);
    EXPECT_TRUE(HeadlessTones().empty());
    EXPECT_EQ(HeadlessBells(), 0);
    EXPECT_EQ(HeadlessClock(), 0);
}

TEST_F(SoundsTest, SweepWithStartEqualToStopPlaysTwoTonesEachTime) {
    // Equal start and stop still give two tones, 700 and 700 + 30 = 730, each 4 ms, then the 10 ms
    // pause, twice over.
    SweepTone(700, 700, 30, 4, 2, 10);
    EXPECT_EQ(Hertz(), (std::vector<int>{700, 730, 700, 730}));
    EXPECT_EQ(NonZeroWaits(), (std::vector<int>{4, 4, 10, 4, 4, 10}));
}

struct TagCase {
    bool anyKey;
    int column, row;
    uint8_t bracketColour, background;
    uint8_t bracket, word;  // the attributes that must land on the page
};

TEST_F(SoundsTest, KeyTagCellsAndAttributes) {
    const TagCase cases[] = {
        // the aborted message and the free-space check
        {true, 36, 19, Pick(0x0C, 0x0F), Pick(0x10, 0x00), Pick(0x1C, 0x0F), Pick(0x9E, 0x87)},
        // the file viewer and the lists
        {true, 36, 24, Pick(0x00, 0x07), Pick(0x40, 0x00), Pick(0x40, 0x07), Pick(0xCE, 0x87)},
        {false, 17, 22, Pick(0x00, 0x07), Pick(0x40, 0x00), Pick(0x40, 0x07), Pick(0xCE, 0x87)},
    };
    for (const TagCase& c : cases) {
        HeadlessStart(MonoBuild);
        const char* expected = c.anyKey ? "\xB5 Any Key \xC6" : "\xB5 More \xC6";
        const int width = static_cast<int>(std::strlen(expected));
        EXPECT_EQ(width, c.anyKey ? 11 : 8);
        DrawKeyTag(c.anyKey, c.column, c.row, c.bracketColour, c.background);
        EXPECT_EQ(HeadlessText(c.column, c.row, width), expected);
        for (int i = 0; i < width; ++i) {
            // The first two and last two cells are the brackets with their spaces and the cells
            // between are the word, so 'Any Key' gets cells 2 to 8 and 'More' gets cells 2 to 5.
            const bool isWord = i >= 2 && i < width - 2;
            EXPECT_EQ(HeadlessAttr(c.column + i, c.row), isWord ? c.word : c.bracket)
                << "cell " << i << " of the tag at column " << c.column;
        }
        // Nothing beyond the tag is touched, and the bracket attribute stays in force.
        EXPECT_EQ(HeadlessChar(c.column + width, c.row), HeadlessChar(1, 1));
        EXPECT_EQ(HeadlessChar(c.column - 1, c.row), HeadlessChar(1, 1));
        EXPECT_EQ(CurrentAttribute, c.bracket);
    }
}

TEST_F(SoundsTest, KeyTagPositionIsRelativeToTheViewport) {
    SetViewport(11, 6, 60, 20);
    DrawKeyTag(false, 2, 3, Pick(0x00, 0x07), Pick(0x40, 0x00));
    // Tag position (2,3) inside a viewport whose corner is (11,6) lands on page column 11 + 2 - 1
    // = 12, row 6 + 3 - 1 = 8.
    EXPECT_EQ(HeadlessText(12, 8, 8), "\xB5 More \xC6");
}

TEST_F(SoundsTest, ClosingEffectGrowsRingsInsideTheEdgesThenClears) {
    const uint8_t attribute = Pick(0x0F, 0x07);
    for (int i = 0; i < PageBytes; i += 2) {
        Page[i] = 'X';
        Page[i + 1] = 0x5A;
    }
    // A one-cell viewport keeps the final clear to (1,1), so the rings show what they
    // touched on their own.
    SetViewport(1, 1, 1, 1);
    // Every cell was first filled with 'X' in 0x5A, so any cell the effect blanks shows up as a
    // space in the given attribute.
    ClosingEffect(attribute);

    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            // The rings reach columns 4 to 77 and rows 2 to 24, leaving columns 1 to 3, columns 78
            // to 80, row 1 and row 25 as they were.
            const bool inRings = column >= 4 && column <= 77 && row >= 2 && row <= 24;
            const bool finalClear = column == 1 && row == 1;
            if (inRings || finalClear) {
                EXPECT_EQ(HeadlessChar(column, row), ' ') << column << "," << row;
                EXPECT_EQ(HeadlessAttr(column, row), attribute) << column << "," << row;
            } else {
                EXPECT_EQ(HeadlessChar(column, row), 'X') << column << "," << row;
                EXPECT_EQ(HeadlessAttr(column, row), 0x5A) << column << "," << row;
            }
        }
    }
    // The effect logs exactly twelve waits of 40 ms and leaves CurrentAttribute set to its
    // argument.
    EXPECT_EQ(HeadlessWaits(), std::vector<int>(12, 40));
    EXPECT_EQ(CurrentAttribute, attribute);
}

TEST_F(SoundsTest, ClosingEffectOnTheWholePageLeavesItBlank) {
    std::memset(Page, 'X', PageBytes);
    // With the viewport the fresh console starts with, the final clear covers every cell, so no
    // 'X' survives and the cursor returns to (1,1).
    ClosingEffect(0x07);
    for (int row = 1; row <= 25; ++row) {
        EXPECT_EQ(HeadlessText(1, row, 80), std::string(80, ' ')) << row;
    }
    EXPECT_EQ(CursorColumn(), 1);
    EXPECT_EQ(CursorRow(), 1);
}

// Two seconds, or until a key: that key ends the banner and is used for nothing else (an
// extended key too, whole).
TEST_F(SoundsTest, BannerShowsForTwoSecondsOrUntilAKey) {
    InitScreenDisplay();
    // With no key queued, the banner waits the full 2000 ms once and marks the screen as shown.
    ShowBanner();
    EXPECT_TRUE(displayState.screenShown);
    // The banner's frame corner, in either build's design.
    EXPECT_EQ(HeadlessChar(9, 4), 0xDA);
    EXPECT_EQ(HeadlessAttr(9, 4), Pick(0x74, 0x70));
    EXPECT_EQ(HeadlessWaits(), std::vector<int>{2000});
    EXPECT_FALSE(KeyWaiting());

    for (bool extended : {false, true}) {
        // The logs are cleared so that an empty wait log shows the queued key cut the wait short;
        // the key is consumed as well.
        HeadlessClearLogs();
        if (extended) {
            HeadlessPushExtended(0x48);
        } else {
            HeadlessPushText("x");
        }
        ShowBanner();
        EXPECT_TRUE(HeadlessWaits().empty());
        EXPECT_FALSE(KeyWaiting());
    }
}

}  // namespace
