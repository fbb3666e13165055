// Every screen of this build drawn on the headless page and checked region by region
// against the catalogue's tables, written out here independently of the screen sources.
// The cells outside a box must stay as they were; full screens leave row 1 blank in 07h.
#include <gtest/gtest.h>

#include <array>
#include <bitset>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>

#include "host/console.h"
#include "host/headless.h"
#include "screen/screen_display.h"
#include "screens_support.h"
#include "shell/build.h"
#include "support/headless_support.h"

namespace {

// What one cell must hold.
struct Expect {
    // Whether any table region painted this cell. An uncovered cell inside the box fails the test.
    bool covered = false;
    int character = -1;       // -1: any character
    bool mayBeNul = false;    // a blank that may also be 00h
    bool nameCell = false;    // a cell of the block-letter name: lit or a gap
    // For name cells only: the attribute a lit ▀ must have and the attribute a blank gap must
    // have.
    uint8_t lit = 0, gap = 0;
    // The attributes the cell may hold. Most regions allow one, and AnyAttrOf allows several.
    std::bitset<256> attrs;
};

// The expected page, painted from a screen's table in order: a later region overrides an
// earlier one, as "unless listed below" and "other cells" read.
struct Sheet {
    // Indexed row-major through At from 1-based page columns and rows.
    std::array<Expect, PageColumns * PageRows> cells;

    // Column 1, row 1 is index 0. There is no bounds check.
    Expect& At(int column, int row) { return cells[static_cast<std::size_t>((row - 1) * PageColumns + column - 1)]; }

