#include "browse/category_menu.h"
#include "browse/file_formats.h"
#include "browse/file_lists.h"
#include "host/console.h"
#include "screen/direct_output.h"
#include "screen/keys.h"
#include "screen/screen_display.h"
#include "screen/sounds.h"

namespace {

constexpr int PageLines = 20;  // absolute rows 5 to 24
constexpr int FirstRow = 5;
constexpr int MarkColumn = 47;  // absolute: after Drive 1's time, before the frame's line

}  // namespace

// Both tables are sorted by name in the same order, and a both-sides category holds
// exactly the names present in both with the given statuses, so the k-th match in one
// table and the k-th in the other are the same file.
void ShowFilesBothSides(const FileTable& table1, int count1, const FileTable& table2, int count2,
                        uint16_t status1, uint16_t status2, int categoryCount) {
    SaveScreen(1);
    ShowPromptLine(0);
    ShowScreen(BuiltInLibrary, "SHOWTWO ");
    SetViewport(9, 5, 73, 25);
    CurrentAttribute = ListTextAttribute;
    int row = 1;
    int shown = 1;
    int i = 1;
    int j = 1;
    while (i <= count1 && j <= count2) {
        const FileEntry& one = table1.entries[i];
        const FileEntry& two = table2.entries[j];
        if (one.status == status1 && two.status == status2) {
            if (row > PageLines) break;
            WriteListField(1, row, DisplayName(EntryName(table1, i), BothSidesNameWidth));
            WriteListField(16, row, SizeField(one.size, BothSidesSizeRoom));
            WriteListField(23, row, FormatFileDate(one.stamp));
            WriteListField(32, row, FormatFileTime(one.stamp));
            WriteListField(42, row, SizeField(two.size, BothSidesSizeRoom));
            WriteListField(49, row, FormatFileDate(two.stamp));
            WriteListField(58, row, FormatFileTime(two.stamp));
            // Identical by name and date-time only: different sizes mean one of the two is
            // not what the other is, and deleting either could lose the good one.
            if (status1 == Identical && one.size != two.size) {
                WriteAt(CharText(SizeDiffersMark, 1), MarkColumn, FirstRow + row - 1, SizeDiffersAttribute);
            }
            ++row;
            ++shown;
            ++i;
            ++j;
        } else {
            if (one.status != status1) ++i;
            if (two.status != status2) ++j;
        }
        if (row == PageLines + 1 && shown <= categoryCount) {
            DrawKeyTag(false, 26, 21, ListTagBracketColour, ListTagBackground);
            row = 1;
            // Esc leaves a long list at once; every other key turns the page.
            if (WaitForKeyWasEscape()) {
                SetViewport(1, 1, PageColumns, PageRows);
                RestoreScreen(1);
                return;
            }
            // The name column reaches column 21, next to the frame's line in 22; the two
            // inner lines (22 and 48) stay standing.
            ClearBox(9, 5, 21, 24, ListClearAttribute);
            ClearBox(24, 5, 47, 24, ListClearAttribute);
            ClearBox(50, 5, 72, 24, ListClearAttribute);
            MoveCursor(1, 1);
            CurrentAttribute = ListTextAttribute;
        }
    }
    DrawKeyTag(true, 25, 21, ListTagBracketColour, ListTagBackground);
    WaitForKey();
    SetViewport(1, 1, PageColumns, PageRows);
    RestoreScreen(1);
}
