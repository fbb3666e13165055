/*
 * Reads menu keys until Enter or Q, moving the highlight over the 5 x 4 grid. Each arrow first
 * redraws the old cell at rest. It then updates column, row and runState's cell fields through
 * SetCellLabel, and redraws the highlight and, where the action may change, the prompt line. Home
 * and End set label and action themselves.
 */
#include "browse/category_menu.h"
#include "host/console.h"
#include "screen/direct_output.h"
#include "screen/keys.h"
#include "shell/run_state.h"

namespace {

constexpr uint8_t Enter = 0x0D;
constexpr uint8_t ScanHome = 0x47, ScanUp = 0x48, ScanLeft = 0x4B, ScanRight = 0x4D,
                  ScanEnd = 0x4F, ScanDown = 0x50;

int ColumnIndex(int column) {
    for (int i = 0; i < 5; ++i) {
        if (MenuColumns[i] == column) return i;
    }
    // A column not in MenuColumns counts as the first one.
    return 0;
}

void Highlight(int column, int row) {
    WriteAt(runState.menuLabel, column, row, CellHighlightAttribute);
}

}  // namespace

void MenuKeys(int& column, int& row) {
    static const Text ordinaryKeys = MakeText("qQ\r");
    static const Text extendedKeys = MakeText("\x4B\x4D\x48\x50\x47\x4F");
    for (;;) {
        uint8_t code = ReadKeyInSet(ordinaryKeys, extendedKeys);
        // A LastStatus of 1 is taken as an extended key, with its scan code in code.
        const bool extended = LastStatus == 1;
        if (!extended) {
            if (code == 'q') code = 'Q';
            if (code == 'Q') {
                column = 0;
                row = 0;
                return;
            }
            if (code == Enter) return;
            continue;
        }

        // The old cell loses its highlight first, while menuLabel still holds its label.
        WriteAt(runState.menuLabel, column, row, CellRestAttribute);
        switch (code) {
            case ScanHome:
                column = 3;
                row = 14;
                runState.menuLabel = MakeText("SHOW  FILES");
                runState.menuAction = ActionShow;
                Highlight(column, row);
                ShowPromptLine(ActionShow);
                break;
            case ScanEnd:
                column = 67;
                row = 17;
                runState.menuLabel = MakeText("*CHG PATHS*");
                runState.menuAction = ActionChangePaths;
                Highlight(column, row);
                ShowPromptLine(ActionChangePaths);
                break;
            case ScanRight:
            case ScanLeft: {
                // Left adds 4 modulo 5, so from index 0 (column 3) it wraps to index 4 (column
                // 67).
                const int step = code == ScanRight ? 1 : 4;
                column = MenuColumns[(ColumnIndex(column) + step) % 5];
                runState.menuColumn = column;
                runState.menuRow = row;
                SetCellLabel();
                // Only column 67 holds other actions than its row's, so the prompt changes
                // only when the highlight enters or leaves it.
                const bool crossed67 = code == ScanRight ? (column == 67 || column == 3)
                                                         : (column == 52 || column == 67);
                // Row 14 shows SHOW in every column, so moving along it never needs a new prompt.
                if (row != 14 && crossed67) ShowPromptLine(runState.menuAction);
                Highlight(column, row);
                break;
            }
            case ScanUp:
            case ScanDown:
                if (code == ScanUp) {
                    // Up and Down wrap between rows 14 and 17.
                    row = row == MenuFirstRow ? MenuLastRow : row - 1;
                } else {
                    row = row == MenuLastRow ? MenuFirstRow : row + 1;
                }
                runState.menuColumn = column;
                runState.menuRow = row;
                SetCellLabel();
                Highlight(column, row);
                ShowPromptLine(runState.menuAction);
                break;
            default:
                break;
        }
        // The cursor rests just after the cell's label.
        MoveCursor(column + CellLabelWidth, row);
    }
}
