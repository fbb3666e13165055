/*
 * Turns the highlighted cell's position into its action and label: SetCellLabel picks the action
 * and drive digit from runState.menuColumn and menuRow, then stores both back in runState for
 * MenuKeys and DispatchAction.
 */
#include "browse/category_menu.h"
#include "shell/run_state.h"

Text ActionLabel(int action) {
    switch (action) {
        case ActionShow: return MakeText("SHOW  FILES");
        case ActionDelete: return MakeText("DELETE FM ");
        case ActionCopy: return MakeText("COPY   TO ");
        case ActionMove: return MakeText("MOVE   TO ");
        case ActionChangePaths: return MakeText("*CHG PATHS");
        default: return MakeText("");
    }
}

void SetCellLabel() {
    const int column = runState.menuColumn;
    const int row = runState.menuRow;
    // The drive text names the drive the action works on: the one deleted from, or the
    // one copied or moved to.
    char drive = 0;
    switch (row) {
        case 14:
            runState.menuAction = ActionShow;
            break;
        case 15:
            runState.menuAction = ActionDelete;
            drive = (column == 20 || column == 37) ? '2' : '1';
            break;
        case 16:
            // Column 67 is the only column whose row-16 cell deletes; e.g. column 20 row 16 gives
            // "COPY   TO 1", column 67 gives "DELETE FM 2".
            runState.menuAction = column == 67 ? ActionDelete : ActionCopy;
            drive = (column == 20 || column == 52) ? '1' : '2';
            break;
        case 17:
            runState.menuAction = column == 67 ? ActionChangePaths : ActionMove;
            // The '*' closes "*CHG PATHS" into "*CHG PATHS*", the label MenuKeys sets for End.
            drive = column == 67 ? '*' : (column == 20 || column == 52) ? '1' : '2';
            break;
        // Any other row keeps the previous menuAction and adds no drive.
        default:
            break;
    }
    Text label = ActionLabel(runState.menuAction);
    if (drive != 0) AppendChar(label, drive);
    runState.menuLabel = label;
}
