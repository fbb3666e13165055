// Glyphs where the locale cannot show them: lines from the terminal's line-drawing set,
// joining the same sides as the glyph; everything else as plain ASCII.
#include <gtest/gtest.h>

#include <string>

#include "host/cp437.h"
#include "host/cp437_fallback.h"

namespace {

struct Sides {
    bool up, down, left, right;
    bool operator==(const Sides&) const = default;
};

// The sides each letter of the VT100 line-drawing set joins.
Sides SidesOfLetter(char letter) {
    switch (letter) {
        case 'q': return {false, false, true, true};
        case 'x': return {true, true, false, false};
        case 'l': return {false, true, false, true};
        case 'k': return {false, true, true, false};
        case 'j': return {true, false, true, false};
        case 'm': return {true, false, false, true};
        case 't': return {true, true, false, true};
        case 'u': return {true, true, true, false};
        case 'w': return {false, true, true, true};
        case 'v': return {true, false, true, true};
        case 'n': return {true, true, true, true};
        default: return {false, false, false, false};
    }
}

// Code page 437's box-drawing glyphs by the sides their lines join, single, double or mixed.
struct Shape {
    Sides sides;
    std::u32string glyphs;
};
const Shape Shapes[] = {
    {{false, false, true, true}, U"─═"},     {{true, true, false, false}, U"│║"},
    {{false, true, false, true}, U"┌╔╒╓"},   {{false, true, true, false}, U"┐╗╕╖"},
    {{true, false, true, false}, U"┘╝╛╜"},   {{true, false, false, true}, U"└╚╘╙"},
    {{true, true, false, true}, U"├╠╞╟"},    {{true, true, true, false}, U"┤╣╡╢"},
    {{false, true, true, true}, U"┬╦╤╥"},    {{true, false, true, true}, U"┴╩╧╨"},
    {{true, true, true, true}, U"┼╬╪╫"},
};

TEST(Cp437Fallback, EveryBoxGlyphBecomesTheLineJoiningTheSameSides) {
    int boxGlyphs = 0;
    for (const Shape& shape : Shapes) {
        for (char32_t glyph : shape.glyphs) {
            const int byte = Cp437FromUnicode(glyph);
            ASSERT_GE(byte, 0);
            const char letter = Cp437LineDrawing(static_cast<uint8_t>(byte));
            EXPECT_TRUE(SidesOfLetter(letter) == shape.sides)
                << std::hex << byte << "h became '" << letter << "'";
            ++boxGlyphs;
        }
    }
    EXPECT_EQ(boxGlyphs, 0xDA - 0xB3 + 1);  // B3h to DAh, every one
}

TEST(Cp437Fallback, BlocksAndShadesAreSolidOrCheckered) {
    for (int byte : {0xB0, 0xB1, 0xB2}) EXPECT_EQ(Cp437LineDrawing(static_cast<uint8_t>(byte)), 'a') << byte;
    for (int byte = 0xDB; byte <= 0xDF; ++byte) EXPECT_EQ(Cp437LineDrawing(static_cast<uint8_t>(byte)), '0') << byte;
    for (int byte = 0; byte < 256; ++byte) {
        if (byte < 0xB0 || byte > 0xDF) {
            EXPECT_EQ(Cp437LineDrawing(static_cast<uint8_t>(byte)), 0) << byte;
        }
    }
}

TEST(Cp437Fallback, EveryGlyphHasAPrintableAsciiStandIn) {
    for (int byte = 0; byte < 256; ++byte) {
        const char ascii = Cp437Ascii[static_cast<std::size_t>(byte)];
        EXPECT_TRUE(ascii >= 0x20 && ascii <= 0x7E) << std::hex << byte;
        if (byte >= 0x20 && byte <= 0x7E) {
            EXPECT_EQ(ascii, byte);
        }
    }
    // A few that tell a careless table: the arrows keep their way, the accents go.
    EXPECT_EQ(std::string({Cp437Ascii[0x18], Cp437Ascii[0x19], Cp437Ascii[0x1A], Cp437Ascii[0x1B]}), "^v><");
    EXPECT_EQ(std::string({Cp437Ascii[0x82], Cp437Ascii[0x99], Cp437Ascii[0xAF], Cp437Ascii[0xF0]}), "eO>=");
}

}  // namespace
