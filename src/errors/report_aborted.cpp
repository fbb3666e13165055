/*
 * Shows ">> name ABORTED <<" in the box, beeps and waits for any key before returning.
 */
#include "errors/error_screen.h"
#include "screen/direct_output.h"
#include "screen/keys.h"
#include "screen/sounds.h"
#include "shell/build.h"

void ReportAborted(const Text& name) {
    const uint8_t attribute = Pick(0x14, 0x07);
    Text message = MakeText("  >> ");
    // Only the first twelve characters of the name are kept.
    AppendText(message, CopyText(name, 1, 12));
    AppendChars(message, " ABORTED <<");
    WriteCentred(message, 22, 18, 37, attribute, attribute);
    Beep(2);
    DrawKeyTag(true, 36, 19, Pick(0x0C, 0x0F), Pick(0x10, 0x00));
    WaitForKey();
}
