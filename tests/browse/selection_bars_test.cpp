// The menu's highlight and the picker's bars stand out of what they are drawn on, on every
// kind of terminal: with 16 colours, with 8, and without any, where the colour build has
// only normal and reverse video to tell its colours apart.
#include <gtest/gtest.h>

#include <string>

#include "browse/category_menu.h"
#include "host/terminal_look.h"
#include "paths/tree_window.h"
#include "shell/build.h"

namespace {

constexpr uint8_t Blinking = 0x29;  // the mode control of every screen with a bar

struct Bar {
    uint8_t bar;
    uint8_t under;  // what the bar stands out of
    const char* what;
};

const Bar Bars[] = {
    {CellHighlightAttribute, CellRestAttribute, "the menu's highlight among the resting cells"},
    {BarAttribute, TreeListAttribute, "the picker's bar on the list"},
    {RootBarAttribute, TreeListAttribute, "the picker's bar on ROOT on the list"},
};

std::string Describe(const CellLook& look) {
    return "fg " + std::to_string(look.foreground) + " bg " + std::to_string(look.background) +
           (look.bold ? " bold" : "") + (look.blink ? " blink" : "") + (look.underline ? " underline" : "") +
           (look.reverse ? " reverse" : "") + (look.blank ? " blank" : "");
}

TEST(SelectionBars, StandOutOnEveryKindOfTerminal) {
    for (const Bar& b : Bars) {
        if (MonoBuild) {
            // As a monochrome display shows them, whatever the terminal has.
            EXPECT_NE(Describe(MonoCellLook(b.bar, Blinking)), Describe(MonoCellLook(b.under, Blinking))) << b.what;
            continue;
        }
        for (int colours : {16, 8}) {
            const CellLook bar = ColourCellLook(b.bar, Blinking, colours);
            const CellLook under = ColourCellLook(b.under, Blinking, colours);
            EXPECT_FALSE(bar.blank) << b.what;
            EXPECT_TRUE(bar.foreground != under.foreground || bar.background != under.background)
                << b.what << " with " << colours << " colours: " << Describe(bar) << " on " << Describe(under);
        }
        // Without colours reverse video must tell them apart: bold or blinking alone is
        // easily missed, and many terminals show no blinking.
        const CellLook bar = ColourCellLookWithoutColours(b.bar, Blinking);
        const CellLook under = ColourCellLookWithoutColours(b.under, Blinking);
        EXPECT_NE(bar.reverse, under.reverse)
            << b.what << " without colours: " << Describe(bar) << " on " << Describe(under);
    }
}

}  // namespace
