#include "host/console.h"
#include "screen/keys.h"
#include "screen/screen_display.h"
#include "screen/sounds.h"

void ShowBanner() {
    ShowScreen(BuiltInLibrary, "SHOWOFF1");
    // Two seconds, or less when the user presses a key; that key only ends the banner.
    if (WaitMillisecondsOrKey(2000)) WaitForKey();
}
