// How one attribute byte looks on a terminal: colours and curses video attributes, for
// the colour build (CGA colours) and for the monochrome build (as an MDA shows it).
// Pure, so the rules can be tested without a terminal.
#pragma once

#include <cstdint>

struct CellLook {
    int foreground;  // curses colour number (0-15); -1 for the monochrome build
    int background;
    bool bold;
    bool blink;
    bool underline;
    bool reverse;
    bool blank;  // the character does not show: draw a space
};

// CGA colour number (0 black, 1 blue, ... 7 light grey, 8-15 bright) to the curses
// colour (whose 1 is red and 4 blue); 8-15 stay bright only where the terminal has 16.
int CursesColour(int cgaColour, int terminalColours);

// modeControl is the adapter's mode-control value: with its blink bit (20h, as in 29h)
// attribute bit 7 blinks, without it (09h) bit 7 brightens the background.
CellLook ColourCellLook(uint8_t attribute, uint8_t modeControl, int terminalColours);
CellLook MonoCellLook(uint8_t attribute, uint8_t modeControl);
// The colour build on a terminal without colours (foreground and background -1). The
// colours are told apart as well as normal and reverse video can: black and red, the
// bare screen and the windows, stay normal; blue, green, cyan, magenta and brown, the
// boxes and bars, are reversed; on light grey, dark text is reversed and bright text
// stays normal, so a bright highlight stands out of a grey grid. Bright text is bold.
CellLook ColourCellLookWithoutColours(uint8_t attribute, uint8_t modeControl);
