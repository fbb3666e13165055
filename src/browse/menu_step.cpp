/*
 * Draws the current cell's prompt and highlight, waits for MenuKeys' choice, then dispatches it.
 */
#include "browse/category_menu.h"
#include "host/console.h"
#include "screen/direct_output.h"
#include "shell/run_state.h"

void RunMenuStep() {
    ShowPromptLine(runState.menuAction);
    WriteAt(runState.menuLabel, runState.menuColumn, runState.menuRow, CellHighlightAttribute);
    MoveCursor(runState.menuColumn + CellLabelWidth, runState.menuRow);
    MenuKeys(runState.menuColumn, runState.menuRow);
    // Cleared before each dispatch so only this step's action can ask for new paths.
    runState.changingPaths = 0;
    DispatchAction(runState.changingPaths);
}
