/*
 * Starts the headless console for tests and reads its page back: the text of a row, the attributes
 * of a run of cells, and the BIOS cursor turned into 1-based coordinates.
 */
#include "support/headless_support.h"

#include "host/console.h"
#include "host/headless.h"
#include "screen/direct_output.h"
#include "shell/build.h"

void StartHeadless() {
    HeadlessStart(MonoBuild);
    ClearSaveSlots();
}

std::string PageRowText(int row) { return HeadlessText(1, row, PageColumns); }

std::string PageAttrs(int column, int row, int count) {
    std::string attrs;
    // The 0-based cell index: column 3 of row 2 is cell PageColumns + 2.
    int cell = (row - 1) * PageColumns + (column - 1);
    // Stops at the last cell of the page, so a run past the end gives a shorter string.
    for (int i = 0; i < count && cell + i < PageColumns * PageRows; ++i) {
        attrs.push_back(static_cast<char>(Page[(cell + i) * 2 + 1]));
    }
    return attrs;
}

int CursorPageColumn() {
    int row = 0, column = 0;
    BiosGetCursorPosition(row, column);
    return column + 1;
}

int CursorPageRow() {
    int row = 0, column = 0;
    BiosGetCursorPosition(row, column);
    return row + 1;
}
