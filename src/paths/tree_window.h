// The tree picker's window: the list inside the SUBDIR1 frame (columns 2 to 79, rows 2 to
// 24) with its selection bar, and the path of the selected directory on the frame's
// bottom border.
#pragma once

#include <cstdint>

#include "paths/directory_tree.h"
#include "shell/build.h"

inline constexpr uint8_t TreeListAttribute = Pick(0x4F, 0x07);
inline constexpr uint8_t RootBarAttribute = Pick(0x1F, 0x0F);  // the bar on ROOT on the first row
inline constexpr uint8_t BarAttribute = Pick(0x71, 0x0F);
inline constexpr int TreeRows = 23;      // list rows 1..23 are screen rows 2..24
inline constexpr int TreeColumns = 78;   // list columns 1..78 are screen columns 2..79

// What one call of the picker shows. Entry 1 of the tree is ROOT, the drive's root, at
// depth 1 in one sibling chain with the directories of the root.
struct TreeWindow {
    const DirectoryTree* tree;
    char letter;          // the drive
    int32_t selected;     // the entry under the bar
    int row;              // its list row
    int32_t top;          // the entry on list row 1
    int32_t bottom;       // the entry on the last filled list row
    int filledRows;       // the smaller of the entry count and 23
};

// One entry's row: connectors, then its name at list column 5 * depth + 1. A row wider
// than the window shows its start and a "»" in the last column; nothing wraps.
void DrawTreeRow(const TreeWindow& window, int32_t entry, int listRow);
// The attribute of the selected entry's name cells (the "»" cell when no name shows).
void PaintSelection(const TreeWindow& window, uint8_t attribute);
// The window cleared and drawn from top down; sets bottom.
void DrawTreeWindow(TreeWindow& window);
// One line: the window's contents move down (a new top row) or up (a new bottom row).
void ScrollTreeDown(const TreeWindow& window);
void ScrollTreeUp(const TreeWindow& window);
// The selected directory's full path on the bottom border, with a note when the tree is
// not the drive's whole tree.
void ShowSelectedPath(const TreeWindow& window);
// What Enter gives: "C:\" for ROOT, else "C:" + NodePath + "\".
Text SelectedPath(const TreeWindow& window);
