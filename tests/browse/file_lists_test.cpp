/*
 * Runs the one- and two-sided file lists, the no-files box and the size and name formatters
 * headlessly, and checks the pages they leave cell by cell. Each list test fills TestTables whose
 * entries mix the listed category with others, draws the summary screen with PrepareSummary, then
 * runs the list through RunCapturingPages. That helper copies the page at every key wait and
 * answers with one key, so the number of copies is the number of pages shown. After each run the
 * live page must equal the summary copy again and the cursor must reach the far corner.
 * StartBrowseTest begins every case, including each pass of a loop.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "browse/category_menu.h"
#include "browse/file_lists.h"
#include "browse_support.h"

namespace {

// Both tags are compared byte for byte: the Any Key tag is eleven cells wide and the More tag
// eight, so ExpectTag's last bracket cell is column + 10 or column + 7.
const std::string AnyKeyTag = "\xB5 Any Key \xC6";
const std::string MoreTag = "\xB5 More \xC6";
// ExpectTag requires TagBracket on the first and last cell of a tag, and TagWord on the cell two
// in, where the word starts after the opening cell and a blank.
constexpr uint8_t TagBracket = Pick(0x40, 0x07);
constexpr uint8_t TagWord = Pick(0xCE, 0x87);

// Gives eight-character names such as F007.DAT for k up to 999, so every name fits the name column
// uncut and a row can be compared as NameOf(n) plus blanks.
std::string NameOf(int k) {
    char name[16];
    std::snprintf(name, sizeof name, "F%03d.DAT", k);
    return name;
}

// Every key wait of a flow: the page as it stood, then a key to go on (a space unless
// another is given).
std::vector<PageCopy> RunCapturingPages(const std::function<void()>& flow, HeadlessKey key = {' ', 0x39}) {
    std::vector<PageCopy> pages;
    // The page is copied before the key is pushed, so pages[i] is the screen as it stood when key
    // i was asked for.
    HeadlessOnKeyWait([&] {
        pages.push_back(CopyPage());
        HeadlessPushKey(key.character, key.scan);
    });
    // ended would mean the program stopped inside the flow instead of returning to its caller;
    // every list here must come back normally.
    HeadlessOutcome outcome = HeadlessRun(flow);
    EXPECT_FALSE(outcome.ended);
    return pages;
}

void ExpectTag(const PageCopy& page, int column, int row, const std::string& tag) {
    EXPECT_EQ(TextOf(page, column, row, static_cast<int>(tag.size())), tag);
    EXPECT_EQ(AttrOf(page, column, row), TagBracket);
    EXPECT_EQ(AttrOf(page, column + 2, row), TagWord);
    EXPECT_EQ(AttrOf(page, column + static_cast<int>(tag.size()) - 1, row), TagBracket);
}

// Checks that every cell of the inclusive rectangle is a blank in ListClearAttribute; the ASSERT
// leaves the helper at the first bad cell, so one failure reports one column,row pair rather than
// hundreds.
void ExpectCleared(const PageCopy& page, int x1, int x2, int y1, int y2) {
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            ASSERT_EQ(TextOf(page, x, y, 1), " ") << x << "," << y;
            ASSERT_EQ(AttrOf(page, x, y), ListClearAttribute) << x << "," << y;
        }
    }
}

// The summary screen under the list, so that its return can be checked.
PageCopy PrepareSummary() {
    // The summary with its prompt line is the state every list must restore; the copy returned
    // here is compared cell for cell once the list has left.
    ShowScreen(BuiltInLibrary, "KELV-2");
    ShowPromptLine(1);
    return CopyPage();
}

void ExpectBackOnTheSummary(const PageCopy& before) {
    EXPECT_TRUE(CopyPage() == before);
    // The viewport is the whole page again.
    MoveCursor(80, 25);
    // The cursor reading back as 80,25 shows the move was not held inside a smaller window, which
    // the page comparison above cannot show.
    EXPECT_EQ(CursorColumn(), 80);
    EXPECT_EQ(CursorRow(), 25);
}

}  // namespace

TEST(FileLists, OneSidedPageBreaksAfterTwentyOneLines) {
    // 21 lines exactly fill rows 4 to 24 and end on Any Key; 22 spill one line onto a second page
    // behind More.
    for (int files : {21, 22}) {
        SCOPED_TRACE(files);
        StartBrowseTest();
        TestTable table;
        // Files of other categories between them are skipped.
        int k = 0;
        // Every fifth file is followed by an Identical entry, so k runs ahead of files: 22 files
        // make 26 entries, and the list is given both the entry count k and the number of listed
        // files.
        for (int f = 1; f <= files; ++f) {
            SetEntry(*table, ++k, NameOf(f), 100 + f, DosStamp(1990, 1, 2, 3, 4, 0), OnlyHere);
            if (f % 5 == 0) SetEntry(*table, ++k, "OTHER" + std::to_string(f), 1, 0, Identical);
        }
        const PageCopy before = PrepareSummary();
        std::vector<PageCopy> pages =
            RunCapturingPages([&] { ShowFilesOneSide(*table, k, OnlyHere, files); });
        ASSERT_EQ(pages.size(), files == 21 ? 1u : 2u);
        const PageCopy& first = pages[0];
        EXPECT_EQ(TextOf(first, 20, 2, 8), "FileName");
        // Only the part of row 24 left of the list is checked as blanked; the list's 21st line
        // still uses row 24 from column 20.
        EXPECT_EQ(TextOf(first, 2, 24, 16), std::string(16, ' '));  // the prompt line is blanked
        EXPECT_EQ(AttrOf(first, 2, 24), PromptLineAttribute);
        for (int row = 4; row <= 24; ++row) {
            // Row r holds file r - 3, so rows 4 to 24 show files 1 to 21, each name padded by
            // seven blanks to 15 cells; none of the Identical entries shows.
            EXPECT_EQ(TextOf(first, 20, row, 15), NameOf(row - 3) + std::string(7, ' '));
            EXPECT_EQ(AttrOf(first, 20, row), ListTextAttribute);
        }
        if (files == 21) {
            ExpectTag(first, 35, 25, AnyKeyTag);
        } else {
            ExpectTag(first, 36, 25, MoreTag);
            const PageCopy& second = pages[1];
            EXPECT_EQ(TextOf(second, 20, 4, 8), NameOf(22));
            // File 22's size is 100 + 22 = 122, right-aligned so that the six cells from column 35
            // read three blanks and 122.
            EXPECT_EQ(TextOf(second, 35, 4, 6), "   122");
            // Rows 5 to 24 between the frame columns must be blanked so nothing of page 1 shows
            // through; on row 4 only the cell before the name is checked, since the entry holds
            // the rest, and columns 18 and 62 lie outside both spans.
            ExpectCleared(second, 19, 61, 5, 24);
            ExpectCleared(second, 19, 19, 4, 4);
            ExpectTag(second, 35, 25, AnyKeyTag);
            EXPECT_EQ(TextOf(second, 18, 4, 1), "\xBA");  // the frame stays
            EXPECT_EQ(TextOf(second, 62, 4, 1), "\xBA");
        }
        // Whether the list had one page or two, the live page must match the summary copy
        // afterwards.
        ExpectBackOnTheSummary(before);
    }
}

TEST(FileLists, OneSidedColumnsDatesTimesAndNames) {
    StartBrowseTest();
    TestTable table;
    // 13:38 shows as 1:38pm, 0:05 as 12:05am and 12:00 as 12:00pm; one-digit months and hours are
    // padded with a blank, so dates start at 44 and times at 54 on every row.
    SetEntry(*table, 1, "README.TXT", 1234567, DosStamp(1989, 2, 11, 13, 38, 0), OnlyHere);
    SetEntry(*table, 2, "Z.BAT", 512, DosStamp(1991, 12, 5, 0, 5, 0), OnlyHere);
    // The 27-character name keeps its first 13 characters plus the cut mark, 14 cells.
    SetEntry(*table, 3, "a_rather_long_file_name.txt", 0, DosStamp(2001, 3, 5, 12, 0, 0), OnlyHere);
    // Control bytes 01h and 07h show as ? and do not act on the screen.
    SetEntry(*table, 4, "bad\x01\x07name", 7, DosStamp(1991, 3, 5, 9, 59, 0), OnlyHere);
    // 123456789012 is twelve digits, too wide, so it is shown in millions, truncated: 123456789012
    // / 1000000 = 123456, giving 123456M; the two-byte UTF-8 é takes one cell.
    SetEntry(*table, 5, "caf\xC3\xA9.txt", 123456789012LL, DosStamp(2020, 10, 31, 23, 59, 0), OnlyHere);
    SetEntry(*table, 6, "report_2023.txt", 123456, DosStamp(2023, 1, 5, 10, 0, 0), OnlyHere);
    PrepareSummary();
    std::vector<PageCopy> pages = RunCapturingPages([&] { ShowFilesOneSide(*table, 6, OnlyHere, 6); });
    ASSERT_EQ(pages.size(), 1u);
    const PageCopy& p = pages[0];
    // name from 20, size ending at 40, date from 44, time from 54
    EXPECT_EQ(TextOf(p, 20, 4, 41), "README.TXT     1234567   2-11-89   1:38pm");
    // Six-cell sizes such as 512 end at column 40, while the seven-cell 1234567 and 123456M run on
    // to 41: a size field pads to six cells and grows rightward, leaving two blanks before a
    // two-digit month.
    EXPECT_EQ(TextOf(p, 20, 5, 41), "Z.BAT             512   12-05-91  12:05am");
    EXPECT_EQ(TextOf(p, 20, 6, 41), "a_rather_long\xAF      0    3-05-01  12:00pm");
    EXPECT_EQ(TextOf(p, 20, 7, 41), "bad??name           7    3-05-91   9:59am");
    EXPECT_EQ(TextOf(p, 20, 8, 41), "caf\x82.txt       123456M  10-31-20  11:59pm");
    // A name as wide as the column and a six-digit size keep a blank between them.
    EXPECT_EQ(TextOf(p, 20, 9, 41), "report_2023.t\xAF 123456    1-05-23  10:00am");
    // The cells written: name, size, date, time.
    for (int c : {20, 29, 35, 41, 44, 51, 54, 60}) EXPECT_EQ(AttrOf(p, c, 4), ListTextAttribute) << c;
}

TEST(FileLists, TwoSidedPageBreaksAfterTwentyLinesAndKeepsDriveOneLeft) {
    // Rows 5 to 24 hold 20 lines, so 20 files fit one page and 21 need a second.
    for (int files : {20, 21}) {
        SCOPED_TRACE(files);
        StartBrowseTest();
        TestTable table1;
        TestTable table2;
        // Category 4, newer on Drive 2, with names of other categories on either side.
        int i = 0, j = 0;
        // Each file f is OlderHere in table1 and NewerHere in table2 and forms one line; entries
        // whose names end in 1, 2 or S are OnlyHere or Identical entries slipped in before it on
        // one side or both, which the list must step over without losing the pairing, so i and j
        // end up different.
        for (int f = 1; f <= files; ++f) {
            if (f % 3 == 0) SetEntry(*table1, ++i, NameOf(f) + "1", 5, 0, OnlyHere);
            if (f % 4 == 0) SetEntry(*table2, ++j, NameOf(f) + "2", 5, 0, OnlyHere);
            if (f % 7 == 0) {
                SetEntry(*table1, ++i, NameOf(f) + "S", 5, 0, Identical);
                SetEntry(*table2, ++j, NameOf(f) + "S", 5, 0, Identical);
            }
            SetEntry(*table1, ++i, NameOf(f), 1000 + f, DosStamp(1989, 2, 11, 13, 38, 0), OlderHere);
            SetEntry(*table2, ++j, NameOf(f), 2000 + f, DosStamp(1991, 12, 5, 0, 5, 0), NewerHere);
        }
        const PageCopy before = PrepareSummary();
        std::vector<PageCopy> pages = RunCapturingPages([&] {
            ShowFilesBothSides(*table1, i, *table2, j, OlderHere, NewerHere, files);
        });
        ASSERT_EQ(pages.size(), files == 20 ? 1u : 2u);
        const PageCopy& first = pages[0];
        // Drive 1 heads the left half although its entries are the older ones.
        EXPECT_EQ(TextOf(first, 32, 2, 7), "Drive 1");
        for (int row = 5; row <= 24; ++row) {
            const int f = row - 4;
            // Each 64-cell line from column 9: the name padded to 13 cells ending at 21, the bar
            // at 22, size 1000 + f ending at 29, the date and time, the blank mark cell at 47, the
            // bar at 48, then drive 2's size ending at 55, its date and its time ending at 72.
            EXPECT_EQ(TextOf(first, 9, row, 64),
                      NameOf(f) + "     \xB3   " + std::to_string(1000 + f) +
                          "  2-11-89  1:38pm \xB3   " + std::to_string(2000 + f) +
                          " 12-05-91 12:05am");
            EXPECT_EQ(AttrOf(first, 9, row), ListTextAttribute);
            EXPECT_EQ(AttrOf(first, 50, row), ListTextAttribute);
        }
        if (files == 20) {
            ExpectTag(first, 33, 25, AnyKeyTag);
        } else {
            ExpectTag(first, 34, 25, MoreTag);
            const PageCopy& second = pages[1];
            EXPECT_EQ(TextOf(second, 9, 5, 8), NameOf(21));
            // 1021 and 2021 are file 21's sizes on each side, in six-cell fields starting at 24
            // and 50.
            EXPECT_EQ(TextOf(second, 24, 5, 6), "  1021");
            EXPECT_EQ(TextOf(second, 50, 5, 6), "  2021");
            // Below the single line of page 2 the three field spans are blanked, while columns 22
            // and 48 keep their bars on every row.
            ExpectCleared(second, 9, 21, 6, 24);
            ExpectCleared(second, 24, 47, 6, 24);
            ExpectCleared(second, 50, 72, 6, 24);
            for (int row = 5; row <= 24; ++row) {
                ASSERT_EQ(TextOf(second, 22, row, 1), "\xB3");
                ASSERT_EQ(TextOf(second, 48, row, 1), "\xB3");
            }
            ExpectTag(second, 33, 25, AnyKeyTag);
        }
        ExpectBackOnTheSummary(before);
    }
}

// A long list needs one key to leave, not one a page: Esc leaves at once, from either list.
TEST(FileLists, EscLeavesAListAtOnce) {
    StartBrowseTest();
    TestTable table1;
    TestTable table2;
    // 50 entries per side would need three pages of 21 one-sided or three of 20 two-sided.
    for (int f = 1; f <= 50; ++f) {
        SetEntry(*table1, f, NameOf(f), f, 0, NewerHere);
        SetEntry(*table2, f, NameOf(f), f, 0, OlderHere);
    }
    const HeadlessKey esc{0x1B, 0x01};
    const PageCopy before = PrepareSummary();
    // With Esc as the only answer, exactly one page is seen before each list returns.
    EXPECT_EQ(RunCapturingPages([&] { ShowFilesOneSide(*table1, 50, NewerHere, 50); }, esc).size(), 1u);
    ExpectBackOnTheSummary(before);
    EXPECT_EQ(RunCapturingPages([&] { ShowFilesBothSides(*table1, 50, *table2, 50, NewerHere, OlderHere, 50); }, esc).size(), 1u);
    ExpectBackOnTheSummary(before);
    // Any other key still turns the page: three pages of the two-sided list.
    EXPECT_EQ(RunCapturingPages([&] { ShowFilesBothSides(*table1, 50, *table2, 50, NewerHere, OlderHere, 50); }).size(), 3u);
}

TEST(FileLists, TwoSidedLongNameIsCutAndLeavesNothingBehindOnTheNextPage) {
    StartBrowseTest();
    TestTable table1;
    TestTable table2;
    for (int f = 1; f <= 21; ++f) {
        // thirteen_char plus a number is 14 or 15 characters, past the 13-cell name column of the
        // two-sided list; file 21 is the one-letter x, alone on page 2.
        const std::string name = f <= 20 ? "thirteen_char" + std::to_string(f) : "x";
        SetEntry(*table1, f, name, 1234567, DosStamp(1990, 1, 1, 1, 1, 0), Identical);
        SetEntry(*table2, f, name, 1, DosStamp(1990, 1, 1, 1, 1, 0), Identical);
    }
    PrepareSummary();
    std::vector<PageCopy> pages = RunCapturingPages(
        [&] { ShowFilesBothSides(*table1, 21, *table2, 21, Identical, Identical, 21); });
    ASSERT_EQ(pages.size(), 2u);
    // The cut keeps 12 characters plus the cut mark.
    EXPECT_EQ(TextOf(pages[0], 9, 5, 13), "thirteen_cha\xAF");
    // 1234567 in the two-sided size field becomes 1234k (1234567 / 1000 = 1234), ending at column
    // 29 so a blank stays before the date.
    EXPECT_EQ(TextOf(pages[0], 22, 5, 8), "\xB3  1234k");  // kept clear of the date
    // The one-letter name is followed by blanks across all 13 cells, so no part of the longer
    // page-1 name remains.
    EXPECT_EQ(TextOf(pages[1], 9, 5, 13), "x            ");
}

// An identical pair (same name, same date-time) whose sizes differ is marked between the
// two sides, also where both sizes show as 1234k; no column moves, the page turn clears
// the mark, and categories 3 and 4, whose sizes differ as a rule, have none.
TEST(FileLists, TwoSidedMarksIdenticalPairsWhoseSizesDiffer) {
    StartBrowseTest();
    TestTable table1;
    TestTable table2;
    const uint32_t stamp = DosStamp(1991, 12, 5, 0, 5, 0);
    // Files 1, 5 and 20 differ; file 5 has 1234567 against 1234000, both shown as 1234k, so the
    // mark has to come from the byte counts and not the shown text, and file 20 is on the last row
    // of page 1.
    auto differs = [](int f) { return f == 1 || f == 5 || f == 20; };
    for (int f = 1; f <= 21; ++f) {
        SetEntry(*table1, f, NameOf(f), f == 5 ? 1234567 : 10, stamp, Identical);
        SetEntry(*table2, f, NameOf(f), f == 5 ? 1234000 : differs(f) ? 7 : 10, stamp, Identical);
    }
    PrepareSummary();
    std::vector<PageCopy> pages =
        RunCapturingPages([&] { ShowFilesBothSides(*table1, 21, *table2, 21, Identical, Identical, 21); });
    ASSERT_EQ(pages.size(), 2u);
    for (int row = 5; row <= 24; ++row) {
        const int f = row - 4;
        const std::string size2 = f == 5 ? " 1234k" : differs(f) ? "     7" : "    10";
        // The mark ! takes column 47 between drive 1's time and the bar; every other cell of the
        // line is as it is unmarked.
        EXPECT_EQ(TextOf(pages[0], 9, row, 64),
                  NameOf(f) + "     \xB3" + (f == 5 ? "  1234k" : "     10") + " 12-05-91 12:05am" +
                      (differs(f) ? "!" : " ") + "\xB3" + " " + size2 + " 12-05-91 12:05am")
            << row;
        // Unmarked, the cell keeps the frame's blank, as column 49 on the other side of the line.
        EXPECT_EQ(AttrOf(pages[0], 47, row), differs(f) ? SizeDiffersAttribute : AttrOf(pages[0], 49, row)) << row;
    }
    EXPECT_EQ(TextOf(pages[1], 9, 5, 8), NameOf(21));
    // Page 2 shows only file 21, unmarked, and column 47 must be blank on every row, so file 20's
    // mark is gone.
    ExpectCleared(pages[1], 47, 47, 5, 24);

    // The same tables with statuses switched keep the differing sizes, so any mark in this run
    // would come from the category and not the data.
    for (int f = 1; f <= 21; ++f) {
        table1->entries[f].status = NewerHere;
        table2->entries[f].status = OlderHere;
    }
    pages = RunCapturingPages([&] { ShowFilesBothSides(*table1, 21, *table2, 21, NewerHere, OlderHere, 21); });
    ASSERT_EQ(pages.size(), 2u);
    for (int row = 5; row <= 24; ++row) {
        EXPECT_EQ(TextOf(pages[0], 47, row, 1), " ") << row;
        EXPECT_EQ(AttrOf(pages[0], 47, row), AttrOf(pages[0], 49, row)) << row;
    }
}

TEST(FileLists, NoFilesBoxFlashesForASecondWithoutReadingAKey) {
    StartBrowseTest();
    const PageCopy before = PrepareSummary();
    // outOfKeys staying false means the box never asked for a key.
    HeadlessOutcome outcome = HeadlessRun(ShowNoFiles);
    EXPECT_FALSE(outcome.outOfKeys);
    // The headless host records 66 tones and a last wait of 1000; afterwards the page equals the
    // summary copy again, so the box has been taken down.
    EXPECT_EQ(HeadlessTones().size(), 66u);
    EXPECT_EQ(HeadlessWaits().back(), 1000);
    EXPECT_TRUE(CopyPage() == before);
}

TEST(ListFields, SizeFieldsGrowUpToTheirRoomThenShorten) {
    struct Case {
        int64_t size;
        int room;
        const char* shown;
    };
    // SizeField pads to six cells and grows digit by digit up to room; past room it divides in
    // steps of 1000, truncating, and adds k, M or G: 123456789 in 8 is 123456k, 999999999 in 6 is
    // 999M rather than 1000M, and 4294967296 in 6 is 4294M, so the steps are 1000 and not 1024.
    const Case cases[] = {
        {0, 6, "     0"},           {512, 8, "   512"},         {999999, 6, "999999"},
        {1234567, 8, "1234567"},    {12345678, 8, "12345678"},  {123456789, 8, "123456k"},
        {1234567, 6, " 1234k"},     {999999999, 6, "  999M"},   {4294967296LL, 6, " 4294M"},
        {10000000000000LL, 6, "10000G"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextToString(SizeField(c.size, c.room)), c.shown) << c.size << " in " << c.room;
    }
}

TEST(ListFields, NamesShowOnlyGlyphsAndAreCutWithAMark) {
    struct Case {
        std::string name;
        int width;
        std::string shown;
    };
    // DisplayName turns UTF-8 into one cell per character, shows ? for control characters, for
    // characters with no cell and for each byte that is not UTF-8, and over width keeps width - 1
    // characters plus the cut mark: 16 characters at width 15 keep 14.
    const std::vector<Case> cases = {
        {"FILE.TXT", 15, "FILE.TXT"},
        {"exactly15chars_", 15, "exactly15chars_"},
        {"sixteen_chars_ab", 15, "sixteen_chars_\xAF"},
        {"tab\there", 15, "tab?here"},
        {"del\x7F", 15, "del?"},
        {"\xC3\xA9t\xC3\xA9", 15, "\x82t\x82"},                 // é in code page 437
        {"\xE2\x80\xA2x", 15, "?x"},                            // a bullet would be the bell
        {"\xE6\x97\xA5.txt", 15, "?.txt"},                      // no glyph
        {"bad\xFF\xC3", 15, "bad??"},                           // not UTF-8
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 3, "\x82\x82\xAF"},  // cut by characters, not bytes
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextToString(DisplayName(StringToText(c.name), c.width)), c.shown) << c.name;
    }
}
