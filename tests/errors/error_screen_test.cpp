// The DOS error box, the Esc poll between files and the aborted message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "errors/error_messages.h"
#include "errors/error_screen.h"
#include "host/console.h"
#include "host/headless.h"
#include "screen/direct_output.h"
#include "screen/screen_display.h"
#include "shell/build.h"

namespace {

// Scan codes paired with a character in HeadlessKey. A character of 0 with Up makes an extended
// key, which a reader gets as a leading 0 and then the scan code.
constexpr uint8_t ScanEsc = 0x01, Up = 0x48;

class ErrorScreenTest : public ::testing::Test {
protected:
    // Loops call this again at the start of each case, so every case starts on a fresh headless
    // console over the same caller screen and cursor.
    void SetUp() override {
        HeadlessStart(MonoBuild);
        InitScreenDisplay();
        // A caller's screen that the box must leave exactly as it found it.
        for (int i = 0; i < PageBytes; i += 2) {
            // Characters cycle A to Z and attributes cycle from 0x10 through 0x6F, so neighbouring
            // cells differ and any cell the box leaves behind shows. For example, cell 27 (i = 54)
            // holds 'B' with attribute 0x2B.
            Page[i] = static_cast<uint8_t>('A' + (i / 2) % 26);
            Page[i + 1] = static_cast<uint8_t>(0x10 + (i / 2) % 0x60);
        }
        // A visible shape of 6 to 7, so that the hidden cursor (start 0x14) while the box shows
        // differs from it and must be put back.
        BiosSetCursorShape(6, 7);
        MoveCursor(5, 9);
        before.assign(Page, Page + PageBytes);
    }

    // Compares the whole page byte for byte with before, which a test may retake after drawing its
    // own screen, and then checks the cursor shape set in SetUp.
    void ExpectCallerScreenBack() {
        EXPECT_TRUE(std::vector<uint8_t>(Page, Page + PageBytes) == before)
            << "the caller's screen was not restored";
        uint8_t start = 0, end = 0;
        BiosGetCursorShape(start, end);
        EXPECT_EQ(start, 6);
        EXPECT_EQ(end, 7);
    }

