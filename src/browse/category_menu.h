// The category menu under the summary screen: the 5 x 4 grid of action cells, its
// highlight, the prompt line under it, and the dispatch of the chosen cell.
#pragma once

#include <cstdint>

#include "host/text.h"
#include "shell/build.h"

// The grid's cells are named by their label's first column and row.
inline constexpr int MenuColumns[5] = {3, 20, 37, 52, 67};
inline constexpr int MenuFirstRow = 14;
inline constexpr int MenuLastRow = 17;
inline constexpr int CellLabelWidth = 11;

inline constexpr uint8_t CellRestAttribute = Pick(0x71, 0x07);
inline constexpr uint8_t CellHighlightAttribute = Pick(0xFF, 0x8F);
inline constexpr uint8_t PromptLineAttribute = Pick(0x70, 0x07);

// Menu actions, as menuAction holds them.
enum MenuActionNumber : int {
    ActionShow = 1,
    ActionDelete = 2,
    ActionCopy = 3,
    ActionMove = 4,
    ActionChangePaths = 5,
};

// Row 24: 0 blanks it, 1 to 7 show the prompt of that number centred.
void ShowPromptLine(int number);

// The first part of a cell's label for an action 1 to 5; the drive text follows it.
Text ActionLabel(int action);
// Sets runState.menuAction and runState.menuLabel for the cell at menuColumn, menuRow.
void SetCellLabel();
// Moves the highlight until Enter (the cell stays in column/row) or Q (both become 0).
void MenuKeys(int& column, int& row);
// Runs the action of the cell at menuColumn, menuRow; sets changingPaths for "*CHG PATHS*".
void DispatchAction(int16_t& changingPaths);
// One step of the main loop: prompt line, highlight, MenuKeys, then DispatchAction.
void RunMenuStep();
