// Direct output on the headless page: cells, cursor, save slots, rectangles and the two
// text helpers.
#include <gtest/gtest.h>

#include "host/console.h"
#include "host/headless.h"
#include "screen/direct_output.h"
#include "support/headless_support.h"

namespace {

// Exercises the direct-output routines against the headless page, which SetUp restarts before each
// test, and reads cells back through HeadlessText, HeadlessChar, HeadlessAttr and PageAttrs.
// Writes are addressed by page column and row from 1. They run on from column 80 of one row to
// column 1 of the next, and they drop cells past row 25. Cells a call does not reach keep what the
// fresh page holds. Save slots keep their contents between SaveScreen and RestoreScreen, so SetUp
// empties them too, and the cursor tests read the shape back through the BIOS cursor call after
// each step.
class DirectOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartHeadless();
        ClearSaveSlots();
    }
};

TEST_F(DirectOutputTest, WriteAtRunsOnToTheNextRowAndPlacesTheCursorAfter) {
    // 'a' and 'b' take columns 79 and 80 of row 1 and 'c' wraps to column 1 of row 2, so the
    // cursor lands just after it at column 2, row 2.
    WriteAt(MakeText("abc"), 79, 1, 0x1E);
    EXPECT_EQ(HeadlessText(79, 1, 2), "ab");
    EXPECT_EQ(HeadlessChar(1, 2), 'c');
    EXPECT_EQ(PageAttrs(79, 1, 3), std::string(3, '\x1E'));
    EXPECT_EQ(CursorPageColumn(), 2);
    EXPECT_EQ(CursorPageRow(), 2);

    // An empty text writes no cell but still moves the cursor to the given position; the cell
    // there keeps the fresh page's attribute 0x07.
    WriteAt(MakeText(""), 40, 12, 0x70);
    EXPECT_EQ(CursorPageColumn(), 40);
    EXPECT_EQ(CursorPageRow(), 12);
    EXPECT_EQ(HeadlessAttr(40, 12), 0x07);
}

TEST_F(DirectOutputTest, WriteAtIgnoresViewportAndCurrentAttribute) {
    // Both are set to values that would shift or recolour the text if WriteAt used them; the cells
    // still land at page (1,1) with the attribute passed in.
    SetViewport(10, 10, 20, 20);
    CurrentAttribute = 0x4F;
    WriteAt(MakeText("xy"), 1, 1, 0x02);
    EXPECT_EQ(HeadlessText(1, 1, 2), "xy");
    EXPECT_EQ(HeadlessAttr(2, 1), 0x02);
}

TEST_F(DirectOutputTest, WriteAtEndingOnTheLastCellHidesTheCursorBelowThePage) {
    // The last letter fills column 80 of row 25, so the cursor moves on to column 1 of row 26, one
    // row below the page.
    WriteAt(MakeText("end"), 78, 25, 0x07);
    EXPECT_EQ(HeadlessText(78, 25, 3), "end");
    EXPECT_EQ(CursorPageRow(), 26);
    EXPECT_EQ(CursorPageColumn(), 1);
}

TEST_F(DirectOutputTest, WriteAtPastThePageDropsTheCellsOutsideIt) {
    std::vector<uint8_t> before(Page, Page + PageBytes);
    // Ten cells from column 76 of row 25: five fit before the page ends, yet the cursor still
    // advances all ten, 76 + 10 = 86, which wraps to column 6 of row 26.
    WriteAt(CharText('Z', 10), 76, 25, 0x4E);
    EXPECT_EQ(HeadlessText(76, 25, 5), "ZZZZZ");
    // Nothing else changed: the other five cells had nowhere to go.
    std::vector<uint8_t> after(Page, Page + PageBytes);
    // (24 * 80 + 75) * 2 is the byte offset of column 76, row 25, at two bytes per cell, so this
    // compares every byte before the run.
    for (int i = 0; i < (24 * 80 + 75) * 2; ++i) ASSERT_EQ(after[i], before[i]) << i;
    EXPECT_EQ(CursorPageRow(), 26);
    EXPECT_EQ(CursorPageColumn(), 6);
}