    std::vector<uint8_t> before;
};

// What the box showed at the moment it waited for a key.
struct Seen {
    // Only the first key wait is recorded. Later waits leave these fields alone.
    bool waited = false;
    // HeadlessText from column 19 includes the left frame column, so screen column c is index c -
    // 19.
    std::string rows[3];  // inner rows 18-20, columns 19-59
    uint8_t textAttr = 0, promptAttr19 = 0, promptAttr20 = 0;
    size_t tones = 0;
    uint8_t cursorStart = 0;
};

// The hook answers only the first wait. A second wait finds no keys queued and shows up as
// outOfKeys, which every caller checks is false.
HeadlessOutcome RunBox(int code, bool& retry, Seen& seen, int textColumn, int textRow,
                       const std::vector<HeadlessKey>& answer) {
    // textColumn and textRow are copied because the hook may fire later inside HeadlessRun. The
    // references stay valid only until the hook is cleared below.
    HeadlessOnKeyWait([&, textColumn, textRow] {
        if (seen.waited) return;
        seen.waited = true;
        for (int i = 0; i < 3; ++i) seen.rows[i] = HeadlessText(19, 18 + i, 41);
        seen.textAttr = HeadlessAttr(textColumn, textRow);
        // Column 23 is where the retry prompt's two rows start.
        seen.promptAttr19 = HeadlessAttr(23, 19);
        seen.promptAttr20 = HeadlessAttr(23, 20);
        seen.tones = HeadlessTones().size();
        uint8_t end = 0;
        BiosGetCursorShape(seen.cursorStart, end);
        for (const HeadlessKey& key : answer) HeadlessPushKey(key.character, key.scan);
    });
    HeadlessOutcome outcome = HeadlessRun([&] { ShowErrorScreen(code, retry); });
    // Clears the hook so later runs in the same test do not reach this call's locals.
    HeadlessOnKeyWait([] {});
    return outcome;
}

// Code 3 is a report. Whatever the key, even an extended one, the box only acknowledges it and
// sets retry to false.
TEST_F(ErrorScreenTest, ReportCodeIsAcknowledgedWithAnyKeyAndAborts) {
    const std::vector<HeadlessKey> answers[] = {
        {{0x1B, ScanEsc}}, {{'r', 0x13}}, {{0, Up}}};
    for (const auto& answer : answers) {
        SetUp();
        // Starts true so that only the box can make it false.
        bool retry = true;
        Seen seen;
        HeadlessOutcome outcome = RunBox(3, retry, seen, 33, 19, answer);
        EXPECT_FALSE(outcome.outOfKeys);
        ASSERT_TRUE(seen.waited);
        EXPECT_EQ(seen.rows[1].substr(33 - 19, 13), "Invalid  Path");
        EXPECT_EQ(seen.textAttr, Pick(0x24, 0x07));
        EXPECT_EQ(seen.rows[0].substr(0, 1), "\xBA");  // the box's frame is up
        // The tone count is taken at the wait, so the alert has sounded in full before the box
        // waits for the key.
        EXPECT_EQ(seen.tones, 154u);                     // alert 1 before the wait
        EXPECT_EQ(seen.cursorStart, 0x14);               // hidden while the box shows
        EXPECT_FALSE(retry);
        EXPECT_FALSE(KeyWaiting()) << "an extended key is read whole";
        ExpectCallerScreenBack();
    }
}

// Code 152 asks for retry or abort. Only Esc aborts; any other key, extended ones included,
// retries.
TEST_F(ErrorScreenTest, RetryCodeOffersRetryOrAbort) {
    struct Case {
        const char* name;
        HeadlessKey key;
        bool retry;
    };
    const Case cases[] = {
        {"esc aborts", {0x1B, ScanEsc}, false},
        {"a letter retries", {'r', 0x13}, true},
        {"enter retries", {0x0D, 0x1C}, true},
        {"an arrow key retries", {0, Up}, true},
    };
    for (const Case& c : cases) {
        SetUp();
        // Set to the opposite of the expected answer so a box that never writes retry fails.
        bool retry = !c.retry;
        Seen seen;
        // A retry code's text sits on row 18, because rows 19 and 20 hold the prompt.
        HeadlessOutcome outcome = RunBox(152, retry, seen, 26, 18, {c.key});
        EXPECT_FALSE(outcome.outOfKeys) << c.name;
        ASSERT_TRUE(seen.waited) << c.name;
        EXPECT_EQ(seen.rows[0].substr(26 - 19, 28), "Drive Not Ready...Door Open?") << c.name;
        EXPECT_EQ(seen.rows[1].substr(23 - 19, 33), "Correct and Press a Key to RETRY,");
        EXPECT_EQ(seen.rows[2].substr(23 - 19, 14), "<ESC> to ABORT");
        EXPECT_EQ(seen.textAttr, Pick(0x24, 0x07));
        EXPECT_EQ(seen.promptAttr19, Pick(0x20, 0x07));
        EXPECT_EQ(seen.promptAttr20, Pick(0x20, 0x07));
        EXPECT_EQ(seen.tones, 154u);
        EXPECT_EQ(retry, c.retry) << c.name;
        ExpectCallerScreenBack();
        if (c.key.character == 0) {
            // Only the leading 0 was read: the arrow's scan code is the caller's next key.
            ASSERT_TRUE(KeyWaiting()) << c.name;
            uint8_t next = 0;
            // Read under HeadlessRun so the pending scan code is taken the way the program reads
            // keys.
            HeadlessRun([&] { next = ReadKeyCode(); });
            EXPECT_EQ(next, Up);
        } else {
            EXPECT_FALSE(KeyWaiting()) << c.name;
        }
    }
}

// The whole message table, worked out from the box: each code's text, the column it starts
// at and its kind. The three inner rows (columns 20-58) are checked whole, so a text one
// column off, a prompt on a report or a missing one shows.
TEST_F(ErrorScreenTest, EveryCodeShowsItsOwnTextAtItsColumnAndAnswersAsItsKind) {
    struct Case {
        int code;
        const char* text;
        ErrorKind kind;
        int column;
    };
    const Case cases[] = {
        {2, "File Not Found", ErrorReport, 32},
        {3, "Invalid  Path", ErrorReport, 33},
        {4, "Too Many Files Open", ErrorReport, 30},
        {5, "File Access Denied", ErrorReport, 30},
        {15, "Invalid Drive Number", ErrorRetry, 29},
        {100, "Disk Read Error", ErrorRetry, 31},
        {101, "Disk Write Error...Disk Full?", ErrorRetry, 25},
        {150, "Disk Is Write-Protected", ErrorRetry, 28},
        {152, "Drive Not Ready...Door Open?", ErrorRetry, 26},
        {154, "CRC Error In Data", ErrorRetry, 30},
        {156, "Disk Seek Error", ErrorRetry, 31},
        {158, "Sector Not Found", ErrorRetry, 31},
        {6, "Invalid File Handle", ErrorUnshown, 0},
        {12, "Invalid File Access Code", ErrorUnshown, 0},
        {16, "Cannot Remove Current Directory", ErrorUnshown, 0},
        {17, "Cannot Rename Across Drives", ErrorUnshown, 0},
        {102, "File Not Assigned", ErrorUnshown, 0},
        {103, "File Not Open", ErrorUnshown, 0},
        {104, "File Not Open For Input", ErrorUnshown, 0},
        {105, "File Not Open For Output", ErrorUnshown, 0},
        {106, "Invalid Numeric Format", ErrorUnshown, 0},
        {151, "Unknown Unit", ErrorUnshown, 0},
        {153, "Unknown Command", ErrorUnshown, 0},
        {155, "Bad Drive Request Structure Length", ErrorUnshown, 0},
        {157, "Unknown Media Type", ErrorUnshown, 0},
        {159, "Printer Out Of Paper", ErrorUnshown, 0},
        {160, "Device Write Fault", ErrorUnshown, 0},
        {161, "Device Read Fault", ErrorUnshown, 0},
        {162, "Hardware Failure", ErrorUnshown, 0},
    };
    // Interior columns 20-58 holding text from column, blank elsewhere.
    auto inner = [](const std::string& text, int column) {
        // Fills the 39 inner columns, 20 to 58. For example, "File Not Found" at column 32 gets 12
        // blanks, its 14 characters and 59 - 32 - 14 = 13 blanks.
        return std::string(column - 20, ' ') + text + std::string(59 - column - text.size(), ' ');
    };
    const std::string blank(39, ' ');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const ErrorMessage* message = FindErrorMessage(c.code);
        ASSERT_NE(message, nullptr);
        EXPECT_STREQ(message->text, c.text);
        EXPECT_EQ(message->kind, c.kind);
        EXPECT_EQ(message->column, c.column);

        SetUp();
        const bool shown = c.kind != ErrorUnshown;
        // Report text goes on the middle row 19, and retry text on row 18 above the prompt.
        const int row = c.kind == ErrorRetry ? 18 : 19;
        bool retry = c.kind != ErrorRetry;  // the opposite of the answer due
        Seen seen;
        // An unshown code never waits, so the column passed is never read and 1 does.
        HeadlessOutcome outcome = RunBox(c.code, retry, seen, shown ? c.column : 1, row, {{'r', 0x13}});
        EXPECT_FALSE(outcome.outOfKeys);
        // An unshown code must not wait at all. Any wait would also run out of keys, because 'r'
        // is the only key queued.
        EXPECT_EQ(seen.waited, shown);
        EXPECT_EQ(retry, c.kind == ErrorRetry) << "a letter retries only a retry code";
        ExpectCallerScreenBack();
        if (!shown) continue;
        std::string expected[3] = {blank, blank, blank};
        expected[row - 18] = inner(c.text, c.column);
        if (c.kind == ErrorRetry) {
            expected[1] = inner("Correct and Press a Key to RETRY,", 23);
            expected[2] = inner("<ESC> to ABORT", 23);
        }
        // substr(1, 39) skips the frame column 19 so only columns 20 to 58 are compared.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(seen.rows[i].substr(1, 39), expected[i]) << "row " << 18 + i;
        EXPECT_EQ(seen.textAttr, Pick(0x24, 0x07));
    }
    // Codes below 2, in the gaps between ranges, and above 162 have no entry.
    for (int code : {-1, 0, 1, 7, 99, 107, 163}) EXPECT_EQ(FindErrorMessage(code), nullptr) << code;
}