    // Replaces the whole Expect, so a later region also clears name, NUL and attribute-set
    // settings left by an earlier one.
    void Cell(int column, int row, int character, uint8_t attribute) {
        Expect& e = At(column, row);
        e = Expect{};
        e.covered = true;
        e.character = character;
        e.attrs.set(attribute);
    }
    void Blank(int c1, int r1, int c2, int r2, uint8_t attribute) {
        for (int r = r1; r <= r2; ++r)
            for (int c = c1; c <= c2; ++c) Cell(c, r, ' ', attribute);
    }
    void Chars(int c1, int r1, int c2, int r2, uint8_t character, uint8_t attribute) {
        for (int r = r1; r <= r2; ++r)
            for (int c = c1; c <= c2; ++c) Cell(c, r, character, attribute);
    }
    // A text on one row; lastColumn is the table's end column, checked against the text.
    void Text(int column, int row, const std::string& utf8, uint8_t attribute, int lastColumn = 0) {
        // Converts to one code page 437 byte per cell, so a box glyph such as ═ takes one column.
        const std::string bytes = Cp437(utf8);
        // "Enter Drive Letter:" is 19 bytes, so from column 28 it must end at 28 + 19 - 1 = 46.
        if (lastColumn != 0) {
            EXPECT_EQ(column + static_cast<int>(bytes.size()) - 1, lastColumn) << "table text " << utf8;
        }
        for (std::size_t k = 0; k < bytes.size(); ++k) {
            Cell(column + static_cast<int>(k), row, static_cast<uint8_t>(bytes[k]), attribute);
        }
    }
    void VLine(int column, int r1, int r2, const std::string& glyph, uint8_t attribute) {
        for (int r = r1; r <= r2; ++r) Text(column, r, glyph, attribute);
    }
    // Corners sit at c1 and c2 with c2 - c1 - 1 horizontals between them; 21 to 58 gives 36. Sides
    // fill only rows r1 + 1 to r2 - 1.
    void Frame(int c1, int r1, int c2, int r2, bool isDouble, uint8_t attribute) {
        const std::string h = isDouble ? "═" : "─", v = isDouble ? "║" : "│";
        Text(c1, r1, (isDouble ? "╔" : "┌") + Repeat(h, c2 - c1 - 1) + (isDouble ? "╗" : "┐"), attribute);
        Text(c1, r2, (isDouble ? "╚" : "└") + Repeat(h, c2 - c1 - 1) + (isDouble ? "╝" : "┘"), attribute);
        VLine(c1, r1 + 1, r2 - 1, v, attribute);
        VLine(c2, r1 + 1, r2 - 1, v, attribute);
    }
    // Only narrows the attribute. The character painted earlier stays, and the cell must already
    // be covered.
    void Attr(int c1, int r1, int c2, int r2, uint8_t attribute) {
        for (int r = r1; r <= r2; ++r)
            for (int c = c1; c <= c2; ++c) {
                Expect& e = At(c, r);
                EXPECT_TRUE(e.covered) << "table paints an attribute over nothing at " << c << "," << r;
                e.attrs.reset();
                e.attrs.set(attribute);
            }
    }
    // Replaces the allowed attributes without touching the character or the coverage, and without
    // requiring coverage.
    void AnyAttrOf(int c1, int r1, int c2, int r2, std::initializer_list<uint8_t> attributes) {
        for (int r = r1; r <= r2; ++r)
            for (int c = c1; c <= c2; ++c) {
                Expect& e = At(c, r);
                e.attrs.reset();
                for (uint8_t a : attributes) e.attrs.set(a);
            }
    }
    // Character -1 lets any character pass while the attribute is still checked.
    void AnyChars(int c1, int r1, int c2, int r2, uint8_t attribute) {
        for (int r = r1; r <= r2; ++r)
            for (int c = c1; c <= c2; ++c) Cell(c, r, -1, attribute);
    }
    // Marks only cells currently expected to be spaces, including spaces inside texts. It must
    // come after the regions it should affect, because a later Cell call clears the mark.
    void MayBeNul(int c1, int r1, int c2, int r2) {
        for (int r = r1; r <= r2; ++r)
            for (int c = c1; c <= c2; ++c) {
                if (At(c, r).character == ' ') At(c, r).mayBeNul = true;
            }
    }
    // Name cells are checked by kind rather than by character: a lit ▀ in lit, or a space in gap.
    void NameLetters(int c1, int r1, int c2, int r2, uint8_t lit, uint8_t gap) {
        for (int r = r1; r <= r2; ++r)
            for (int c = c1; c <= c2; ++c) {
                Expect& e = At(c, r);
                e = Expect{};
                e.covered = true;
                e.nameCell = true;
                e.lit = lit;
                e.gap = gap;
            }
    }
    static std::string Repeat(const std::string& glyph, int n) {
        std::string s;
        for (int k = 0; k < n; ++k) s += glyph;
        return s;
    }
};

std::string R(const std::string& glyph, int n) { return Sheet::Repeat(glyph, n); }
// Forwards to Pick with the colour build's value first and mono's second. The comment on Kelv1's
// outer blanks shows which value each build gets.
constexpr uint8_t P(uint8_t colour, uint8_t mono) { return Pick(colour, mono); }

// ---------------------------------------------------------------------------------------
// The tables.

void Entrdriv(Sheet& s) {
    // The box spans 7-73 by 23-25, so the blanks either side of the frame fill its full width.
    s.Blank(7, 23, 20, 25, P(0x07, 0x07));
    s.Blank(59, 23, 73, 25, P(0x07, 0x07));
    s.Frame(21, 23, 58, 25, true, P(0x40, 0x07));
    s.Blank(22, 24, 27, 24, P(0x4F, 0x07));
    s.Text(28, 24, "Enter Drive Letter:", P(0x4B, 0x0F), 46);
    // Column 47 is the single cell between the label's end and the field at 48-57.
    s.Blank(47, 24, 47, 24, P(0x40, 0x07));
    s.Blank(48, 24, 57, 24, P(0x4F, 0x07));
}

void Errorscr(Sheet& s) {
    s.Frame(19, 17, 59, 21, true, P(0x20, 0x07));
    s.Blank(20, 18, 58, 20, P(0x20, 0x07));
    s.Blank(22, 19, 56, 19, P(0x2F, 0x0F));
    // The bottom border is split around " Any Key ": ╚, 14 ═ and ╡ fill columns 19-34.
    s.Text(19, 21, "╚" + R("═", 14) + "╡", P(0x20, 0x07), 34);
    s.Text(35, 21, " Any Key ", P(0xAE, 0x07), 43);
    // Narrows the inner seven cells, 36-42, to their own mono attribute; the two end spaces stay
    // at 07h.
    s.Attr(36, 21, 42, 21, P(0xAE, 0x8F));
    s.Text(44, 21, "╞" + R("═", 14) + "╝", P(0x20, 0x07), 59);
}

void Newdirec(Sheet& s) {
    s.Frame(10, 17, 70, 21, true, P(0x7F, 0x07));
    s.Blank(11, 18, 69, 20, P(0x7F, 0x07));
    s.Text(13, 18, "Enter New Directory PATH (like \\TURBO\\FILES1):", P(0x74, 0x07), 58);
    s.Text(13, 20, "Path =>", P(0x7E, 0x0F), 19);
}

void Nofiles(Sheet& s) {
    s.Frame(30, 18, 47, 22, true, P(0x20, 0x07));
    s.Blank(31, 19, 46, 21, P(0x2F, 0x07));
    s.Text(35, 20, "No Files", P(0x2F, 0x0F), 42);
}

void ShowoffColour(Sheet& s) {
    // The colour SHOWOFF1 is a full screen, so rows 2-25 across all 80 columns are in the box.
    // These blanks are the margin around the frame.
    s.Blank(1, 2, 80, 3, 0x07);
    s.Blank(1, 23, 80, 25, 0x07);
    s.Blank(1, 4, 8, 22, 0x07);
    s.Blank(75, 4, 80, 22, 0x07);
    s.Frame(9, 4, 74, 22, false, 0x74);
    s.Blank(10, 5, 73, 21, 0x70);
    s.Blank(21, 6, 34, 8, 0x0A);
    s.Text(23, 7, "WELCOME TO", 0x0A, 32);
    // ▄, █ and ▀ edge the "WELCOME TO" panel (21-34 by 6-8) on its left and bottom. The 14 ▀ from
    // column 20 end at 33, and column 34 finishes the row.
    s.Text(20, 6, "▄", 0x7B);
    s.VLine(20, 7, 8, "█", 0x7B);
    s.Text(20, 9, R("▀", 14), 0x7B, 33);
    s.Blank(34, 9, 34, 9, 0x7B);
    // The band 12-71 by 11-15 is checked by the name-cell rule, and the banner test counts its
    // letters.
    s.NameLetters(12, 11, 71, 15, 0x71, 0x70);
    // Rows 17-20 are blanks in 47h. The AnyChars call below then overrides the two credit rows to
    // any character in 4Bh.
    s.Blank(34, 17, 54, 20, 0x47);
    s.AnyChars(34, 18, 54, 19, 0x4B);  // the credit lines are ours to word
    s.Text(33, 17, "▄", 0x70);
    s.VLine(33, 18, 20, "█", 0x70);
    s.Text(33, 21, R("▀", 21), 0x70, 53);
    // Cells near the right edge of the frame that may hold 00h instead of a space.
    s.MayBeNul(71, 7, 73, 10);
    s.MayBeNul(71, 17, 73, 18);
}

void ShowoffMono(Sheet& s) {
    // In mono, SHOWOFF1 is not a full screen: the box is 9-74 by 4-22, and everything outside it
    // must stay sentinel.
    s.Frame(9, 4, 74, 22, false, 0x70);
    s.Blank(10, 5, 73, 21, 0x70);
    s.Blank(39, 5, 40, 8, 0x7B);
    s.Blank(41, 5, 65, 8, 0x7F);
    s.Blank(21, 6, 34, 8, 0x0A);
    s.Text(23, 7, "WELCOME TO", 0x07, 32);
    s.Text(20, 6, "▄", 0x7F);
    s.VLine(20, 7, 8, "█", 0x7F);
    s.Text(20, 9, R("▀", 14), 0x7F, 33);
    // Lit and gap share 70h in mono, so only the characters tell letters from gaps.
    s.NameLetters(12, 11, 71, 15, 0x70, 0x70);
    s.Blank(11, 11, 11, 15, 0x71);
    s.Blank(10, 16, 10, 16, 0x71);
    s.Blank(72, 11, 73, 15, 0x7F);
    s.Blank(19, 16, 60, 16, 0x7F);
    s.Blank(19, 17, 32, 18, 0x7F);
    s.Blank(55, 17, 60, 18, 0x7F);
    s.Text(33, 17, "▄", 0x7F);
    s.VLine(33, 18, 20, "█", 0x7F);
    s.Text(33, 21, R("▀", 21), 0x7F, 53);
    // Overrides columns 34-54 of rows 17-20 to 0Fh, leaving the ▄ and █ at column 33 as painted.
    s.Blank(34, 17, 54, 20, 0x0F);
    s.AnyChars(34, 18, 54, 19, 0x0F);
    s.Blank(14, 20, 32, 21, 0x74);
    s.Blank(55, 20, 67, 20, 0x7B);
    s.Blank(54, 21, 67, 21, 0x7B);
    s.MayBeNul(71, 7, 73, 10);
    s.MayBeNul(71, 17, 73, 18);
}

void Showoff1(Sheet& s) {
    if constexpr (MonoBuild) {
        ShowoffMono(s);
    } else {
        ShowoffColour(s);
    }
}

void Showone(Sheet& s) {
    // The box spans 18-62 by 1-25, with 43 ═ between the corners.
    s.Text(18, 1, "╔" + R("═", 43) + "╗", P(0x40, 0x07), 62);
    s.Text(18, 2, "║", P(0x40, 0x07));
    s.Text(62, 2, "║", P(0x40, 0x07));
    s.Blank(19, 2, 19, 2, P(0x40, 0x0F));
    s.Blank(60, 2, 61, 2, P(0x40, 0x0F));
    // The 40-character heading runs from 20 to 59. Columns 19 and 60-61 beside it are blanks.
    s.Text(20, 2, "FileName         Size     Date      Time", P(0x43, 0x0F), 59);
    s.Text(18, 3, "╟" + R("─", 43) + "╢", P(0x40, 0x07), 62);
    s.VLine(18, 4, 24, "║", P(0x40, 0x07));
    s.VLine(62, 4, 24, "║", P(0x40, 0x07));
    // Column 19 and the interior are 0Fh in mono on rows 4-23 but 07h on row 24.
    s.Blank(19, 4, 19, 23, P(0x40, 0x0F));
    s.Blank(19, 24, 19, 24, P(0x40, 0x07));
    s.Blank(20, 4, 61, 23, P(0x4F, 0x0F));
    s.Blank(20, 24, 61, 24, P(0x4F, 0x07));
    s.Text(18, 25, "╚" + R("═", 43) + "╝", P(0x40, 0x07), 62);
}

void Showtwo(Sheet& s) {
    // Column lines sit at 7, 22, 48 and 74: ╔ at 7, 14 ═, ╤ at 22, 25 ═, ╤ at 48, 25 ═ and ╗ at
    // 74.
    s.Text(7, 1, "╔" + R("═", 14) + "╤" + R("═", 25) + "╤" + R("═", 25) + "╗", P(0x40, 0x07), 74);
    // Blanks between the lines first: the heading rows' texts then go over them.
    for (auto [from, to] : {std::pair{8, 21}, std::pair{23, 47}, std::pair{49, 73}}) {
        s.Blank(from, 2, to, 3, P(0x40, 0x0F));
        s.Blank(from, 5, to, 24, P(0x40, 0x07));
    }
    // Rows 2-3 get their lines separately from rows 5-24, because row 4 is the ╟ divider.
    for (int row : {2, 3}) {
        s.Text(7, row, "║", P(0x40, 0x07));
        s.Text(22, row, "│", P(0x40, 0x07));
        s.Text(48, row, "│", P(0x40, 0x07));
        s.Text(74, row, "║", P(0x40, 0x07));
    }
    s.VLine(7, 5, 24, "║", P(0x40, 0x07));
    s.VLine(22, 5, 24, "│", P(0x40, 0x07));
    s.VLine(48, 5, 24, "│", P(0x40, 0x07));
    s.VLine(74, 5, 24, "║", P(0x40, 0x07));
    s.Text(32, 2, "Drive 1", P(0x43, 0x0F), 38);
    s.Text(58, 2, "Drive 2", P(0x43, 0x0F), 64);
    s.Text(9, 3, "FileName", P(0x43, 0x0F), 16);
    s.Text(26, 3, "Size   Date     Time", P(0x43, 0x0F), 45);
    s.Text(52, 3, "Size   Date     Time", P(0x43, 0x0F), 71);
    s.Text(7, 4, "╟" + R("─", 14) + "┼" + R("─", 25) + "┼" + R("─", 25) + "╢", P(0x40, 0x07), 74);
    s.Text(7, 25, "╚" + R("═", 14) + "╧" + R("═", 25) + "╧" + R("═", 25) + "╝", P(0x40, 0x07), 74);
}

void Subdir1(Sheet& s) {
    s.Text(1, 1, "╔══╡", P(0x40, 0x07), 4);
    // The title fills 64 cells, 5 to 68, with ↑ and ↓ taking one cell each.
    s.Text(5, 1, std::string(" Use Cursor Keys (") + "↑" + " " + "↓" + " PgUp PgDn Home End), Select with <RETURN> ",
           P(0x4E, 0x0F), 68);
    // The title's first and last cells, both spaces, narrow to 0Eh in mono.
    s.Attr(5, 1, 5, 1, P(0x4E, 0x0E));
    s.Attr(68, 1, 68, 1, P(0x4E, 0x0E));
    s.Text(69, 1, "╞" + R("═", 10) + "╗", P(0x40, 0x07), 80);
    s.VLine(1, 2, 24, "║", P(0x40, 0x07));
    s.VLine(80, 2, 24, "║", P(0x40, 0x07));
    // The interior is 00h in mono on rows 2-23, except the single cell at 49,23, which goes to
    // 07h.
    s.Blank(2, 2, 79, 23, P(0x40, 0x00));
    s.Attr(49, 23, 49, 23, P(0x40, 0x07));
    s.Blank(2, 24, 79, 24, P(0x40, 0x07));
    s.Text(1, 25, "╚" + R("═", 78) + "╝", P(0x40, 0x07), 80);
}

void Kelv1(Sheet& s) {
    // Outer blanks: 00h characters in 00h in the colour build, spaces in 0Fh in mono.
    s.Chars(1, 2, 9, 14, P(0x00, 0x20), P(0x00, 0x0F));
    s.Chars(71, 2, 80, 14, P(0x00, 0x20), P(0x00, 0x0F));
    s.Chars(1, 8, 80, 8, P(0x00, 0x20), P(0x00, 0x0F));
    // The upper frame spans 10-70 by 2-7 inside the full-screen box of rows 2-25.
    s.Frame(10, 2, 70, 7, false, P(0x47, 0x07));
    // row 3
    s.Text(35, 3, "Kelvarin", P(0x4F, 0x0F), 42);
    s.Blank(11, 3, 11, 3, P(0x4C, 0x07));
    s.Blank(12, 3, 28, 3, P(0x4E, 0x07));
    s.Blank(34, 3, 34, 3, P(0x4E, 0x07));
    s.Blank(43, 3, 43, 3, P(0x4E, 0x07));
    s.Blank(49, 3, 69, 3, P(0x4E, 0x07));
    s.Blank(29, 3, 33, 3, P(0x4F, 0x07));
    s.Blank(44, 3, 48, 3, P(0x4F, 0x07));
    // row 4
    s.Text(23, 4, "(Version", P(0x4C, 0x07), 30);
    s.Attr(23, 4, 23, 4, P(0x4C, 0x0F));
    s.Blank(31, 4, 31, 4, P(0x4F, 0x0F));
    s.Blank(32, 4, 35, 4, P(0x4C, 0x0F));
    s.Attr(32, 4, 32, 4, P(0x4C, 0x07));  // "07h then 0Fh": the field's first cell is normal
    s.Text(36, 4, ",", P(0x4C, 0x0F));
    s.Blank(37, 4, 38, 4, P(0x4C, 0x0F));
    s.Text(39, 4, "Compiled", P(0x4C, 0x07), 46);
    s.Blank(47, 4, 55, 4, P(0x4E, 0x0F));
    s.Text(56, 4, ")", P(0x4C, 0x0F));
    s.Blank(11, 4, 22, 4, P(0x4E, 0x07));
    s.Blank(57, 4, 69, 4, P(0x4E, 0x07));
    // row 5
    s.Text(20, 5, "Directory COMPARISON and UPDATING Utility", P(0x4F, 0x0F), 60);
    // The four spaces of the title, at 29, 40, 44 and 53, go to 07h in mono. They are the gaps
    // between "Directory", "COMPARISON", "and", "UPDATING" and "Utility".
    for (int blank : {29, 40, 44, 53}) s.Attr(blank, 5, blank, 5, P(0x4F, 0x07));
    s.Blank(11, 5, 15, 5, P(0x4E, 0x07));
    s.Blank(65, 5, 69, 5, P(0x4E, 0x07));
    s.Blank(16, 5, 18, 5, P(0x4F, 0x07));
    s.Blank(62, 5, 64, 5, P(0x4F, 0x07));
    s.Blank(19, 5, 19, 5, P(0x4B, 0x07));
    s.Blank(61, 5, 61, 5, P(0x4B, 0x07));
    // row 6
    s.AnyChars(21, 6, 59, 6, P(0x43, 0x07));
    s.Blank(11, 6, 20, 6, P(0x4E, 0x07));
    s.Blank(60, 6, 69, 6, P(0x4E, 0x07));
    // the path frame
    s.Frame(10, 9, 70, 14, false, P(0x74, 0x07));
    s.Blank(11, 10, 69, 13, P(0x71, 0x07));
    s.Text(13, 10, "Enter DRIVE LETTER or COMPLETE Path:", P(0x71, 0x07), 48);
    // These ranges are the words "DRIVE LETTER" (19-30) and "COMPLETE" (35-42), taken from the
    // text starting at 13.
    s.Attr(19, 10, 30, 10, P(0x7E, 0x0F));
    s.Attr(35, 10, 42, 10, P(0x7E, 0x0F));
    s.Text(13, 12, "Drive 1-", P(0x71, 0x07), 20);
    s.Blank(22, 12, 42, 12, P(0x7F, 0x07));
    s.Blank(13, 13, 42, 13, P(0x7F, 0x07));
    // Spaces in rows 3-4 and in the path frame's interior, including the prompt's spaces, may also
    // be 00h.
    s.MayBeNul(11, 3, 69, 4);
    s.MayBeNul(11, 10, 69, 13);
    // the lower part and the key line
    s.Blank(1, 15, 80, 22, P(0x0E, 0x0F));
    s.Blank(1, 23, 7, 25, P(0x0E, 0x0F));
    s.Blank(73, 23, 80, 25, P(0x0E, 0x0F));
    // Row 24 right of the key frame is 07h in mono, unlike rows 23 and 25.
    s.Attr(73, 24, 80, 24, P(0x0E, 0x07));
    s.Frame(8, 23, 72, 25, false, P(0x74, 0x0F));
    s.Blank(9, 24, 9, 24, P(0x74, 0x0F));
    if constexpr (MonoBuild) {
        // Mono paints the line in 0Fh and turns the words after the keys to 07h. Columns 13-16 are
        // "HELP" and 67-70 are "QUIT".
        s.Text(10, 24, "F1=HELP, F2=Pick From List, F3=Make New Directory, <ESC>=QUIT", 0x0F, 70);
        s.Attr(13, 24, 16, 24, 0x07);  // HELP
        s.Attr(22, 24, 35, 24, 0x07);  // Pick From List
        s.Attr(41, 24, 58, 24, 0x07);  // Make New Directory
        s.Attr(67, 24, 70, 24, 0x07);  // QUIT
    } else {
        // Colour paints the line in 71h with the key names in 7Eh: F1 at 10-11, F2 at 19-20, F3 at
        // 38-39 and <ESC> at 61-65.
        s.Text(10, 24, "F1=Help, F2=Pick From List, F3=Make New Directory, <ESC>=Quit", 0x71, 70);
        s.Attr(10, 24, 11, 24, 0x7E);
        s.Attr(19, 24, 20, 24, 0x7E);
        s.Attr(38, 24, 39, 24, 0x7E);
        s.Attr(61, 24, 65, 24, 0x7E);
    }
    s.Blank(71, 24, 71, 24, P(0x71, 0x0F));  // the text's region ends one blank after it
    // The spaces at 18 and 60 follow the commas at 17 and 59, and they go to 74h.
    s.Blank(18, 24, 18, 24, P(0x74, 0x0F));
    s.Blank(60, 24, 60, 24, P(0x74, 0x0F));
}

void Kelv2(Sheet& s) {
    // The top frame spans the full width, 1-80 by 1-5.
    s.Frame(1, 1, 80, 5, false, P(0x4F, 0x07));
    s.Blank(2, 2, 79, 4, P(0x4F, 0x0F));
    s.Text(30, 2, R("≡", 5), P(0x4C, 0x07), 34);
    s.Text(47, 2, R("≡", 5), P(0x4C, 0x07), 51);
    s.Blank(35, 2, 35, 2, P(0x4C, 0x0F));
    s.Blank(36, 2, 46, 2, P(0x4B, 0x0F));
    s.Text(37, 2, "Kelvarin", P(0x4B, 0x0F), 44);
    s.Text(6, 3, "Disk Comparison and Updating Utility", P(0x4F, 0x0F), 41);
    s.Text(44, 3, "Version", P(0x4F, 0x0F), 50);
    s.Text(60, 3, "Compiled", P(0x4F, 0x0F), 67);
    // Columns 11-71 of row 4 are left to any character. The credit test checks that they are
    // written.
    s.AnyChars(11, 4, 71, 4, P(0x4F, 0x07));
    // The summary grid, rows 6-18: its other cells are blanks in 74h.
    s.Blank(1, 6, 80, 18, P(0x74, 0x07));
    s.Text(1, 6, "╔" + R("═", 15) + "╤" + R("═", 16) + "╦" + R("═", 45) + "╗", P(0x74, 0x07), 80);
    // These rows carry ║ at 1, 34 and 80 and │ at 17. Row 7 lacks the lines at 49 and 64 because
    // "FILES ON BOTH DRIVES" (47-66) runs across them. Rows 8, 13 and 18 are drawn as whole lines
    // instead.
    for (int row : {7, 9, 10, 11, 12, 14, 15, 16, 17}) {
        s.Text(1, row, "║", P(0x74, 0x07));
        s.Text(34, row, "║", P(0x74, 0x07));
        s.Text(80, row, "║", P(0x74, 0x07));
        s.Text(17, row, "│", P(0x74, 0x07));
        if (row != 7) {
            s.Text(49, row, "│", P(0x74, 0x07));
            s.Text(64, row, "│", P(0x74, 0x07));
        }
    }
    s.Text(4, 7, "FILES ON", P(0x71, 0x07), 11);
    s.Text(21, 7, "FILES ON", P(0x71, 0x07), 28);
    s.Text(47, 7, "FILES ON BOTH DRIVES", P(0x71, 0x07), 66);
    s.Text(1, 8, "║", P(0x74, 0x07));
    s.Text(4, 8, "Drive 1", P(0x71, 0x07), 10);
    s.Text(17, 8, "│", P(0x74, 0x07));
    s.Text(21, 8, "Drive 2", P(0x71, 0x07), 27);
    // From 34, this line holds ╟, 14 ─, ┬ at 49, 14 ─, ┬ at 64, 15 ─ and ╢ at 80.
    s.Text(34, 8, "╟" + R("─", 14) + "┬" + R("─", 14) + "┬" + R("─", 15) + "╢", P(0x74, 0x07), 80);
    const int columns[5] = {4, 21, 37, 52, 67};
    const char* const row9[5] = {"NOT ON", "NOT ON", "NEWER ON", "NEWER ON", "IDENTICAL"};
    const char* const row10[5] = {"Drive 2:", "Drive 1:", "Drive 1:", "Drive 2:", "ON BOTH:"};
    for (int k = 0; k < 5; ++k) {
        // These labels pass no end column, so their lengths go unchecked.
        s.Text(columns[k], 9, row9[k], P(0x71, 0x07));
        s.Text(columns[k], 10, row10[k], P(0x71, 0x07));
    }
    for (auto [from, to] : {std::pair{4, 16}, std::pair{21, 33}, std::pair{37, 48}, std::pair{52, 63}, std::pair{67, 79}}) {
        // Value fields in 7Fh, two rows each, between the grid's lines.
        s.Blank(from, 11, to, 12, P(0x7F, 0x07));
    }
    s.Text(1, 13,
           "╠" + R("═", 15) + "╪" + R("═", 16) + "╬" + R("═", 14) + "╪" + R("═", 14) + "╪" + R("═", 15) + "╣",
           P(0x74, 0x07), 80);
    const int gridColumns[5] = {3, 20, 37, 52, 67};
    const char* const grid[4][5] = {
        {"SHOW  FILES", "SHOW  FILES", "SHOW  FILES", "SHOW  FILES", "SHOW  FILES"},
        {"DELETE FM 1", "DELETE FM 2", "DELETE FM 2", "DELETE FM 1", "DELETE FM 1"},
        {"COPY   TO 2", "COPY   TO 1", "COPY   TO 2", "COPY   TO 1", "DELETE FM 2"},
        {"MOVE   TO 2", "MOVE   TO 1", "MOVE   TO 2", "MOVE   TO 1", "*CHG PATHS*"},
    };
    for (int r = 0; r < 4; ++r) {
        // Each grid label is 11 characters, so it ends at its start plus 10.
        for (int k = 0; k < 5; ++k) s.Text(gridColumns[k], 14 + r, grid[r][k], P(0x71, 0x07), gridColumns[k] + 10);
    }
    s.Text(1, 18,
           "╚" + R("═", 15) + "╧" + R("═", 16) + "╩" + R("═", 14) + "╧" + R("═", 14) + "╧" + R("═", 15) + "╝",
           P(0x74, 0x07), 80);
    s.Frame(1, 19, 80, 22, false, P(0x1F, 0x07));
    s.Blank(2, 20, 79, 21, P(0x1F, 0x0F));
    s.Text(2, 20, " Drive 1-", P(0x1F, 0x0F));
    s.Text(2, 21, " Drive 2-", P(0x1F, 0x0F));
    s.Frame(1, 23, 80, 25, false, P(0x71, 0x07));
    s.Blank(2, 24, 79, 24, P(0x71, 0x0F));
}

void Kelvcopy(Sheet& s) {
    // The box spans 21-59 by 9-19. The ┬ and ┴ at column 41 bound the split rows 12-14.
    s.Text(21, 9, "╔" + R("═", 37) + "╗", P(0x1C, 0x0F), 59);
    s.VLine(21, 10, 18, "║", P(0x1C, 0x0F));
    s.VLine(59, 10, 18, "║", P(0x1C, 0x0F));
    s.Blank(22, 10, 22, 10, P(0x10, 0x0F));
    s.Blank(57, 10, 58, 10, P(0x10, 0x0F));
    s.Blank(23, 10, 56, 10, P(0x1F, 0x0F));
    s.Text(21, 11, "╟" + R("─", 19) + "┬" + R("─", 17) + "╢", P(0x1C, 0x0F), 59);
    s.Blank(22, 12, 40, 14, P(0x10, 0x0F));
    s.Blank(42, 12, 58, 14, P(0x10, 0x0F));
    s.VLine(41, 12, 14, "│", P(0x1C, 0x0F));
    s.Text(23, 12, "Total In Category", P(0x1E, 0x07), 39);
    s.Blank(25, 13, 37, 14, P(0x1F, 0x0F));
    s.Text(21, 15, "╟" + R("─", 19) + "┴" + R("─", 17) + "╢", P(0x1C, 0x0F), 59);
    s.Blank(22, 16, 58, 16, P(0x10, 0x0F));
    s.Text(21, 17, "╟" + R("─", 37) + "╢", P(0x1C, 0x0F), 59);
    s.Text(27, 18, "All Files  Tag Files  Quit", P(0x13, 0x07), 52);
    // Columns 27, 38 and 49 are the capitals of "All", "Tag" and "Quit" in the text starting at
    // 27.
    for (int capital : {27, 38, 49}) s.Attr(capital, 18, capital, 18, P(0x1B, 0x0F));
    s.Blank(22, 18, 23, 18, P(0x10, 0x0F));
    s.Blank(53, 18, 58, 18, P(0x10, 0x0F));
    s.Blank(24, 18, 24, 18, P(0x1B, 0x0F));
    // The two-space gaps before each word, 25-26, 36-37 and 47-48, are overridden to 14h.
    s.Blank(25, 18, 26, 18, P(0x14, 0x0F));
    s.Blank(36, 18, 37, 18, P(0x14, 0x0F));
    s.Blank(47, 18, 48, 18, P(0x14, 0x0F));
    s.Text(21, 19, "╚" + R("═", 37) + "╝", P(0x1C, 0x0F), 59);
}

void Kelvhelp(Sheet& s) {
    const uint8_t frame = P(0x1C, 0x07), text = P(0x17, 0x07), word = P(0x1E, 0x0F), heading = P(0x1F, 0x0F),
                  key = P(0x1B, 0x0F);
    // In colour, blank cells inside the box may hold any of five attributes. Mono allows only 07h.
    auto otherBlanks = [&](int c1, int r1, int c2, int r2) {
        if constexpr (MonoBuild) {
            s.AnyAttrOf(c1, r1, c2, r2, {0x07});
        } else {
            s.AnyAttrOf(c1, r1, c2, r2, {0x17, 0x1F, 0x13, 0x16, 0x1C});
        }
    };
    s.Text(8, 4, "╔" + R("═", 63) + "╗", frame, 72);
    s.VLine(8, 5, 24, "║", frame);
    s.VLine(72, 5, 24, "║", frame);
    s.Blank(9, 5, 71, 24, text);
    // Applied before the texts, so every later Text cell, spaces included, is reset to its single
    // attribute. Only cells that no text reaches keep the wider set.
    otherBlanks(9, 5, 71, 24);
    s.Text(31, 5, "DIRECTORY ENTRY", heading, 45);
    s.Text(13, 7, "If you press <RETURN> on a blank line you may choose a", text, 66);
    // Columns 26-33 are "<RETURN>" in the text starting at 13.
    s.Attr(26, 7, 33, 7, word);
    s.Text(13, 8, "subdirectory by picking from a TREE listing of a drive.", text, 67);
    s.Text(13, 10, "You may enter a DRIVE LETTER (with or without a colon)", text, 66);
    s.Attr(29, 10, 40, 10, word);
    s.Text(13, 11, "to pick the DEFAULT DIRECTORY of that drive.", text, 56);
    s.Text(13, 13, "You may enter a COMPLETE PATH like C:\\LANGUAGE\\TURBO", text, 64);
    s.Attr(29, 13, 41, 13, word);
    s.Text(13, 14, "to choose a particular subdirectory.", text, 48);
    s.Text(8, 16, "╟" + R("─", 63) + "╢", frame, 72);
    s.Text(33, 17, "LINE EDITING", heading, 44);
    // "← →" takes three cells, 11 to 13.
    s.Text(11, 19, "← →", key, 13);
    s.Text(16, 19, ":", text);
    s.Text(18, 19, "Cursor Left/Right", text, 34);
    s.Text(44, 19, "↑", key);
    s.Text(47, 19, ":", text);
    s.Text(49, 19, "Move to 'Drive 1' Line", text, 70);
    s.Text(10, 20, "HOME", key, 13);
    s.Text(16, 20, ":", text);
    s.Text(18, 20, "Beginning of Line", text, 34);
    s.Text(43, 20, "END", key, 45);
    s.Text(47, 20, ":", text);
    s.Text(49, 20, "End of Line", text, 59);
    s.Text(10, 21, "BKSP", key, 13);
    s.Text(16, 21, ":", text);
    s.Text(18, 21, "Delete Char Left", text, 33);
    s.Text(43, 21, "DEL", key, 45);
    s.Text(47, 21, ":", text);
    s.Text(49, 21, "Delete Character", text, 64);
    s.Text(10, 22, "INS", key, 12);
    s.Text(16, 22, ":", text);
    s.Text(18, 22, "Toggle Insert/Overtype", text, 39);
    s.Text(43, 22, "◄─┘", key, 45);
    s.Text(47, 22, ":", text);
    s.Text(49, 22, "Enter Line", text, 58);
    s.Text(22, 23, "CTRL-BKSP", key, 30);
    s.Text(32, 23, ":", text);
    s.Text(34, 23, "Delete Entire Line", text, 51);
    s.Text(8, 25, "╚" + R("═", 25) + "╡", frame, 34);
    // The " Any Key" cells are 87h in mono except the leading space, which narrows back to 07h.
    s.Text(35, 25, " Any Key", P(0x9E, 0x87), 42);
    s.Attr(35, 25, 35, 25, P(0x9E, 0x07));
    s.Text(43, 25, " ", frame);
    // The space at 43, after " Any Key", may take any of the interior's blank attributes.
    otherBlanks(43, 25, 43, 25);
    s.Text(44, 25, "╞" + R("═", 27) + "╝", frame, 72);
}

void Viewfile(Sheet& s) {
    s.Text(2, 1, "╔══╡", P(0x40, 0x07), 5);
    s.Text(6, 1, " View File- ", P(0x4B, 0x0F), 17);
    s.Text(18, 1, R("═", 61) + "╗", P(0x40, 0x07), 79);
    s.VLine(2, 2, 24, "║", P(0x40, 0x07));
    s.VLine(79, 2, 24, "║", P(0x40, 0x07));
    // Columns 3-5 and 18 are 07h in mono, while 6-17 and 19-78 are 0Fh.
    s.Blank(3, 2, 5, 24, P(0x40, 0x07));
    s.Blank(18, 2, 18, 24, P(0x40, 0x07));
    s.Blank(6, 2, 17, 24, P(0x40, 0x0F));
    s.Blank(19, 2, 78, 24, P(0x40, 0x0F));
    s.Text(2, 25, "╚" + R("═", 76) + "╝", P(0x40, 0x07), 79);
}

// ---------------------------------------------------------------------------------------

struct ScreenCase {
    const char* name;
    int left, top, right, bottom;  // where the screen lands on the page
    bool fullScreen;               // drawn on rows 2-25 with row 1 blank
    // The value BiosModeControl must hold after ShowScreen.
    uint8_t modeControl;
    void (*table)(Sheet&);
};

// Only SHOWOFF1 changes with the build. Mono gets the 9-74 by 4-22 box and 09h; colour gets a full
// screen and 29h.
const ScreenCase Cases[] = {
    {"ENTRDRIV", 7, 23, 73, 25, false, 0x29, Entrdriv},
    {"ERRORSCR", 19, 17, 59, 21, false, 0x29, Errorscr},
    {"NEWDIREC", 10, 17, 70, 21, false, 0x29, Newdirec},
    {"NOFILES", 30, 18, 47, 22, false, 0x29, Nofiles},
    MonoBuild ? ScreenCase{"SHOWOFF1", 9, 4, 74, 22, false, 0x09, Showoff1}
              : ScreenCase{"SHOWOFF1", 1, 2, 80, 25, true, 0x29, Showoff1},
    {"SHOWONE", 18, 1, 62, 25, false, 0x29, Showone},
    {"SHOWTWO", 7, 1, 74, 25, false, 0x29, Showtwo},
    {"SUBDIR1", 1, 1, 80, 25, false, 0x29, Subdir1},
    {"KELV-1", 1, 2, 80, 25, true, 0x29, Kelv1},
    {"KELV-2", 1, 1, 80, 25, false, 0x29, Kelv2},
    {"KELVCOPY", 21, 9, 59, 19, false, 0x29, Kelvcopy},
    {"KELVHELP", 8, 4, 72, 25, false, 0x29, Kelvhelp},
    {"VIEWFILE", 2, 1, 79, 25, false, 0x29, Viewfile},
};

// Lets gtest print a case by its name.
void PrintTo(const ScreenCase& screen, std::ostream* out) { *out << screen.name; }

class ScreenCatalogueTest : public ::testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override {
        StartHeadless();
        InitScreenDisplay();
        // The sentinel fill lets the check below tell cells the screen never wrote.
        FillPageWithSentinel();
        // 55h differs from both 09h and 29h in Cases, so the mode-control check passes only if
        // ShowScreen set the value.
        BiosSetModeControl(0x55);
    }
};

