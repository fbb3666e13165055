#include "errors/error_screen.h"

#include "errors/error_messages.h"
#include "host/console.h"
#include "screen/direct_output.h"
#include "screen/keys.h"
#include "screen/screen_display.h"
#include "screen/sounds.h"
#include "shell/build.h"

namespace {

constexpr int EscCode = 27;

}  // namespace

void ShowErrorScreen(int code, bool& retry) {
    const uint8_t textAttribute = Pick(0x24, 0x07);
    const uint8_t promptAttribute = Pick(0x20, 0x07);

    HideCursor();
    // Slot 2: slot 1 may hold the screen under a picker or dialog that called us.
    SaveScreen(2);
    retry = false;
    ShowScreen(BuiltInLibrary, "ERRORSCR");
    CurrentAttribute = textAttribute;

    const ErrorMessage* message = FindErrorMessage(code);
    if (message != nullptr && message->kind == ErrorReport) {
        WriteAt(MakeText(message->text), message->column, 19, textAttribute);
        Beep(1);
        WaitForKey();
    } else if (message != nullptr && message->kind == ErrorRetry) {
        WriteAt(MakeText(message->text), message->column, 18, textAttribute);
        WriteAt(MakeText("Correct and Press a Key to RETRY,"), 23, 19, promptAttribute);
        WriteAt(MakeText("<ESC> to ABORT"), 23, 20, promptAttribute);
        Beep(1);
        // Only the first code of an extended key is read: its scan code stays queued for
        // the caller's next key read, and the key counts as retry.
        retry = ReadKeyCode() != EscCode;
    } else if (message != nullptr) {
        // The box has no place for these: the text goes out at the cursor and is gone again
        // with the restore below, before anything waits, so the caller just gets abort.
        WriteAtCursor(MakeText(message->text));
    }

    RestoreScreen(2);
    ApplyCursorShape();
}