// With no keys queued, any wait would end the run out of keys. No tones, bells or clock time
// confirm that nothing was drawn or sounded.
TEST_F(ErrorScreenTest, UnshownAndUnknownCodesAbortAtOnce) {
    for (int code : {17, 6, 162, 99, 0, -1}) {
        SetUp();
        // Clears logs from earlier cases so the tone, bell and clock checks see only this one.
        HeadlessClearLogs();
        bool retry = true;
        Seen seen;
        HeadlessOutcome outcome = RunBox(code, retry, seen, 1, 1, {});
        EXPECT_FALSE(outcome.outOfKeys) << code;
        EXPECT_FALSE(seen.waited) << code;
        EXPECT_FALSE(retry) << code;
        EXPECT_TRUE(HeadlessTones().empty()) << code;
        EXPECT_EQ(HeadlessBells(), 0) << code;
        EXPECT_EQ(HeadlessClock(), 0) << code;
        ExpectCallerScreenBack();
    }
}

// The box must keep its own copy of the screen. If it used slot 1, RestoreScreen(1) would bring
// back the screen saved after "dialog" was written.
TEST_F(ErrorScreenTest, LeavesTheCallersSaveSlotAlone) {
    SaveScreen(1);  // as a dialog over a main screen holds it
    WriteAt(MakeText("dialog"), 30, 10, 0x1F);
    // Retakes the baseline with "dialog" drawn, since that is the screen the box must restore.
    before.assign(Page, Page + PageBytes);
    bool retry = false;
    Seen seen;
    RunBox(152, retry, seen, 26, 18, {{'r', 0x13}});
    ExpectCallerScreenBack();
    RestoreScreen(1);
    // Slot 1 still holds the screen from before "dialog", so restoring it removes the word.
    EXPECT_NE(HeadlessText(30, 10, 6), "dialog");
}

