/*
 * Writes a path line into the path field on the given row, padded to the field's width.
 */
#include "compare/show_summary.h"
#include "paths/enter_paths.h"
#include "screen/direct_output.h"

void ShowPathLine(const Text& line, int row) {
    WritePadded(PathForDisplay(line, PathFieldCells), PathFieldColumn, row, PathFieldCells, PathTextAttribute);
}
