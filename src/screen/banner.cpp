#include "host/console.h"
#include "screen/screen_display.h"
#include "screen/sounds.h"

void ShowBanner() {
    ShowScreen(BuiltInLibrary, "SHOWOFF1");
    // A plain wait: no key cuts the banner short.
    WaitMilliseconds(2000);
}
