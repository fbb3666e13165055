/*
 * Draws the tree picker's list: each row is built as a run of cells holding connectors and a name,
 * cut with a mark when wider than the window, and written in one go. DrawTreeWindow fills the
 * window from window.top by NextNode and records bottom; the scroll functions move the box one
 * line and draw only the new row, so callers set top or bottom first. PaintSelection recolours
 * just the selected name's cells, and ShowSelectedPath redraws the bottom border with the selected
 * path and, when the tree is incomplete, a note saying why.
 */
#include "paths/tree_window.h"

#include <algorithm>
#include <vector>

#include "browse/file_lists.h"
#include "compare/show_summary.h"
#include "host/console.h"
#include "screen/direct_output.h"

namespace {

constexpr uint8_t FrameAttribute = Pick(0x40, 0x07);
constexpr uint8_t BorderTextAttribute = Pick(0x4E, 0x0F);  // as the keys named on the top border
constexpr char Continuing = static_cast<char>(0xB3);        // │
constexpr char Branch = static_cast<char>(0xC3);            // ├
constexpr char LastBranch = static_cast<char>(0xC0);        // └
constexpr char Line = static_cast<char>(0xC4);              // ─
constexpr char Border = static_cast<char>(0xCD);            // ═
constexpr char BorderOpen = static_cast<char>(0xB5);        // ╡
constexpr char BorderClose = static_cast<char>(0xC6);       // ╞

// Where an entry's name starts in the list (1-based list column), and its text.
int NameColumn(int depth) { return 5 * depth + 1; }

Text ShownName(const TreeWindow& window, int32_t entry) {
    return DisplayName(NodeName(*window.tree, entry), MaxTextLength);
}

// Why the tree is not the drive's whole tree, for the bottom border; empty when it is.
Text CutNote(const DirectoryTree& tree) {
    // Only one note shows: a stopped read comes before a full tree, which comes before left-out
    // paths.
    if (tree.stopped) return MakeText("Reading stopped: part of the tree");
    if (tree.full) {
        Text note = MakeText("Tree cut at ");
        AppendText(note, IntegerText(MaxTreeDirectories));
        AppendChars(note, " directories");
        return note;
    }
    if (tree.pathsLeftOut) return MakeText("Paths over 255 characters left out");
    return Text{};
}

// " text " between the border's ╡ and ╞, from column.
void WriteOnBorder(const Text& text, int column) {
    // A text of n characters takes n + 4 cells: the opening mark at column, the padded text, and
    // the closing mark right after.
    WriteAt(CharText(BorderOpen), column, PageRows, FrameAttribute);
    Text padded = CharText(' ');
    AppendText(padded, text);
    AppendChar(padded, ' ');
    WriteAt(padded, column + 1, PageRows, BorderTextAttribute);
    WriteAt(CharText(BorderClose), column + 1 + padded.length, PageRows, FrameAttribute);
}

}  // namespace

void DrawTreeRow(const TreeWindow& window, int32_t entry, int listRow) {
    const DirectoryTree& tree = *window.tree;
    const int depth = NodeDepth(tree, entry);
    const Text name = ShownName(window, entry);
    // Sized for connectors, blanks and name: a depth 2 entry named DATA needs 10 + 4 = 14 cells.
    std::vector<char> cells(static_cast<std::size_t>(NameColumn(depth) - 1 + name.length), ' ');
    for (int level = 1; level <= depth; ++level) {
        // The 0-based cell of this level's connector: index 2 for level 1, 7 for level 2.
        const std::size_t at = static_cast<std::size_t>(5 * level - 3);
        switch (TreeLineKind(tree, entry, level)) {
            case 1:
                // At the entry's own level a branch joins it; above that only a vertical line
                // shows an ancestor with later siblings.
                if (level == depth) {
                    cells[at] = Branch;
                    cells[at + 1] = Line;
                    cells[at + 2] = Line;
                } else {
                    cells[at] = Continuing;
                }
                break;
            case 2:
                cells[at] = LastBranch;
                cells[at + 1] = Line;
                cells[at + 2] = Line;
                break;
            default:
                break;
        }
    }
    std::copy(name.chars, name.chars + name.length, cells.begin() + NameColumn(depth) - 1);
    // A row too wide for the window shows its start and the cut mark in the last column.
    if (cells.size() > TreeColumns) {
        cells.resize(TreeColumns);
        cells.back() = NameCutMark;
    }
    // Short rows are padded with blanks so the whole width of the row is written over.
    cells.resize(TreeColumns, ' ');
    // List column 1 is screen column 2 and list row 1 is screen row 2, inside the frame.
    WriteAt(MakeTextN(cells.data(), cells.size()), 2, listRow + 1, TreeListAttribute);
}

