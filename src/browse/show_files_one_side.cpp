#include "browse/category_menu.h"
#include "browse/file_formats.h"
#include "browse/file_lists.h"
#include "host/console.h"
#include "screen/direct_output.h"
#include "screen/keys.h"
#include "screen/screen_display.h"
#include "screen/sounds.h"

namespace {

constexpr int PageLines = 21;  // absolute rows 4 to 24

}  // namespace

void ShowFilesOneSide(const FileTable& table, int count, uint16_t status, int categoryCount) {
    SaveScreen(1);
    ShowPromptLine(0);
    ShowScreen(BuiltInLibrary, "SHOWONE ");
    SetViewport(20, 4, 61, 25);
    CurrentAttribute = ListTextAttribute;
    int row = 1;
    int shown = 1;
    for (int k = 1; k <= count; ++k) {
        const FileEntry& entry = table.entries[k];
        if (entry.status == status) {
            // A page is full with more to come only when the count says so; a table
            // holding more than the count still never writes below the list area.
            if (row > PageLines) break;
            WriteListField(1, row, DisplayName(EntryName(table, k), OneSideNameWidth));
            WriteListField(16, row, SizeField(entry.size, OneSideSizeRoom));
            WriteListField(25, row, FormatFileDate(entry.stamp));
            WriteListField(35, row, FormatFileTime(entry.stamp));
            ++row;
            ++shown;
        }
        if (row == PageLines + 1 && shown <= categoryCount) {
            DrawKeyTag(false, 17, 22, ListTagBracketColour, ListTagBackground);
            row = 1;
            // Esc leaves a long list at once; every other key turns the page.
            if (WaitForKeyWasEscape()) {
                SetViewport(1, 1, PageColumns, PageRows);
                RestoreScreen(1);
                return;
            }
            ClearBox(19, 4, 61, 24, ListClearAttribute);
            MoveCursor(1, 1);
            CurrentAttribute = ListTextAttribute;
        }
    }
    DrawKeyTag(true, 16, 22, ListTagBracketColour, ListTagBackground);
    WaitForKey();
    SetViewport(1, 1, PageColumns, PageRows);
    RestoreScreen(1);
}
