#include "errors/error_screen.h"
#include "host/console.h"

bool EscapePressed() {
    if (!KeyWaiting()) return false;
    // Any other key is used up by the poll; of an extended key only its leading 0, so the
    // scan code goes to the next read.
    return ReadKeyCode() == 27;
}
