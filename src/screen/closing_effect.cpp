#include "host/console.h"
#include "screen/direct_output.h"
#include "screen/sounds.h"

void ClosingEffect(uint8_t attribute) {
    // A blank ring grows from an 8 x 1 box at the centre to (4,2)-(77,24) in twelve steps;
    // the final clear then takes the rest of the viewport.
    int x = 37;
    int y = 13;
    while (x > 1) {
        ClearBox(x, y, 81 - x, y, attribute);
        ClearBox(x, 26 - y, 81 - x, 26 - y, attribute);
        ClearBox(x, y, x + 3, 26 - y, attribute);
        ClearBox(78 - x, y, 81 - x, 26 - y, attribute);
        x -= 3;
        y -= 1;
        WaitMilliseconds(40);
    }
    CurrentAttribute = attribute;
    ClearViewport();
}