TEST_F(DirectOutputTest, PaintAttributesKeepsCharacters) {
    WriteAt(MakeText("hello"), 78, 3, 0x07);
    // Three attributes from column 79 of row 3 cover columns 79 and 80 and wrap to column 1 of row
    // 4, leaving 'h' at 78 and 'o' at (2,4) on their old attribute.
    PaintAttributes(79, 3, 3, 0x70);
    EXPECT_EQ(PageAttrs(78, 3, 1), "\x07");
    EXPECT_EQ(PageAttrs(79, 3, 3), std::string(3, '\x70'));
    EXPECT_EQ(PageAttrs(2, 4, 1), "\x07");
    EXPECT_EQ(HeadlessText(78, 3, 5), "hello");
    PaintAttributes(80, 25, 5, 0x70);  // runs off the page: only the last cell
    EXPECT_EQ(HeadlessAttr(80, 25), 0x70);
}

TEST_F(DirectOutputTest, WriteCentredSplitsTheSpareCells) {
    // A field of 8 with a 3-letter text leaves 5 spare cells: 2 go before the text and the odd one
    // goes after, giving 3. Pads take the first attribute and the text the second, and the cursor
    // ends at 5 + 8 = 13 without touching that cell.
    WriteCentred(MakeText("abc"), 5, 2, 8, 0x11, 0x22);
    EXPECT_EQ(HeadlessText(5, 2, 8), "  abc   ");
    EXPECT_EQ(PageAttrs(5, 2, 8), "\x11\x11\x22\x22\x22\x11\x11\x11");
    EXPECT_EQ(HeadlessAttr(13, 2), 0x07);
    EXPECT_EQ(CursorPageColumn(), 13);

    // Around the end of a row, the field runs on at column 1 of the next.
    WriteCentred(MakeText("ab"), 78, 5, 6, 0x11, 0x22);
    // Six cells from column 78 are columns 78 to 80 of row 5 and 1 to 3 of row 6; with 4 spare,
    // two blanks sit on each side.
    EXPECT_EQ(HeadlessText(78, 5, 3) + HeadlessText(1, 6, 3), "  ab  ");
}

TEST_F(DirectOutputTest, TextsLongerThanTheWidthAreWrittenWholeWithoutSpaces) {
    Text ten = MakeText("0123456789");
    // A 10-letter text in a field of 6 has no spare, so it is written at full length in the text
    // attribute and the eleventh cell keeps 0x07.
    WriteCentred(ten, 1, 3, 6, 0x11, 0x22);
    EXPECT_EQ(HeadlessText(1, 3, 11), "0123456789 ");
    EXPECT_EQ(PageAttrs(1, 3, 11), std::string(10, '\x22') + "\x07");
    WritePadded(ten, 1, 4, 6, 0x33);
    EXPECT_EQ(HeadlessText(1, 4, 11), "0123456789 ");
    EXPECT_EQ(PageAttrs(1, 4, 11), std::string(10, '\x33') + "\x07");
}

TEST_F(DirectOutputTest, WritePaddedFillsTheWidth) {
    // Twelve '#' go down first, so the last two show that padding stops at the given width of 10.
    WriteAt(CharText('#', 12), 1, 7, 0x07);
    WritePadded(MakeText("ab"), 1, 7, 10, 0x5A);
    EXPECT_EQ(HeadlessText(1, 7, 12), "ab        ##");
    EXPECT_EQ(PageAttrs(1, 7, 10), std::string(10, '\x5A'));
    // An empty text still fills its whole width with blanks in the pad attribute.
    WritePadded(MakeText(""), 1, 8, 3, 0x5A);
    EXPECT_EQ(PageAttrs(1, 8, 4), "\x5A\x5A\x5A\x07");
}