void PaintSelection(const TreeWindow& window, uint8_t attribute) {
    const int column = NameColumn(NodeDepth(*window.tree, window.selected));
    const int screenRow = window.row + 1;
    // A name starting past the window shows only as the cut mark at screen column 79, so the bar
    // covers that cell alone.
    if (column > TreeColumns) {
        PaintAttributes(TreeColumns + 1, screenRow, 1, attribute);
        return;
    }
    // A name cut at the window's edge is painted only up to list column 78; column 76 with 8
    // characters paints 3 cells.
    const int cells = std::min<int>(ShownName(window, window.selected).length, TreeColumns - column + 1);
    PaintAttributes(column + 1, screenRow, cells, attribute);
}

void DrawTreeWindow(TreeWindow& window) {
    // ClearViewport clears with CurrentAttribute, so the list colour is set first.
    CurrentAttribute = TreeListAttribute;
    ClearViewport();
    int32_t entry = window.top;
    // With top 0 no row is drawn and bottom stays 0.
    window.bottom = entry;
    for (int row = 1; row <= TreeRows && entry != 0; ++row) {
        DrawTreeRow(window, entry, row);
        window.bottom = entry;
        entry = NextNode(*window.tree, entry);
    }
}

void ScrollTreeDown(const TreeWindow& window) {
    // The list box moves one line down, leaving row 1 blank for the new window.top, which the
    // caller sets before this call.
    ScrollBox('D', 2, 2, TreeColumns, TreeRows, 1, TreeListAttribute);
    DrawTreeRow(window, window.top, 1);
}

void ScrollTreeUp(const TreeWindow& window) {
    // The list box moves one line up, leaving the last row for the new window.bottom, set by the
    // caller beforehand.
    ScrollBox('U', 2, 2, TreeColumns, TreeRows, 1, TreeListAttribute);
    DrawTreeRow(window, window.bottom, TreeRows);
}

Text SelectedPath(const TreeWindow& window) {
    Text path = CharText(window.letter);
    AppendChar(path, ':');
    // Entry 1 gives "C:\"; any other adds its NodePath between drive and final backslash, as "C:"
    // + "\WORK\DATA" + "\".
    if (window.selected != 1) AppendText(path, NodePath(*window.tree, window.selected));
    AppendChar(path, '\\');
    return path;
}

void ShowSelectedPath(const TreeWindow& window) {
    // Columns 3 to 78 of the border; each text takes four cells more: "╡ " and " ╞".
    constexpr int First = 3, Last = PageColumns - 2;
    WriteAt(CharText(Border, PageColumns - 2), 2, PageRows, FrameAttribute);
    const Text note = CutNote(*window.tree);
    // Room for the path itself: the 76 border cells less the 4 of its own frame, 72.
    int room = Last - First + 1 - 4;
    if (note.length > 0) {
        // The note's closing mark lands on column Last; the path loses the note's n + 4 cells and
        // one more, so one border cell stays between them, and a 33-character note leaves 34 for
        // the path.
        WriteOnBorder(note, Last - note.length - 3);
        room -= note.length + 5;
    }
    WriteOnBorder(PathForDisplay(SelectedPath(window), room), First);
}
