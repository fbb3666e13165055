// How attribute bytes look on a terminal, for both builds.
#include <gtest/gtest.h>

#include "host/terminal_look.h"

namespace {

TEST(TerminalLook, CgaColoursMapToCursesColours) {
    // CGA: 0 black 1 blue 2 green 3 cyan 4 red 5 magenta 6 brown 7 grey; curses: 1 red, 4 blue.
    const int expected[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    // With 16 colours, the bright variant (cga + 8) maps to the curses colour plus 8. With 8
    // colours, the bright bit is dropped, so 9 gives 4, the same as 1.
    for (int cga = 0; cga < 8; ++cga) {
        EXPECT_EQ(CursesColour(cga, 16), expected[cga]) << cga;
        EXPECT_EQ(CursesColour(cga + 8, 16), expected[cga] + 8) << cga;
        EXPECT_EQ(CursesColour(cga + 8, 8), expected[cga]) << cga;
    }
}

TEST(TerminalLook, ColourBuild) {
    // The high nibble 1 is the background, giving curses 4. The low nibble E is 6 plus the bright
    // bit, so 6 maps to 3 and adding 8 gives 11. The second argument 0x29 has blinking on and 0x09
    // has it off, as the blink cases below show.
    CellLook look = ColourCellLook(0x1E, 0x29, 16);  // yellow on blue
    EXPECT_EQ(look.foreground, 11);
    EXPECT_EQ(look.background, 4);
    EXPECT_FALSE(look.bold);
    EXPECT_FALSE(look.blink);
    EXPECT_FALSE(look.blank);

    // With only 8 colours, E loses its bright bit and gives 3, and the brightness comes back as
    // bold.
    look = ColourCellLook(0x1E, 0x29, 8);  // eight colours: bright as bold
    EXPECT_EQ(look.foreground, 3);
    EXPECT_TRUE(look.bold);

    // 0xCF has bit 7 set. With blinking on, the background is C with bit 3 cleared, i.e. 4, giving
    // curses 1. With blinking off, the full C is bright red, giving 1 + 8 = 9.
    look = ColourCellLook(0xCF, 0x29, 16);  // bit 7 blinks while blinking is on
    EXPECT_TRUE(look.blink);
    EXPECT_EQ(look.background, 1);
    look = ColourCellLook(0xCF, 0x09, 16);  // and brightens the background while it is off
    EXPECT_FALSE(look.blink);
    EXPECT_EQ(look.background, 9);

    // A cell is blank when foreground and background come out equal. 0x00 and 0x77 are blank, 0x08
    // is not (8 against 0), and 0xFF with blinking off is blank (F against F).
    EXPECT_TRUE(ColourCellLook(0x00, 0x29, 16).blank);
    EXPECT_TRUE(ColourCellLook(0x77, 0x29, 16).blank);
    EXPECT_FALSE(ColourCellLook(0x08, 0x29, 16).blank);  // dark grey on black shows
    EXPECT_TRUE(ColourCellLook(0xFF, 0x09, 16).blank);   // bright white on bright white
}

TEST(TerminalLook, MonochromeBuildShowsAsAnMda) {
    struct Case {
        uint8_t attribute;
        bool bold, blink, underline, reverse, blank;
    };
    // In this table, bit 3 of a visible foreground gives bold, a low nibble of 1 or 9 gives
    // underline, 0x70 gives reverse, and bit 7 gives blink. A black foreground that is not
    // reversed is blank, whatever bits 3 and 7 hold.
    const Case cases[] = {
        {0x07, false, false, false, false, false},  // normal
        {0x0F, true, false, false, false, false},   // bright
        {0x01, false, false, true, false, false},   // underline
        {0x09, true, false, true, false, false},    // bright underline
        {0x70, false, false, false, true, false},   // reverse
        {0xF0, false, true, false, true, false},    // blinking reverse
        {0x87, false, true, false, false, false},   // blinking
        {0x00, false, false, false, false, true},   // invisible
        {0x08, false, false, false, false, true},
        {0x80, false, false, false, false, true},
        {0x88, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        CellLook look = MonoCellLook(c.attribute, 0x29);
        EXPECT_EQ(look.bold, c.bold) << std::hex << int(c.attribute);
        EXPECT_EQ(look.blink, c.blink) << std::hex << int(c.attribute);
        EXPECT_EQ(look.underline, c.underline) << std::hex << int(c.attribute);
        EXPECT_EQ(look.reverse, c.reverse) << std::hex << int(c.attribute);
        EXPECT_EQ(look.blank, c.blank) << std::hex << int(c.attribute);
        // No colour is ever chosen here; -1 leaves the terminal's own colours.
        EXPECT_EQ(look.foreground, -1);
    }
    EXPECT_FALSE(MonoCellLook(0x87, 0x09).blink);  // blinking switched off
}

TEST(TerminalLook, ColourBuildWithoutColours) {
    struct Case {
        uint8_t attribute;
        bool bold, blink, reverse, blank;
        const char* what;
    };
    // In this table, bold is bit 3 of the foreground. Every background other than black and red is
    // reversed, except grey under bright text. A grey blank is reversed and a red one is not.
    const Case cases[] = {
        {0x07, false, false, false, false, "grey on black: the bare screen"},
        {0x4F, true, false, false, false, "white on red: a window"},
        {0x40, false, false, false, false, "black on red: a window's frame"},
        {0x1F, true, false, true, false, "white on blue: a box"},
        {0x2F, true, false, true, false, "white on green"},
        {0x34, false, false, true, false, "red on cyan"},
        {0x5E, true, false, true, false, "yellow on magenta"},
        {0x60, false, false, true, false, "black on brown"},
        {0x71, false, false, true, false, "blue on grey: dark text on grey"},
        {0x7F, true, false, false, false, "white on grey: bright text on grey"},
        {0xFF, true, true, false, false, "blinking white on grey"},
        {0x9E, true, true, true, false, "blinking yellow on blue"},
        {0x77, false, false, true, true, "grey on grey: a lit blank"},
        {0x44, false, false, false, true, "red on red: a dark blank"},
    };
    for (const Case& c : cases) {
        CellLook look = ColourCellLookWithoutColours(c.attribute, 0x29);
        EXPECT_EQ(look.bold, c.bold) << c.what;
        EXPECT_EQ(look.blink, c.blink) << c.what;
        EXPECT_EQ(look.reverse, c.reverse) << c.what;
        EXPECT_EQ(look.blank, c.blank) << c.what;
        EXPECT_FALSE(look.underline) << c.what;
        EXPECT_EQ(look.foreground, -1) << c.what;
        EXPECT_EQ(look.background, -1) << c.what;
    }
    // With blinking switched off, bit 7 brightens the background, which has no look here.
    CellLook look = ColourCellLookWithoutColours(0xCF, 0x09);
    EXPECT_FALSE(look.blink);
    EXPECT_FALSE(look.reverse);
}

}  // namespace