TEST_F(DirectOutputTest, HideCursorKeepsTheShapeAndTwiceHidesForGood) {
    uint8_t start = 0, end = 0;
    BiosGetCursorShape(start, end);
    // HideCursor stores the shape it found in CursorShape and sets the hidden shape, read back
    // here as start 0x14, end 0x00; ApplyCursorShape writes CursorShape back.
    HideCursor();
    EXPECT_EQ(CursorShape.start, start);
    EXPECT_EQ(CursorShape.end, end);
    uint8_t hiddenStart = 0, hiddenEnd = 0;
    BiosGetCursorShape(hiddenStart, hiddenEnd);
    EXPECT_EQ(hiddenStart, 0x14);
    EXPECT_EQ(hiddenEnd, 0x00);
    ApplyCursorShape();
    BiosGetCursorShape(hiddenStart, hiddenEnd);
    EXPECT_EQ(hiddenStart, start);
    EXPECT_EQ(hiddenEnd, end);

    HideCursor();
    HideCursor();  // saves the hidden shape
    // Applying now restores what the second call stored, so the cursor stays hidden.
    ApplyCursorShape();
    BiosGetCursorShape(hiddenStart, hiddenEnd);
    EXPECT_EQ(hiddenStart, 0x14);
    EXPECT_EQ(hiddenEnd, 0x00);

    // ApplyCursorShape writes whatever CursorShape holds, not only a shape that HideCursor stored.
    CursorShape = {2, 7};
    ApplyCursorShape();
    BiosGetCursorShape(hiddenStart, hiddenEnd);
    EXPECT_EQ(hiddenStart, 2);
    EXPECT_EQ(hiddenEnd, 7);
}

TEST_F(DirectOutputTest, SaveAndRestoreSlots) {
    WriteAt(MakeText("first"), 1, 1, 0x1F);
    SaveScreen(1);
    WriteAt(MakeText("second"), 1, 1, 0x2F);
    SaveScreen(1);  // replaces the first copy
    SaveScreen(2);
    WriteAt(MakeText("third!"), 1, 1, 0x3F);
    // Restoring slot 1 brings back the later copy, text and attribute, and empties the slot, as
    // the next restore shows.
    RestoreScreen(1);
    EXPECT_EQ(HeadlessText(1, 1, 6), "second");
    EXPECT_EQ(HeadlessAttr(1, 1), 0x2F);

    WriteAt(MakeText("fourth"), 1, 1, 0x4F);
    RestoreScreen(1);  // empty now: nothing happens
    EXPECT_EQ(HeadlessText(1, 1, 6), "fourth");
    RestoreScreen(2);
    EXPECT_EQ(HeadlessText(1, 1, 6), "second");

    SaveScreen(3);  // no such slot
    SaveScreen(0);
    WriteAt(MakeText("fifth!"), 1, 1, 0x4F);
    // Neither the saves nor the restores on slots 3 and 0 touch the page.
    RestoreScreen(3);
    RestoreScreen(0);
    EXPECT_EQ(HeadlessText(1, 1, 6), "fifth!");

    SaveScreen(2);
    // ClearSaveSlots empties a filled slot, so the restore below finds nothing.
    ClearSaveSlots();
    WriteAt(MakeText("sixth!"), 1, 1, 0x4F);
    RestoreScreen(2);
    EXPECT_EQ(HeadlessText(1, 1, 6), "sixth!");
}

TEST_F(DirectOutputTest, ClearBoxBlanksTheInclusiveRectangle) {
    for (int row = 1; row <= 6; ++row) WriteAt(CharText('x', 10), 1, row, 0x07);
    // Arguments are left column, top row, right column and bottom row, all inclusive: columns 3 to
    // 5 of rows 2 to 4 become blanks in 0x4E.
    ClearBox(3, 2, 5, 4, 0x4E);
    EXPECT_EQ(HeadlessText(1, 1, 7), "xxxxxxx");
    EXPECT_EQ(HeadlessText(1, 2, 7), "xx   xx");
    EXPECT_EQ(HeadlessText(1, 4, 7), "xx   xx");
    EXPECT_EQ(HeadlessText(1, 5, 7), "xxxxxxx");
    EXPECT_EQ(PageAttrs(2, 3, 5), "\x07\x4E\x4E\x4E\x07");
}

