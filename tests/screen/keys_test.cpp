// The key filter and the one-line field editor, driven by scripted keys.
#include <gtest/gtest.h>

#include <string>

#include "host/console.h"
#include "host/headless.h"
#include "screen/keys.h"
#include "shell/build.h"

namespace {

// Drives ReadKeyInSet, WaitForKey and EditField through HeadlessRun with keys queued beforehand,
// then reads the outcome from the returned code, LastStatus, the page, the BIOS cursor and the
// bell count. A run that asks for a key after the queue is empty ends with outOfKeys set, which
// the tests take to mean the flow is still waiting. Case loops restart the headless console per
// case so no key or bell carries over. BeepOnReject is global, so it is switched off both before
// and after each test.
constexpr uint8_t ScanEnter = 0x1C, ScanEsc = 0x01, ScanBackspace = 0x0E, ScanTab = 0x0F;
constexpr uint8_t F1 = 0x3B, Up = 0x48, Left = 0x4B, Right = 0x4D, Del = 0x53, CtrlLeft = 0x73,
                  CtrlRight = 0x74;

class KeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessStart(MonoBuild);
        BeepOnReject = false;
    }
    void TearDown() override { BeepOnReject = false; }
};

Text Set(const std::string& bytes) { return StringToText(bytes); }

// Runs ReadKeyInSet on the keys queued; a key the sets reject leaves the flow waiting for
// another, which the script does not hold.
struct Filtered {
    bool accepted;
    uint8_t code;
    uint8_t status;
};
// Reports the code and LastStatus from one ReadKeyInSet call; accepted is false when the script
// ran out, meaning every queued key was rejected and the call was still waiting.
Filtered Filter(const Text& ordinary, const Text& extended) {
    Filtered result{false, 0, 0};
    HeadlessOutcome outcome = HeadlessRun([&] {
        result.code = ReadKeyInSet(ordinary, extended);
        result.status = LastStatus;
    });
    result.accepted = !outcome.outOfKeys;
    return result;
}

TEST_F(KeysTest, EnterIsAcceptedButCtrlMIsNot) {
    // Ctrl+M sends the same character 0x0D as Enter but a different scan code, so the set's 0x0D
    // does not match it; 'x' is also outside the set, and only the real Enter ends the wait.
    HeadlessPushKey(0x0D, 0x32);  // Ctrl+M
    HeadlessPushKey('x', 0x2D);
    HeadlessPushKey(0x0D, ScanEnter);
    HeadlessPushText("q");
    Filtered f = Filter(Set("qQ\r"), Set(""));
    ASSERT_TRUE(f.accepted);
    EXPECT_EQ(f.code, 0x0D);
    EXPECT_EQ(f.status, 0);
    EXPECT_TRUE(KeyWaiting());  // the "q" behind Enter is still queued
}

TEST_F(KeysTest, CtrlTwinsGetCodesOfTheirOwn) {
    struct Case {
        uint8_t character, scan, expected;
    };
    // In each pair a key shares its character with a Ctrl twin, and the scan code decides the
    // result: the key with its own scan gives the plain character, and the twin gets the CtrlH,
    // CtrlI, CtrlM or CtrlBracket code. The single byte 0xFF accepts every ordinary key, so only
    // the returned code is under test.
    const Case cases[] = {
        {0x08, ScanBackspace, 0x08}, {0x08, 0x23, CtrlH},
        {0x09, ScanTab, 0x09},       {0x09, 0x17, CtrlI},
        {0x0D, ScanEnter, 0x0D},     {0x0D, 0x32, CtrlM},
        {0x1B, ScanEsc, 0x1B},       {0x1B, 0x1A, CtrlBracket},
    };
    for (const Case& c : cases) {
        HeadlessStart(MonoBuild);
        HeadlessPushKey(c.character, c.scan);
        Filtered f = Filter(Set("\xFF"), Set(""));
        ASSERT_TRUE(f.accepted);
        EXPECT_EQ(f.code, c.expected) << int(c.character) << "/" << int(c.scan);
    }
}

