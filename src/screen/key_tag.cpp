#include "host/console.h"
#include "screen/sounds.h"
#include "shell/build.h"

void DrawKeyTag(bool anyKey, int column, int row, uint8_t bracketColour, uint8_t background) {
    const uint8_t bracket = static_cast<uint8_t>(bracketColour + background);
    // The word blinks: yellow on the background in colour, blinking normal in monochrome.
    const uint8_t word = static_cast<uint8_t>(background + Pick(0x8E, 0x87));

    MoveCursor(column, row);
    CurrentAttribute = bracket;
    WriteAtCursor(MakeText("\xB5 "));
    CurrentAttribute = word;
    WriteAtCursor(MakeText(anyKey ? "Any Key" : "More"));
    CurrentAttribute = bracket;
    WriteAtCursor(MakeText(" \xC6"));
}
