#include "host/terminal_look.h"

namespace {

constexpr uint8_t BlinkEnable = 0x20;

// CGA order blue, green, cyan, red, magenta, brown, grey to curses' red-first order.
constexpr int CursesOfCga[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

int CursesColour(int cgaColour, int terminalColours) {
    int base = CursesOfCga[cgaColour & 7];
    return ((cgaColour & 8) && terminalColours >= 16) ? base + 8 : base;
}

CellLook ColourCellLook(uint8_t attribute, uint8_t modeControl, int terminalColours) {
    CellLook look{};
    int foreground = attribute & 0x0F;
    int background = (attribute >> 4) & 0x07;
    if (attribute & 0x80) {
        if (modeControl & BlinkEnable) {
            look.blink = true;
        } else {
            background |= 8;
        }
    }
    look.blank = foreground == background;
    look.foreground = CursesColour(foreground, terminalColours);
    look.background = CursesColour(background, terminalColours);
    // Eight-colour terminals show the bright foregrounds as bold.
    look.bold = (foreground & 8) && terminalColours < 16;
    return look;
}

CellLook MonoCellLook(uint8_t attribute, uint8_t modeControl) {
    CellLook look{};
    look.foreground = -1;
    look.background = -1;
    int foreground = attribute & 0x07;
    int background = (attribute >> 4) & 0x07;
    bool intense = attribute & 0x08;
    look.blink = (attribute & 0x80) && (modeControl & BlinkEnable);
    if (foreground == 0 && background == 0) {
        // 00h, 08h, 80h, 88h: nothing shows, not even a blinking or bright character
        look.blank = true;
        look.blink = false;
        return look;
    }
    if (foreground == 0 && background == 7) {
        look.reverse = true;
    } else if (foreground == 1 && background == 0) {
        look.underline = true;
    }
    look.bold = intense;
    return look;
}

CellLook ColourCellLookWithoutColours(uint8_t attribute, uint8_t modeControl) {
    // A cell blinks, or shows nothing, as it does on a colour screen.
    const CellLook colours = ColourCellLook(attribute, modeControl, 16);
    CellLook look{};
    look.foreground = -1;
    look.background = -1;
    look.blink = colours.blink;
    look.blank = colours.blank;
    const int foreground = attribute & 0x0F;
    const int background = (attribute >> 4) & 0x07;  // a bright background as its dark twin
    const bool bright = foreground & 8;
    switch (background) {
        case 0:  // black
        case 4:  // red
            break;
        case 7:  // light grey
            look.reverse = !bright;
            break;
        default:
            look.reverse = true;
            break;
    }
    look.bold = bright;
    return look;
}
