/*
 * Shows the No Files screen for a second with a beep, then restores the saved screen.
 */
#include "browse/file_lists.h"
#include "host/console.h"
#include "screen/direct_output.h"
#include "screen/screen_display.h"
#include "screen/sounds.h"

void ShowNoFiles() {
    SaveScreen(1);
    ShowScreen(BuiltInLibrary, "NOFILES ");
    Beep(4);
    WaitMilliseconds(1000);
    RestoreScreen(1);
}