TEST_F(KeysTest, RangesSingleCodesAndAcceptAll) {
    struct Case {
        std::string ordinary, extended;
        uint8_t character, scan;
        bool accepted;
        uint8_t status;
    };
    // Items in a set are read in turn: three bytes whose first two are equal name a range from
    // that byte to the third, and any other byte is a single code. Ordinary keys are matched
    // against the first set and extended keys, by scan code, against the second, with LastStatus 0
    // or 1 to say which kind was taken.
    const Case cases[] = {
        {"!!z", "", ' ', 0x39, false, 0},
        {"!!z", "", '!', 0x02, true, 0},
        {"!!z", "", 'z', 0x2C, true, 0},
        {"!!z", "", '{', 0x1A, false, 0},
        {"zz!", "", 'a', 0x1E, true, 0},    // the bounds may come in either order
        {"\rzz!", "", 'a', 0x1E, true, 0},  // items are read in turn
        {"aAqQ", "", 'Q', 0x10, true, 0},
        {"aAqQ", "", 'b', 0x30, false, 0},
        {"aa", "", 'a', 0x1E, true, 0},    // a pair with no third byte is two single codes
        {"\xFF", "", 'x', 0x2D, true, 0},
        {"", "\xFF", 0, F1, true, 1},
        {"\xFF", "", 0, F1, false, 1},  // the ordinary set says nothing about extended keys
        {"", "", 0, F1, false, 1},
        {"", "", 0, Up, false, 1},
        {"qQ", "\x3B\x48", 0, Up, true, 1},
        {"qQ", "\x3B\x48", 0, Left, false, 1},
        {"qQ", "\x47\x47\x4F", 0, Left, true, 1},  // Home..End
    };
    for (const Case& c : cases) {
        HeadlessStart(MonoBuild);
        HeadlessPushKey(c.character, c.scan);
        Filtered f = Filter(Set(c.ordinary), Set(c.extended));
        EXPECT_EQ(f.accepted, c.accepted) << "set '" << c.ordinary << "' key " << int(c.character)
                                          << "/" << int(c.scan);
        if (c.accepted) {
            // An accepted ordinary key returns its character, and an extended key, whose character
            // is 0, returns its scan code.
            EXPECT_EQ(f.code, c.character != 0 ? c.character : c.scan);
            EXPECT_EQ(f.status, c.status);
        }
    }
}

TEST_F(KeysTest, RejectedKeysAreSkippedAndStatusFollowsTheAcceptedKey) {
    // F1 and Up are rejected by a set with no extended codes. With BeepOnReject off they are
    // skipped without a bell, and the status is that of the 'q' that ends the wait.
    HeadlessPushExtended(F1);
    HeadlessPushExtended(Up);
    HeadlessPushText("q");
    Filtered f = Filter(Set("qQ"), Set(""));
    ASSERT_TRUE(f.accepted);
    EXPECT_EQ(f.code, 'q');
    EXPECT_EQ(f.status, 0);
    EXPECT_EQ(HeadlessBells(), 0);
}

TEST_F(KeysTest, RejectBellOnlyWhenSwitchedOn) {
    BeepOnReject = true;
    // 'x', 'y' and F1 are each rejected and each rings once, 3 in all, before 'q' is taken.
    HeadlessPushText("xy");
    HeadlessPushExtended(F1);
    HeadlessPushText("q");
    Filtered f = Filter(Set("q"), Set(""));
    EXPECT_EQ(f.code, 'q');
    EXPECT_EQ(HeadlessBells(), 3);
}

TEST_F(KeysTest, WaitForKeyReadsAnExtendedKeyWhole) {
    HeadlessPushExtended(Up);
    HeadlessPushText("a");
    uint8_t next = 0;
    HeadlessOutcome outcome = HeadlessRun([&] {
        // WaitForKey takes both halves of the Up key, so the next read returns 'a' and nothing is
        // left queued.
        WaitForKey();
        next = ReadKeyCode();
    });
    EXPECT_FALSE(outcome.outOfKeys);
    EXPECT_EQ(next, 'a');
    EXPECT_FALSE(KeyWaiting());

    HeadlessStart(MonoBuild);
    HeadlessPushExtended(Up);
    // With only an extended key queued, WaitForKey still leaves no half of it behind.
    HeadlessRun([] { WaitForKey(); });
    EXPECT_FALSE(KeyWaiting());
}

// --- EditField ---

constexpr int FieldColumn = 21, FieldRow = 20;
constexpr uint8_t FieldAttr = 0x7F;

struct Edited {
    std::string text;
    uint8_t status;
    bool outOfKeys;
    int bells;
};

