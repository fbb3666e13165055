#include "browse/file_lists.h"
#include "compare/show_summary.h"
#include "host/console.h"
#include "paths/enter_paths.h"
#include "screen/direct_output.h"
#include "screen/keys.h"
#include "screen/screen_display.h"
#include "screen/sounds.h"

namespace {

constexpr uint8_t TextAttribute = Pick(0x24, 0x07);  // as the error box's own messages
// The box's inner rows are 18 to 20; its text stands in columns 21 to 57.
constexpr int TextColumn = 21;
constexpr int TextCells = 37;

// shown: already in page form, at most TextCells wide.
void WriteCentredLine(const Text& shown, int row) {
    WriteAt(shown, TextColumn + (TextCells - shown.length) / 2, row, TextAttribute);
}

}  // namespace

void ShowPathFailure(const Text& path, const Text& reason) {
    HideCursor();
    SaveScreen(2);
    ShowScreen(BuiltInLibrary, "ERRORSCR");
    WriteCentredLine(PathForDisplay(path, TextCells), 18);
    // The reason on two rows, broken at the last blank that lets the first row fit.
    int cut = reason.length;
    if (reason.length > TextCells) {
        cut = TextCells;
        while (cut > 0 && reason.chars[cut] != ' ') --cut;
        if (cut == 0) cut = TextCells;
    }
    WriteCentredLine(DisplayName(CopyText(reason, 1, cut), TextCells), 19);
    int rest = cut + 1;
    while (rest <= reason.length && reason.chars[rest - 1] == ' ') ++rest;
    WriteCentredLine(DisplayName(CopyText(reason, rest, reason.length - rest + 1), TextCells), 20);
    Beep(1);
    WaitForKey();
    RestoreScreen(2);
    ApplyCursorShape();
}
