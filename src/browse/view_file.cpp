#include "browse/view_file.h"

#include "browse/category_menu.h"
#include "browse/file_lists.h"
#include "browse/view_text.h"
#include "compare/show_summary.h"
#include "host/console.h"
#include "screen/direct_output.h"
#include "screen/keys.h"
#include "screen/screen_display.h"
#include "screen/sounds.h"
#include "shell/build.h"

namespace {

constexpr uint8_t TextAttribute = Pick(0x4F, 0x07);
constexpr uint8_t TitleAttribute = Pick(0x4E, 0x07);  // the name on the frame, the page-end prompt
constexpr uint8_t FrameAttribute = Pick(0x40, 0x07);
constexpr uint8_t KeyTagBracketColour = Pick(0x00, 0x07);
constexpr uint8_t KeyTagBackground = Pick(0x40, 0x00);

// The text area inside the frame, as the viewport while a file is shown. The viewport
// reaches down onto the bottom border (row 25), which only the key tag uses.
constexpr int AreaLeft = 3;
constexpr int AreaTop = 2;
constexpr int AreaRight = 78;
constexpr int AreaBottom = 25;
constexpr int AreaWidth = AreaRight - AreaLeft + 1;  // 76
// The last viewport row text may take: the row above the bottom border.
constexpr int LastTextRow = 23;

// The title starts at column 18 and is closed by a blank and a border piece, all before
// the corner at column 79.
constexpr int TitleColumn = 18;
constexpr int TitleWidth = 79 - TitleColumn - 2;

ViewReader viewReader;
ViewLine viewLine;

void DrawFrame(const Text& title) {
    ShowPromptLine(0);
    ShowScreen(BuiltInLibrary, "VIEWFILE");
    WriteAt(title, TitleColumn, 1, TitleAttribute);
    WriteAt(MakeText("\x20\xC6"), TitleColumn + title.length, 1, FrameAttribute);
    SetViewport(AreaLeft, AreaTop, AreaRight, AreaBottom);
}

void ReportUnableToOpen() {
    WriteAtCursor(MakeText("UNABLE TO OPEN FILE"));
    WaitForKey();
    SetViewport(1, 1, PageColumns, PageRows);
}

// A page takes a line while the line begins high enough. A line of 76 cells or more
// wraps onto further rows, and the line after it begins one row further down again; a
// line that would reach the bottom border waits for the next page instead, since writing
// it would scroll the frame and push the page's first lines off unseen.
bool LineFitsPage(int row, const ViewLine& line, const Text& expanded) {
    const bool roomLeft = row < 22 || (row == 22 && line.cells.length < 80);
    return roomLeft && row + expanded.length / AreaWidth <= LastTextRow;
}

// Writes the line from the cursor's row and leaves the cursor at the start of the row
// after it, as WriteLine would. The cells go straight onto the page: the glyphs of 07h,
// 08h, 0Ah and 0Dh (bullet, inverse bullet, inverse circle, note) are codes the console's
// text output acts on instead of showing.
void WriteViewLine(const Text& cells) {
    const int row = CursorRow();
    for (int start = 0; start < cells.length; start += AreaWidth) {
        WriteAt(CopyText(cells, start + 1, AreaWidth), AreaLeft, AreaTop + row - 1 + start / AreaWidth,
                CurrentAttribute);
    }
    MoveCursor(1, row + cells.length / AreaWidth + 1);
}

// The prompt at a full page; true when the user chose to quit. The page is cleared and
// the border under the prompt put back either way.
bool AskAtPageEnd() {
    WriteAt(MakeText("\xB5\x20"), 24, 25, FrameAttribute);
    WriteAt(MakeText("Q TO QUIT ... any other key for MORE"), 26, 25, TitleAttribute);
    WriteAt(MakeText("\x20\xC6"), 62, 25, FrameAttribute);
    const Text anyKey = MakeText("\xFF");
    uint8_t key = ReadKeyInSet(anyKey, anyKey);
    if (key >= 'a' && key <= 'z') key = static_cast<uint8_t>(key - 'a' + 'A');
    ClearBox(AreaLeft, AreaTop, AreaRight, 24, FrameAttribute);
    WriteAt(RepeatChar(static_cast<char>(0xCD), 40), 24, 25, FrameAttribute);
    // The code is compared whatever key gave it: PgDn's scan code 51h is a Q too.
    return key == 'Q';
}

}  // namespace

void ViewFile(const Text& fullName) {
    DrawFrame(PathForDisplay(fullName, TitleWidth));
    bool quit = false;
    if (OpenViewReader(viewReader, fullName) != 0) {
        ReportUnableToOpen();
        return;
    }
    MoveCursor(1, 1);
    while (!ViewTextEnded(viewReader) && !quit) {
        CurrentAttribute = TextAttribute;
        const int row = CursorRow();
        ReadViewLine(viewReader, viewLine);
        const Text expanded = ExpandViewLine(viewLine);
        if (LineFitsPage(row, viewLine, expanded)) {
            WriteViewLine(expanded);
            continue;
        }
        quit = AskAtPageEnd();
        if (!quit) {
            MoveCursor(1, 1);
            WriteViewLine(expanded);
        }
    }
    if (!quit) {
        DrawKeyTag(true, 36, 24, KeyTagBracketColour, KeyTagBackground);
        WaitForKey();
    }
    CloseViewReader(viewReader);
    SetViewport(1, 1, PageColumns, PageRows);
}

void ViewUnopenableFile(const Text& name) {
    DrawFrame(DisplayName(name, TitleWidth));
    ReportUnableToOpen();
}