// The caller draws the text given before editing starts; do the same here.
Edited Edit(const std::string& initial, int width, int start, char caseLetter,
            uint8_t exitKey = 0x1B, bool exitIsOrdinary = true) {
    Text text = StringToText(initial);
    for (int i = 0; i < text.length; ++i) {
        // Two bytes per cell and 160 per row: row 20, column 21 puts the first letter at 19 * 160
        // + 20 * 2 = 3080, with FieldAttr in the byte after it.
        const int offset = (FieldRow - 1) * 160 + (FieldColumn - 1 + i) * 2;
        Page[offset] = static_cast<uint8_t>(text.chars[i]);
        Page[offset + 1] = FieldAttr;
    }
    Edited result{};
    HeadlessOutcome outcome = HeadlessRun([&] {
        // EditField changes text itself, so the final text is read back from it after the run.
        EditField(text, FieldColumn, FieldRow, FieldAttr, width, start, exitKey, exitIsOrdinary,
                  caseLetter);
        result.status = LastStatus;
    });
    result.text = TextToString(text);
    result.outOfKeys = outcome.outOfKeys;
    result.bells = HeadlessBells();
    return result;
}

void PushEnter() { HeadlessPushKey(0x0D, ScanEnter); }
void PushEsc() { HeadlessPushKey(0x1B, ScanEsc); }
void PushBackspace() { HeadlessPushKey(0x08, ScanBackspace); }

TEST_F(KeysTest, WidthOneFieldInUpperCase) {
    BeepOnReject = true;
    HeadlessPushText("ab");
    PushEnter();
    // Width 1 holds one letter: 'a' becomes 'A' in upper case, 'b' finds no room and rings, and
    // Enter ends the edit with status 0.
    Edited e = Edit("", 1, 1, 'U');
    EXPECT_EQ(e.text, "A");
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.bells, 1);  // the second letter did not fit
    EXPECT_EQ(HeadlessChar(FieldColumn, FieldRow), 'A');
    EXPECT_EQ(HeadlessAttr(FieldColumn, FieldRow), FieldAttr);
    // The cell after the field is compared with (1,1), an untouched cell, to show nothing was
    // drawn past the width.
    EXPECT_EQ(HeadlessChar(FieldColumn + 1, FieldRow), HeadlessChar(1, 1));
    int row = 0, column = 0;
    // The BIOS call counts from 0, so the field's first cell reads as column 20, row 19.
    BiosGetCursorPosition(row, column);
    EXPECT_EQ(column, FieldColumn - 1);  // stays on the field's only cell
    EXPECT_EQ(row, FieldRow - 1);
}

TEST_F(KeysTest, ExitKeysEndWithStatusTwo) {
    HeadlessPushText("c:");
    PushEsc();
    // The lower-case 'u' forces upper case as 'U' does; Esc as the ordinary exit key ends the edit
    // with status 2 and keeps what was typed.
    Edited e = Edit("", 10, 1, 'u');
    EXPECT_EQ(e.text, "C:");
    EXPECT_EQ(e.status, 2);

    HeadlessStart(MonoBuild);
    HeadlessPushText("x");
    HeadlessPushExtended(F1);
    // With exitIsOrdinary false the exit key is matched as an extended scan code, here F1.
    e = Edit("", 10, 1, 'n', F1, false);
    EXPECT_EQ(e.text, "x");
    EXPECT_EQ(e.status, 2);
}

TEST_F(KeysTest, CaseLetters) {
    struct Case {
        char caseLetter;
        const char* typed;
        const char* expected;
    };
    // U and u raise letters, l lowers them and N keeps them; digits and the backslash pass through
    // each one unchanged.
    const Case cases[] = {
        {'U', "aZ9\\", "AZ9\\"}, {'l', "aZ9\\", "az9\\"}, {'N', "aZ9\\", "aZ9\\"}};
    for (const Case& c : cases) {
        HeadlessStart(MonoBuild);
        HeadlessPushText(c.typed);
        PushEnter();
        EXPECT_EQ(Edit("", 10, 1, c.caseLetter).text, c.expected) << c.caseLetter;
    }
}

