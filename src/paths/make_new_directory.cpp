#include "errors/error_screen.h"
#include "host/console.h"
#include "host/dos.h"
#include "paths/pick_directory.h"
#include "screen/keys.h"
#include "screen/screen_display.h"
#include "shell/run_state.h"

namespace {

constexpr uint8_t PathFieldAttribute = 0x7F;  // both builds
constexpr uint8_t KeyEsc = 0x1B;
// The fields as wide as their boxes leave room for: the letter's field runs from column
// 48 to 57 inside ENTRDRIV, the path's from 21 to 69 inside NEWDIREC. Wider, typing would
// run over the frames and on into the next row.
constexpr int DriveFieldCells = 10;
constexpr int PathFieldCells = 49;

}  // namespace

void MakeNewDirectory() {
    char letter = 0;
    if (!AskForDrive(DriveFieldCells, letter)) return;

    ShowScreen(BuiltInLibrary, "NEWDIREC");
    CurrentAttribute = PathFieldAttribute;
    Text path{};
    EditField(path, 21, 20, PathFieldAttribute, PathFieldCells, 1, KeyEsc, true, 'U');
    if (LastStatus != 0) return;
    // A drive typed in front is dropped: the directory is made on the drive chosen above,
    // from its root, which is current now.
    if (TextChar(path, 2) == ':') DeleteChars(path, 1, 2);

    bool made = false;
    for (;;) {
        const int code = DosMakeDirectory(path);
        if (code == 0) {
            made = true;
            break;
        }
        bool retry = false;
        ShowErrorScreen(code, retry);
        if (!retry) break;
    }
    DosChangeDirectory(runState.startDirectory);
    if (made) MarkTreeOutOfDate(letter - 64);
}