TEST_F(DirectOutputTest, ScrollBoxUpAndDown) {
    for (int row = 1; row <= 6; ++row) WriteAt(CharText(static_cast<char>('0' + row), 8), 1, row, 0x07);
    // Moving up one line, row 2 of the box takes row 3's cells and row 4 takes row 5's, and the
    // bottom row is blanked in the given attribute; columns 1 and 5 and row 6 lie outside and keep
    // their digits.
    ScrollBox('U', 2, 2, 3, 4, 1, 0x70);  // columns 2-4, rows 2-5
    EXPECT_EQ(HeadlessText(1, 2, 5), "23332");
    EXPECT_EQ(HeadlessText(1, 4, 5), "45554");
    EXPECT_EQ(HeadlessText(1, 5, 5), "5   5");
    EXPECT_EQ(HeadlessAttr(2, 5), 0x70);
    EXPECT_EQ(HeadlessText(1, 6, 5), "66666");

    // The direction letter is accepted in lower case too. Moving down two lines, rows 4 and 5 take
    // what rows 2 and 3 held, and rows 2 and 3 are blanked.
    ScrollBox('d', 2, 2, 3, 4, 2, 0x1F);
    EXPECT_EQ(HeadlessText(1, 2, 5), "2   2");
    EXPECT_EQ(HeadlessText(1, 3, 5), "3   3");
    EXPECT_EQ(HeadlessText(1, 4, 5), "43334");
    EXPECT_EQ(HeadlessText(1, 5, 5), "54445");
    EXPECT_EQ(HeadlessAttr(3, 3), 0x1F);

    ScrollBox('x', 2, 2, 3, 4, 0, 0x2F);  // 0 lines blanks the box
    for (int row = 2; row <= 5; ++row) EXPECT_EQ(HeadlessText(2, row, 3), "   ");
    EXPECT_EQ(HeadlessAttr(4, 5), 0x2F);
}

TEST_F(DirectOutputTest, RepeatChar) {
    // Counts of 0, 256 and -1 all yield an empty text; 255 is the largest count that is filled.
    EXPECT_EQ(RepeatChar('-', 0).length, 0);
    EXPECT_EQ(RepeatChar('-', 256).length, 0);
    EXPECT_EQ(RepeatChar('-', -1).length, 0);
    Text full = RepeatChar('\xCD', 255);
    EXPECT_EQ(full.length, 255);
    EXPECT_EQ(full.chars[254], '\xCD');
    EXPECT_TRUE(TextEqualsChars(RepeatChar('*', 3), "***"));
}

TEST_F(DirectOutputTest, ExpandTabs) {
    struct Case {
        const char* text;
        int limit;
        const char* expected;
    };
    // Tab stops fall every 8 columns, but a tab grows only into the spare room, the limit minus
    // the text's length, and becomes one space once that is used up. For a, tab, tab, b at limit
    // 10 the spare is 10 - 4 = 6: the first tab wants 7 spaces and gets them with all 6 extra, and
    // the second tab is one space.
    const Case cases[] = {
        {"a\tb", 255, "a       b"},
        {"a\tb", 4, "a  b"},
        {"a\tb", 3, "a b"},                     // no spare: the tab is one space
        {"01234567890123456789", 10, ""},       // longer than the limit
        {"abc", 0, ""},
        {"", 10, ""},
        {"\t", 8, "        "},
        {"abcdefgh\tx", 255, "abcdefgh        x"},  // at a stop: a whole further stop
        {"a\t\tb", 10, "a        b"},            // spare runs out in the second tab
        {"a\tb\tc", 7, "a   b c"},               // spare gone: every later tab is one space
        {"no tabs", 7, "no tabs"},
    };
    for (const Case& c : cases) {
        Text result = ExpandTabs(MakeText(c.text), c.limit);
        EXPECT_EQ(TextToString(result), c.expected) << '"' << c.text << "\" limit " << c.limit;
        // Every result fits within the limit, including the empty result for a text that is
        // already too long.
        EXPECT_LE(result.length, c.limit);
    }
}

}  // namespace