TEST_F(KeysTest, ReturnsAtOnceWithoutEditing) {
    struct Case {
        std::string initial;
        int width, start;
        int column, row;
        uint8_t status;
    };
    // Each case returns before reading the queued 'z'. A text longer than the field gives status
    // 1. A full field with the cursor at or past its end, a width of 0, or a column or row of 0
    // gives status 0. LastStatus is set to 9 first so that every case must write it.
    const Case cases[] = {
        {"abcdef", 5, 1, FieldColumn, FieldRow, 1},  // longer than the field
        {"abc", 3, 4, FieldColumn, FieldRow, 0},     // full, cursor after it
        {"abc", 3, 9, FieldColumn, FieldRow, 0},     // start beyond the end counts as after it
        {"", 0, 1, FieldColumn, FieldRow, 0},
        {"", 5, 1, 0, FieldRow, 0},
        {"", 5, 1, FieldColumn, 0, 0},
    };
    for (const Case& c : cases) {
        HeadlessStart(MonoBuild);
        HeadlessPushText("z");
        Text text = StringToText(c.initial);
        LastStatus = 9;
        HeadlessOutcome outcome = HeadlessRun([&] {
            EditField(text, c.column, c.row, FieldAttr, c.width, c.start, 0x1B, true, 'U');
        });
        EXPECT_FALSE(outcome.outOfKeys);
        EXPECT_EQ(LastStatus, c.status) << c.initial << " width " << c.width;
        EXPECT_EQ(TextToString(text), c.initial);
        EXPECT_TRUE(KeyWaiting());  // no key was read
    }
}

// Every case ends by typing "|" where the cursor is, then Enter, so the result shows
// where the keys left the cursor.
struct MoveCase {
    const char* name;
    std::string initial;
    int width, start;
    std::vector<uint8_t> scans;
    std::string expected;
    int bells;
};

TEST_F(KeysTest, CursorMovesAndWordJumps) {
    const std::string words = "abc def  ghi";  // one blank, then two
    // Positions count from 1 over 'abc def  ghi'. Ctrl+Right from a word's first, middle or last
    // letter stops just after that word, and from a blank it goes past the next word. Ctrl+Left
    // goes to the start of the current word, or of the one before when already at a start,
    // skipping blanks. A move with nowhere to go rings once and leaves the cursor where it was,
    // while Up and F1 are dropped without a bell.
    const MoveCase cases[] = {
        {"ctrl-left from inside a word", words, 20, 6, {CtrlLeft}, "abc |def  ghi", 0},
        {"ctrl-right from inside a word", words, 20, 6, {CtrlRight}, "abc def|  ghi", 0},
        {"ctrl-right from the first of two blanks", words, 20, 8, {CtrlRight}, "abc def  ghi|", 0},
        {"ctrl-right from a word's end", words, 20, 7, {CtrlRight}, "abc def|  ghi", 0},
        {"ctrl-right from a word's start", words, 20, 1, {CtrlRight}, "abc| def  ghi", 0},
        {"ctrl-left over two blanks", words, 20, 10, {CtrlLeft}, "abc |def  ghi", 0},
        {"ctrl-left from a word's start", words, 20, 5, {CtrlLeft}, "|abc def  ghi", 0},
        {"ctrl-left at position 1", words, 20, 1, {CtrlLeft}, "|abc def  ghi", 1},
        {"ctrl-right after the text", words, 20, 13, {CtrlRight}, "abc def  ghi|", 1},
        {"start 0 counts as 1", words, 20, 0, {Right}, "a|bc def  ghi", 0},
        {"left at position 1", "ab", 10, 1, {Left}, "|ab", 1},
        {"left", "ab", 10, 3, {Left}, "a|b", 0},
        {"right", "ab", 10, 1, {Right, Right}, "ab|", 0},
        {"right after the text", "ab", 10, 3, {Right}, "ab|", 1},
        {"right on an empty text", "", 10, 1, {Right}, "|", 1},
        {"right at the last column", "abc", 4, 3, {Right, Right}, "abc|", 1},
        {"other extended keys are ignored silently", "ab", 10, 2, {Up, F1}, "a|b", 0},
    };
    for (const MoveCase& c : cases) {
        HeadlessStart(MonoBuild);
        BeepOnReject = true;
        for (uint8_t scan : c.scans) HeadlessPushExtended(scan);
        // The '|' typed last is inserted at the cursor, so the expected text marks where the moves
        // ended.
        HeadlessPushText("|");
        PushEnter();
        Edited e = Edit(c.initial, c.width, c.start, 'N');
        EXPECT_EQ(e.text, c.expected) << c.name;
        EXPECT_EQ(e.bells, c.bells) << c.name;
        EXPECT_FALSE(e.outOfKeys) << c.name;
    }
}

