/*
 * Asks for a drive on the ENTRDRIV screen and proves it by making its root current, repeating the
 * prompt whenever the error screen offers a retry the user takes.
 */
#include "errors/error_screen.h"
#include "host/console.h"
#include "host/dos.h"
#include "paths/pick_directory.h"
#include "screen/keys.h"
#include "screen/screen_display.h"
#include "shell/build.h"

namespace {

constexpr uint8_t DriveFieldAttribute = Pick(0x4F, 0x07);
constexpr uint8_t KeyEsc = 0x1B;

}  // namespace

bool AskForDrive(int fieldCells, char& letter) {
    for (;;) {
        ShowScreen(BuiltInLibrary, "ENTRDRIV");
        CurrentAttribute = DriveFieldAttribute;
        Text field{};
        EditField(field, 48, 24, DriveFieldAttribute, fieldCells, 1, KeyEsc, true, 'U');
        // Letter stays unchanged on this path.
        if (LastStatus != 0 || field.length == 0) return false;
        // The drive is its first character; its root made current proves that it is there.
        letter = field.chars[0];
        Text root = CharText(letter);
        AppendChars(root, ":\\");
        const int code = DosChangeDirectory(root);
        // On success that root stays the current directory for the caller.
        if (code == 0) return true;
        bool retry = false;
        ShowErrorScreen(code, retry);
        if (!retry) return false;
    }
}