// EscapePressed takes at most one key byte and never waits: with no key it returns false without
// running out of keys.
TEST_F(ErrorScreenTest, EscapePressedPollsWithoutWaiting) {
    bool pressed = true;
    HeadlessOutcome outcome = HeadlessRun([&] { pressed = EscapePressed(); });
    EXPECT_FALSE(outcome.outOfKeys);
    EXPECT_FALSE(pressed);

    HeadlessPushKey(0x1B, ScanEsc);
    HeadlessRun([&] { pressed = EscapePressed(); });
    EXPECT_TRUE(pressed);
    EXPECT_FALSE(KeyWaiting());

    HeadlessPushText("a");
    HeadlessRun([&] { pressed = EscapePressed(); });
    EXPECT_FALSE(pressed);
    // A key other than Esc is read and dropped, not left for the caller.
    EXPECT_FALSE(KeyWaiting()) << "a key other than Esc is used up";

    // Of an extended key only the leading 0 goes; the next poll gets the scan code.
    HeadlessPushExtended(Up);
    HeadlessRun([&] { pressed = EscapePressed(); });
    EXPECT_FALSE(pressed);
    EXPECT_TRUE(KeyWaiting());
    uint8_t next = 0;
    HeadlessRun([&] { next = ReadKeyCode(); });
    EXPECT_EQ(next, Up);
}

// The name is cut to 12 characters, so "ABCDEFGHIJKLMNO" shows as "ABCDEFGHIJKL".
TEST_F(ErrorScreenTest, ReportAbortedShowsTwelveCharactersOfTheName) {
    // The 37 columns from 22: the blanks counted by hand, the smaller half on the left.
    struct Case {
        const char* name;
        const char* field;
    };
    const Case cases[] = {
        {"ABCDEFGHIJKLMNO", "      >> ABCDEFGHIJKL ABORTED <<     "},  // 4 + 28 + 5
        {"COPY", "          >> COPY ABORTED <<         "},              // 8 + 20 + 9
    };
    for (const Case& c : cases) {
        SetUp();
        bool waited = false;
        size_t tones = 0;
        HeadlessOnKeyWait([&] {
            if (waited) return;
            waited = true;
            tones = HeadlessTones().size();
            // An extended key, to show the message reads both of its bytes before returning.
            HeadlessPushExtended(Up);
        });
        HeadlessOutcome outcome = HeadlessRun([&] { ReportAborted(MakeText(c.name)); });
        HeadlessOnKeyWait([] {});
        EXPECT_FALSE(outcome.outOfKeys);
        EXPECT_TRUE(waited);
        // 200 tones have sounded by the time of the wait, the first at 1000 Hz.
        EXPECT_EQ(tones, 200u);  // alert 2 before the wait
        EXPECT_EQ(HeadlessTones().front().hertz, 1000);
        EXPECT_FALSE(KeyWaiting());

        EXPECT_EQ(HeadlessText(22, 18, 37), c.field);
        for (int column = 22; column < 22 + 37; ++column) {
            EXPECT_EQ(HeadlessAttr(column, 18), Pick(0x14, 0x07)) << column;
        }
        EXPECT_EQ(HeadlessText(36, 19, 11), "\xB5 Any Key \xC6");
        EXPECT_EQ(HeadlessAttr(36, 19), Pick(0x1C, 0x0F));
        // Column 38 is the 'A' of "Any Key", whose attribute differs from the bracketing
        // characters at column 36.
        EXPECT_EQ(HeadlessAttr(38, 19), Pick(0x9E, 0x87));
        // The caller's screen around the message stays.
        EXPECT_EQ(HeadlessChar(21, 18), before[(17 * 80 + 20) * 2]);
        EXPECT_EQ(HeadlessChar(59, 18), before[(17 * 80 + 58) * 2]);
    }
}

}  // namespace