TEST_F(KeysTest, CtrlRightInAFullFieldStopsOnTheLastCharacter) {
    // No cell after the text, so the jump lands on its last character; Del then takes it.
    HeadlessPushExtended(CtrlRight);
    HeadlessPushExtended(Del);
    PushEnter();
    // Width 12 equals the text's length, so from 'g' at 10, Ctrl+Right lands on 'i' at 12 rather
    // than at 13.
    Edited e = Edit("abc def  ghi", 12, 10, 'N');
    EXPECT_EQ(e.text, "abc def  gh");
}

TEST_F(KeysTest, DeletingRedrawsTheRestAndBlanksTheFreedCell) {
    struct Case {
        const char* name;
        int start;
        bool backspace;
        std::string expected;
    };
    // Del removes the character under the cursor and Backspace the one before it, so Del at 2 and
    // Backspace at 3 both take 'b'; Backspace after the text takes the last letter.
    const Case cases[] = {
        {"del in the middle", 2, false, "acd"},
        {"del on the last character", 4, false, "abc"},
        {"backspace in the middle", 3, true, "acd"},
        {"backspace after the text", 5, true, "abc"},
    };
    for (const Case& c : cases) {
        HeadlessStart(MonoBuild);
        if (c.backspace) {
            PushBackspace();
        } else {
            HeadlessPushExtended(Del);
        }
        PushEnter();
        Edited e = Edit("abcd", 10, c.start, 'N');
        EXPECT_EQ(e.text, c.expected) << c.name;
        // The field shows the shorter text, and the cell it freed, the fourth, is a blank; all
        // four cells stay in FieldAttr.
        EXPECT_EQ(HeadlessText(FieldColumn, FieldRow, 4), c.expected + " ") << c.name;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(HeadlessAttr(FieldColumn + i, FieldRow), FieldAttr);
    }
}

TEST_F(KeysTest, RejectedEditsChangeNothing) {
    struct Case {
        const char* name;
        std::string initial;
        int width, start;
        bool backspace;  // else Del
        std::string expected;
    };
    // Each edit has nothing to remove, so it rings once and the text stays as it was.
    const Case cases[] = {
        {"backspace at position 1", "abc", 10, 1, true, "abc"},
        {"del after the text", "abc", 10, 4, false, "abc"},
        {"del on an empty text", "", 10, 1, false, ""},
    };
    for (const Case& c : cases) {
        HeadlessStart(MonoBuild);
        BeepOnReject = true;
        if (c.backspace) {
            PushBackspace();
        } else {
            HeadlessPushExtended(Del);
        }
        PushEnter();
        Edited e = Edit(c.initial, c.width, c.start, 'N');
        EXPECT_EQ(e.text, c.expected) << c.name;
        EXPECT_EQ(e.bells, 1) << c.name;
    }
}

TEST_F(KeysTest, InsertShiftsTheRestRightAndRedrawsIt) {
    HeadlessPushText("b");
    PushEnter();
    // Typing 'b' at position 2 inserts it before 'c', which moves one cell right and is redrawn in
    // FieldAttr.
    Edited e = Edit("ac", 10, 2, 'N');
    EXPECT_EQ(e.text, "abc");
    EXPECT_EQ(HeadlessText(FieldColumn, FieldRow, 3), "abc");
    EXPECT_EQ(HeadlessAttr(FieldColumn + 2, FieldRow), FieldAttr);
    int row = 0, column = 0;
    // Columns count from 0 here, so FieldColumn - 1 + 2 is the field's third cell.
    BiosGetCursorPosition(row, column);
    EXPECT_EQ(column, FieldColumn - 1 + 2);  // on the "c", after the inserted letter
}

TEST_F(KeysTest, ControlCharactersAndAFullFieldRejectTyping) {
    BeepOnReject = true;
    HeadlessPushKey(0x09, ScanTab);
    PushEsc();  // not the exit key here
    HeadlessPushText("xyz");
    PushEnter();
    // Tab and Esc are control characters, and 'z' finds the width of 2 already full, so each rings
    // once, 3 in all; Enter still ends the edit with status 0.
    Edited e = Edit("", 2, 1, 'N', 0, true);
    EXPECT_EQ(e.text, "xy");
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.bells, 3);
}

}  // namespace
