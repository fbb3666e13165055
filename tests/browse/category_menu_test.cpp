/*
 * Drives the category menu headlessly: keys are queued, MenuKeys, RunMenuStep or DispatchAction
 * runs under HeadlessRun, and the page, cursor, tones and waits are checked afterwards.
 * HeadlessOnKeyWait hooks run when the code waits with no key queued, so a test can inspect the
 * screen mid-run and then push the key that ends it. Each case begins with StartBrowseTest so menu
 * position, counts and changingPaths do not leak between cases. CentredPrompt rebuilds each prompt
 * line by hand, so the prompt checks do not reuse the code under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browse/category_menu.h"
#include "browse_support.h"
#include "compare/read_and_compare.h"
#include "host/dos.h"
#include "screen/keys.h"
#include "shell/start_directory.h"

namespace {

// Extended-key scan codes, pushed with HeadlessPushExtended, for the navigation keys the menu
// moves on.
constexpr uint8_t ScanHome = 0x47, ScanUp = 0x48, ScanLeft = 0x4B, ScanRight = 0x4D,
                  ScanEnd = 0x4F, ScanDown = 0x50;

// Row 24, columns 2-79, as ShowPromptLine writes it: the blanks on either side counted by
// hand from each text's length, the smaller half on the left.
std::string CentredPrompt(int number) {
    // left and right are the blanks that pad each text to the 78 columns between the markers; the
    // counts beside the texts include the lead bytes.
    struct Prompt {
        int left;
        const char* text;
        int right;
    };
    // These three bytes lead prompts 1 to 5 and are included in the lengths noted beside them: 3 +
    // 67 = 70 for the first.
    const std::string g = "\x11\xC4\xD9";
    const Prompt prompts[] = {
        {4, " to SHOW Files in this Category,  ARROWS to Move Cursor,  Q to QUIT", 4},       // 70
        {3, " to DELETE Files in this Category,  ARROWS to Move Cursor,  Q to QUIT", 3},     // 72
        {4, " to COPY Files in this Category,  ARROWS to Move Cursor,  Q to QUIT", 4},       // 70
        {4, " to MOVE Files in this Category,  ARROWS to Move Cursor,  Q to QUIT", 4},       // 70
        {1, " to Choose New Paths or Change Disks,  ARROWS to Move Cursor,  Q to QUIT", 2},  // 75
        {20, "F1 to VIEW This File,  <ESC> to ABORT", 21},                                   // 37
        {24, "Press <ESC> to ABORT Operation", 24},                                          // 30
    };
    // Valid only for 1 to 7; prompt 0 is a blank line, which the caller builds itself.
    const Prompt& p = prompts[number - 1];
    // Prompts 6 and 7 are plain text without the lead bytes.
    const std::string text = (number <= 5 ? g : std::string()) + p.text;
    // Prompt 5 gives 1 blank, 75 characters and 2 blanks, 78 in all, the odd blank going to the
    // right.
    return std::string(p.left, ' ') + text + std::string(p.right, ' ');
}

// Puts the highlight where the menu would leave it: position in runState, label and action from
// SetCellLabel, then the label in the highlight attribute, so MenuKeys starts from a consistent
// cell.
void PlaceHighlight(int column, int row) {
    runState.menuColumn = column;
    runState.menuRow = row;
    SetCellLabel();
    WriteAt(runState.menuLabel, column, row, CellHighlightAttribute);
}

// MenuKeys takes the current cell; the outcome tells whether the program ended or the queued keys
// ran out.
HeadlessOutcome RunMenuKeys() {
    return HeadlessRun([] { MenuKeys(runState.menuColumn, runState.menuRow); });
}

}  // namespace

TEST(PromptLine, EveryTextCentredInTheLineAttribute) {
    // Number 0 is included: it must blank columns 2 to 79 rather than leave the filler.
    for (int number = 0; number <= 7; ++number) {
        SCOPED_TRACE(number);
        StartBrowseTest();
        // Markers at columns 1 and 80 and filler between them prove the prompt writes exactly
        // columns 2 to 79 and replaces what was there.
        WriteAt(MakeText("#"), 1, 24, 0x00);
        WriteAt(MakeText("#"), 80, 24, 0x00);
        WriteAt(MakeText(std::string(78, 'x').c_str()), 2, 24, 0x00);
        ShowPromptLine(number);
        std::string expected = number == 0 ? std::string(78, ' ') : CentredPrompt(number);
        EXPECT_EQ(HeadlessText(2, 24, 78), expected);
        // Every cell, blanks included, must take PromptLineAttribute rather than keep the 0x00
        // written before.
        for (int c = 2; c <= 79; ++c) ASSERT_EQ(HeadlessAttr(c, 24), PromptLineAttribute) << c;
        EXPECT_EQ(HeadlessChar(1, 24), '#');
        EXPECT_EQ(HeadlessChar(80, 24), '#');
    }
}

// The labels the menu builds are the ones the summary screen carries in its grid.
TEST(CellLabel, EveryCellMatchesTheSummaryScreen) {
    StartBrowseTest();
    ShowScreen(BuiltInLibrary, "KELV-2");
    const char* expected[4][5] = {
        {"SHOW  FILES", "SHOW  FILES", "SHOW  FILES", "SHOW  FILES", "SHOW  FILES"},
        {"DELETE FM 1", "DELETE FM 2", "DELETE FM 2", "DELETE FM 1", "DELETE FM 1"},
        {"COPY   TO 2", "COPY   TO 1", "COPY   TO 2", "COPY   TO 1", "DELETE FM 2"},
        {"MOVE   TO 2", "MOVE   TO 1", "MOVE   TO 2", "MOVE   TO 1", "*CHG PATHS*"},
    };
    // Rows 14 to 17 show, delete, copy and move, except in column 67, where row 16 deletes and row
    // 17 changes paths.
    const int actions[4][5] = {{1, 1, 1, 1, 1}, {2, 2, 2, 2, 2}, {3, 3, 3, 3, 2}, {4, 4, 4, 4, 5}};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 5; ++c) {
            runState.menuColumn = MenuColumns[c];
            runState.menuRow = 14 + r;
            SetCellLabel();
            EXPECT_EQ(TextToString(runState.menuLabel), expected[r][c]) << MenuColumns[c] << "," << 14 + r;
            EXPECT_EQ(runState.menuAction, actions[r][c]);
            // The page holds what ShowScreen drew, not what SetCellLabel built, so this ties the
            // built label to the screen's grid.
            EXPECT_EQ(HeadlessText(MenuColumns[c], 14 + r, 11), expected[r][c]);
        }
    }
}

TEST(MenuKeys, MovesWrapAndRewriteThePromptOnlyWhenTheActionCanChange) {
    struct Case {
        int column, row;
        uint8_t scan;
        int toColumn, toRow;
        const char* label;
        int action;
        bool promptRewritten;
    };
    // The prompt is expected only when the row changes or the move enters or leaves column 67,
    // even where the action stays, as from 67,15 to 3,15, both deletes.
    const std::vector<Case> cases = {
        {3, 14, ScanRight, 20, 14, "SHOW  FILES", 1, false},
        {52, 14, ScanRight, 67, 14, "SHOW  FILES", 1, false},   // row 14: always SHOW
        {67, 14, ScanRight, 3, 14, "SHOW  FILES", 1, false},
        {20, 15, ScanRight, 37, 15, "DELETE FM 2", 2, false},
        {52, 16, ScanRight, 67, 16, "DELETE FM 2", 2, true},    // COPY TO 1 becomes a delete
        {67, 15, ScanRight, 3, 15, "DELETE FM 1", 2, true},     // wraps, leaves column 67
        {3, 16, ScanLeft, 67, 16, "DELETE FM 2", 2, true},      // wraps into column 67
        {67, 17, ScanLeft, 52, 17, "MOVE   TO 1", 4, true},
        {37, 17, ScanLeft, 20, 17, "MOVE   TO 1", 4, false},
        {3, 14, ScanUp, 3, 17, "MOVE   TO 2", 4, true},         // wraps to the last row
        {67, 17, ScanDown, 67, 14, "SHOW  FILES", 1, true},     // wraps to the first row
        {20, 15, ScanDown, 20, 16, "COPY   TO 1", 3, true},
        {37, 16, ScanUp, 37, 15, "DELETE FM 2", 2, true},
        {52, 16, ScanHome, 3, 14, "SHOW  FILES", 1, true},
        {20, 15, ScanEnd, 67, 17, "*CHG PATHS*", 5, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.column) + "," + std::to_string(k.row) + " scan " +
                     std::to_string(k.scan));
        // A fresh state per case, since a wrapped move in one case would otherwise start the next
        // from the wrong cell.
        StartBrowseTest();
        PlaceHighlight(k.column, k.row);
        const std::string oldLabel = TextToString(runState.menuLabel);
        // Filling row 24 with @ shows afterwards whether the move rewrote the prompt line.
        WriteAt(MakeText(std::string(78, '@').c_str()), 2, 24, 0x00);
        HeadlessPushExtended(k.scan);
        int cursorColumn = 0, cursorRow = 0;
        // The hook fires when MenuKeys waits after the move: it records the cursor there, and
        // Enter ends the call without moving again.
        HeadlessOnKeyWait([&] {
            cursorColumn = CursorColumn();
            cursorRow = CursorRow();
            HeadlessPushText("\r");
        });
        HeadlessOutcome outcome = RunMenuKeys();
        EXPECT_FALSE(outcome.ended);
        EXPECT_FALSE(outcome.outOfKeys);
        EXPECT_EQ(runState.menuColumn, k.toColumn);
        EXPECT_EQ(runState.menuRow, k.toRow);
        EXPECT_EQ(TextToString(runState.menuLabel), k.label);
        EXPECT_EQ(runState.menuAction, k.action);
        EXPECT_EQ(HeadlessText(k.toColumn, k.toRow, 11), k.label);
        for (int c = 0; c < 11; ++c) {
            EXPECT_EQ(HeadlessAttr(k.toColumn + c, k.toRow), CellHighlightAttribute);
        }
        // The old cell keeps its text but goes back to the rest attribute.
        EXPECT_EQ(HeadlessText(k.column, k.row, 11), oldLabel);
        EXPECT_EQ(HeadlessAttr(k.column, k.row), CellRestAttribute);
        // The cursor parks just past the 11-character label: a cell at column 67 puts it at 78.
        EXPECT_EQ(cursorColumn, k.toColumn + 11);
        EXPECT_EQ(cursorRow, k.toRow);
        if (k.promptRewritten) {
            EXPECT_EQ(HeadlessText(2, 24, 78), CentredPrompt(k.action));
        } else {
            EXPECT_EQ(HeadlessText(2, 24, 78), std::string(78, '@'));
        }
    }
}

TEST(MenuKeys, QuitWithEitherCaseAndEnterKeepsTheCell) {
    // Q in either case leaves the position at 0,0, the quit value; Enter below leaves it on the
    // cell.
    for (const char* key : {"q", "Q"}) {
        StartBrowseTest();
        PlaceHighlight(37, 16);
        HeadlessPushText(key);
        RunMenuKeys();
        EXPECT_EQ(runState.menuColumn, 0) << key;
        EXPECT_EQ(runState.menuRow, 0) << key;
    }
    StartBrowseTest();
    PlaceHighlight(37, 16);
    HeadlessPushText("\r");
    RunMenuKeys();
    EXPECT_EQ(runState.menuColumn, 37);
    EXPECT_EQ(runState.menuRow, 16);
}

TEST(MenuKeys, OtherKeysChangeNothing) {
    StartBrowseTest();
    PlaceHighlight(52, 15);
    const PageCopy before = CopyPage();
    // Letters, a blank, a digit, Esc, Ctrl+M (Enter's character with another scan code), F1, PgDn
    // and Del must all be ignored.
    HeadlessPushText("ax 1");
    HeadlessPushKey(0x1B, 0x01);        // Esc
    HeadlessPushKey(0x0D, 0x32);        // Ctrl+M is not Enter
    HeadlessPushExtended(0x3B);         // F1
    HeadlessPushExtended(0x51);         // PgDn
    HeadlessPushExtended(0x53);         // Del
    // The hook first fires only once every queued key is consumed; the page must be untouched
    // then, and Enter ends the run, so a second firing would mean Enter was ignored.
    int waitsWithNothingQueued = 0;
    HeadlessOnKeyWait([&] {
        ++waitsWithNothingQueued;
        if (waitsWithNothingQueued == 1) {
            EXPECT_TRUE(CopyPage() == before);
            HeadlessPushText("\r");
        }
    });
    HeadlessOutcome outcome = RunMenuKeys();
    EXPECT_FALSE(outcome.outOfKeys);
    EXPECT_EQ(waitsWithNothingQueued, 1);
    EXPECT_EQ(runState.menuColumn, 52);
    EXPECT_EQ(runState.menuRow, 15);
    EXPECT_TRUE(CopyPage() == before);
}

TEST(MenuStep, ShowsPromptHighlightAndCursorBeforeTheFirstKey) {
    StartBrowseTest();
    // Column 67 row 16 is the DELETE FM 2 cell, so the delete prompt, number 2, is expected.
    runState.categoryCount[5] = 3;
    runState.menuColumn = 67;
    runState.menuRow = 16;
    SetCellLabel();
    bool checked = false;
    HeadlessOnKeyWait([&] {
        if (checked) return;
        checked = true;
        // Before any key the prompt, the highlighted label and the cursor at 67 + 11 = 78 must
        // already be on screen.
        EXPECT_EQ(HeadlessText(2, 24, 78), CentredPrompt(2));
        EXPECT_EQ(HeadlessText(67, 16, 11), "DELETE FM 2");
        EXPECT_EQ(HeadlessAttr(67, 16), CellHighlightAttribute);
        EXPECT_EQ(CursorColumn(), 78);
        EXPECT_EQ(CursorRow(), 16);
        HeadlessPushText("Q");
    });
    // Set to 1 beforehand so the check below shows RunMenuStep clearing it.
    runState.changingPaths = 1;
    HeadlessOutcome outcome = HeadlessRun(RunMenuStep);
    EXPECT_TRUE(checked);
    EXPECT_FALSE(outcome.outOfKeys);
    EXPECT_EQ(runState.menuColumn, 0);
    EXPECT_EQ(runState.changingPaths, 0);
}

TEST(Dispatch, EmptyCategoryFlashesNoFilesOnEveryCellAndRestoresTheScreen) {
    for (int column : MenuColumns) {
        for (int row = 14; row <= 17; ++row) {
            if (column == 67 && row == 17) continue;
            SCOPED_TRACE(std::to_string(column) + "," + std::to_string(row));
            StartBrowseTest();
            ShowScreen(BuiltInLibrary, "KELV-2");
            for (int c = 1; c <= 5; ++c) runState.categoryCount[c] = 1;
            // Menu columns 3, 20, 37, 52 and 67 stand for categories 1 to 5; only the cell's own
            // category is emptied, so another empty one cannot produce the sound instead.
            const int category = column == 3 ? 1 : column == 20 ? 2 : column == 37 ? 3
                                 : column == 52 ? 4 : 5;
            runState.categoryCount[category] = 0;
            runState.menuColumn = column;
            runState.menuRow = row;
            const PageCopy before = CopyPage();
            // Logs are cleared and the clock read so only this dispatch's tones, waits and time
            // count.
            HeadlessClearLogs();
            const int64_t start = HeadlessClock();
            HeadlessOutcome outcome = HeadlessRun([] { DispatchAction(runState.changingPaths); });
            EXPECT_FALSE(outcome.outOfKeys);  // no key is read
            EXPECT_EQ(runState.changingPaths, 0);
            // Sound 4: three falling sweeps of 22 tones, 4000 down to 850 Hz.
            const auto& tones = HeadlessTones();
            // 3 sweeps of 22 tones make 66; tones[21] is the last of the first sweep.
            ASSERT_EQ(tones.size(), 66u);
            EXPECT_EQ(tones.front().hertz, 4000);
            EXPECT_EQ(tones[21].hertz, 850);
            ASSERT_FALSE(HeadlessWaits().empty());
            EXPECT_EQ(HeadlessWaits().back(), 1000);
            // The lower bound adds the 1000 wait, 3 per tone over 66 tones and 150 more: 1000 +
            // 198 + 150 = 1348.
            EXPECT_GE(HeadlessClock() - start, 1000 + 66 * 3 + 150);
            // The flashed message must leave the page exactly as it was.
            EXPECT_TRUE(CopyPage() == before);
        }
    }
}

// Each SHOW FILES cell lists its own category, and in a both-sides list Drive 1 on the
// left: two real directories with files in every category, compared as the program
// compares them.
TEST(Dispatch, ShowFilesListsTheFilesOfTheCellsOwnCategory) {
    // A temporary tree holding files of every category, read by the program's own DOS layer
    // instead of built tables.
    TempTree tree;
    MakeCategoryDirectories(tree);
    std::string message;
    ASSERT_TRUE(DosInitWith(("D=" + tree.Root()).c_str(), tree.Root(), message)) << message;
    // Read after DosInitWith, since it asks the host for the current drive and directory.
    ASSERT_TRUE(ReadStartDirectory());

    struct Line {
        const char* name;
        const char* drive1Size;
        const char* drive2Size;  // nullptr in a one-sided list
    };
    struct Case {
        int column;
        std::vector<Line> lines;
    };
    const Case cases[] = {
        {3, {{"a.txt", "   100", nullptr}, {"b.txt", "   200", nullptr}}},
        {20, {{"c.txt", "   300", nullptr}}},
        {37, {{"newer.txt", "    10", "    11"}}},
        {52, {{"older.txt", "    20", "    22"}}},
        {67, {{"same.txt", "    50", "    50"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        StartBrowseTest();
        runState.path1 = MakeText("D:\\ONE\\");
        runState.path2 = MakeText("D:\\TWO\\");
        // scanFailed 0 confirms both sides were read and classified before the menu is tried.
        HeadlessRun(ReadAndCompare);
        ASSERT_EQ(runState.scanFailed, 0);
        runState.menuColumn = c.column;
        runState.menuRow = 14;
        std::vector<PageCopy> pages;
        // Each key wait captures the list page and a blank moves on; one capture means a single
        // blank was enough to leave the list.
        HeadlessOnKeyWait([&] {
            pages.push_back(CopyPage());
            HeadlessPushText(" ");
        });
        HeadlessOutcome outcome = HeadlessRun([] { DispatchAction(runState.changingPaths); });
        // Clears the hook so it does not push blanks into later waits.
        HeadlessOnKeyWait([] {});
        EXPECT_FALSE(outcome.outOfKeys);
        ASSERT_EQ(pages.size(), 1u);
        const PageCopy& list = pages[0];
        const bool bothSides = c.lines[0].drive2Size != nullptr;
        // Every file of the category, then a blank line.
        std::vector<Line> lines = c.lines;
        // A blank row after the last file shows the list stops there; its size columns are six
        // blanks.
        lines.push_back({"", "      ", bothSides ? "      " : nullptr});
        for (size_t k = 0; k < lines.size(); ++k) {
            std::string name = lines[k].name;
            const int row = static_cast<int>(k);
            // Both-sides lists start at column 9 of row 5: newer.txt padded to 13, a separator
            // byte and a blank, then the 6-character size, 21 in all.
            if (bothSides) {
                name.resize(13, ' ');
                EXPECT_EQ(TextOf(list, 9, 5 + row, 21), name + "\xB3 " + lines[k].drive1Size);
                // The Drive 2 size sits at column 50, so Drive 1 is the left one.
                EXPECT_EQ(TextOf(list, 50, 5 + row, 6), lines[k].drive2Size);
            } else {
                // One-sided lists start at column 20 of row 4: the name padded to 15, then its
                // size, 21 in all.
                name.resize(15, ' ');
                EXPECT_EQ(TextOf(list, 20, 4 + row, 21), name + lines[k].drive1Size);
            }
        }
    }
}

TEST(Dispatch, ChangePathsNeedsNoFilesAndQuitInAnOperationChangesNothing) {
    StartBrowseTest();
    runState.menuColumn = 67;
    runState.menuRow = 17;
    // Every count is zero here, yet the change-paths cell still sets changingPaths to 1 and sounds
    // nothing.
    HeadlessRun([] { DispatchAction(runState.changingPaths); });
    EXPECT_EQ(runState.changingPaths, 1);
    EXPECT_TRUE(HeadlessTones().empty());

    // A delete, copy or move cell of a category with files opens the operation box; Q
    // there brings back the screen exactly as it was, and nothing is compared again.
    for (int row = 15; row <= 17; ++row) {
        StartBrowseTest();
        ShowScreen(BuiltInLibrary, "KELV-2");
        // Category 3 gets files, so rows 15 to 17 of column 37 open the operation box instead of
        // the No Files sound.
        runState.categoryCount[3] = 2;
        runState.menuColumn = 37;
        runState.menuRow = row;
        const PageCopy before = CopyPage();
        bool boxShown = false;
        HeadlessOnKeyWait([&] {
            // All Files at column 27 of row 18 marks the box as shown when the first key is
            // awaited.
            boxShown = HeadlessText(27, 18, 9) == "All Files";
            HeadlessPushText("q");
        });
        HeadlessOutcome outcome = HeadlessRun([] { DispatchAction(runState.changingPaths); });
        EXPECT_FALSE(outcome.outOfKeys);
        EXPECT_TRUE(boxShown) << "row " << row;
        EXPECT_EQ(runState.changingPaths, 0);
        EXPECT_TRUE(HeadlessTones().empty());
        EXPECT_TRUE(HeadlessWaits().empty());
        // Q in the box must bring back the page byte for byte, with no tone or wait.
        EXPECT_TRUE(CopyPage() == before);
    }
}

TEST(MenuStep, HomeThenEnterOnAnEmptyFirstCategoryEndsWithTheShowPrompt) {
    StartBrowseTest();
    ShowScreen(BuiltInLibrary, "KELV-2");
    runState.menuColumn = 52;
    runState.menuRow = 16;
    SetCellLabel();
    // Home from 52,16 goes to 3,14; Enter there finds category 1 empty, since StartBrowseTest
    // zeroed every count.
    HeadlessPushExtended(ScanHome);
    HeadlessPushText("\r");
    HeadlessOutcome outcome = HeadlessRun(RunMenuStep);
    EXPECT_FALSE(outcome.outOfKeys);
    EXPECT_EQ(runState.menuColumn, 3);
    EXPECT_EQ(runState.menuRow, 14);
    EXPECT_EQ(HeadlessTones().size(), 66u);  // "No Files"
    // After the flash the menu is back on 3,14 with the SHOW prompt and highlight, and 52,16 at
    // rest.
    EXPECT_EQ(HeadlessText(2, 24, 78), CentredPrompt(1));
    EXPECT_EQ(HeadlessAttr(3, 14), CellHighlightAttribute);
    EXPECT_EQ(HeadlessAttr(52, 16), CellRestAttribute);
}