std::string Hex(int value) {
    char text[8];
    // For example, 223 gives "DFh".
    std::snprintf(text, sizeof text, "%02Xh", value);
    return text;
}

TEST_P(ScreenCatalogueTest, DrawsEveryRegionOfItsTable) {
    const ScreenCase& screen = GetParam();
    Sheet sheet;
    screen.table(sheet);
    ShowScreen(BuiltInLibrary, screen.name);
    ASSERT_TRUE(displayState.screenShown);
    EXPECT_EQ(BiosModeControl(), screen.modeControl);

    int faults = 0;
    // Stops scanning after 20 failures to bound the output.
    for (int row = 1; row <= PageRows && faults < 20; ++row) {
        for (int column = 1; column <= PageColumns && faults < 20; ++column) {
            const uint8_t ch = HeadlessChar(column, row), attr = HeadlessAttr(column, row);
            const std::string where = std::string(screen.name) + " (" + std::to_string(column) + "," +
                                      std::to_string(row) + ") holds " + Hex(ch) + "/" + Hex(attr) + ": ";
            const bool inBox = column >= screen.left && column <= screen.right && row >= screen.top && row <= screen.bottom;
            if (!inBox) {
                // Full screens sit on rows 2-25, so row 1 lies outside the box but must be cleared
                // to a space in 07h.
                if (screen.fullScreen && row == 1) {
                    if (ch != ' ' || attr != 0x07) ADD_FAILURE() << where << "row 1 must be blank in 07h", ++faults;
                } else if (!IsSentinel(column, row)) {
                    ADD_FAILURE() << where << "outside the screen, must stay untouched", ++faults;
                }
                continue;
            }
            const Expect& e = sheet.At(column, row);
            if (!e.covered) {
                ADD_FAILURE() << where << "not covered by the table", ++faults;
                continue;
            }
            if (e.nameCell) {
                // 0xDF is ▀ in code page 437.
                const bool ok = (ch == 0xDF && attr == e.lit) || (ch == ' ' && attr == e.gap);
                if (!ok) ADD_FAILURE() << where << "a name cell is a lit ▀ or a blank gap", ++faults;
                continue;
            }
            // A cell marked by MayBeNul passes with 00h as well as with a space.
            const bool charOk = e.character < 0 || ch == e.character || (e.mayBeNul && ch == 0x00);
            if (!charOk) ADD_FAILURE() << where << "expected character " << Hex(e.character), ++faults;
            if (!e.attrs.test(attr)) ADD_FAILURE() << where << "unexpected attribute", ++faults;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllScreens, ScreenCatalogueTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<ScreenCase>& param) {
                             std::string name;
                             // Keeps only letters and digits, so "KELV-1" becomes "KELV1", since
                             // gtest parameter names cannot hold '-'.
                             for (const char* c = param.param.name; *c; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             }
                             return name;
                         });

// The banner's name: eight letters of lit cells, one after another, each set apart from the
// next by at least one column without a lit cell, and the credit lines are not blank.
TEST(ScreenCatalogue, BannerSpellsEightLettersAndCarriesCredits) {
    StartHeadless();
    InitScreenDisplay();
    ShowScreen(BuiltInLibrary, "SHOWOFF1");
    int letters = 0;
    bool inLetter = false;
    // A letter starts at each lit column that follows an unlit one, so lit, lit, unlit, lit counts
    // two.
    for (int column = 12; column <= 71; ++column) {
        bool lit = false;
        for (int row = 11; row <= 15; ++row) lit = lit || HeadlessChar(column, row) == 0xDF;
        if (lit && !inLetter) ++letters;
        inLetter = lit;
    }
    EXPECT_EQ(letters, 8);
    // Columns 34-54 of rows 18-19 are the cells the tables leave to any character.
    for (int row : {18, 19}) {
        EXPECT_NE(HeadlessText(34, row, 21), std::string(21, ' ')) << "credit line on row " << row;
    }
}

TEST(ScreenCatalogue, CreditLinesOfTheTitleScreensAreWritten) {
    StartHeadless();
    InitScreenDisplay();
    ShowScreen(BuiltInLibrary, "KELV-1");
    // KELV-1's row 6, columns 21-59, and KELV-2's row 4, columns 11-71, are the AnyChars regions
    // of their tables.
    EXPECT_NE(HeadlessText(21, 6, 39), std::string(39, ' '));
    ShowScreen(BuiltInLibrary, "KELV-2");
    EXPECT_NE(HeadlessText(11, 4, 61), std::string(61, ' '));
}

}  // namespace
