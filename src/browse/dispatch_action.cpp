/*
 * Runs the menu cell held in runState.menuColumn and menuRow. An empty category only shows the No
 * Files notice. Row 14 cells open a read-only list. The other cells run a copy, move or delete
 * batch through RunFileOperation, with Drive 1 or Drive 2 as the source. A failed batch, and the
 * *CHG PATHS* cell, set changingPaths for the caller.
 */
#include "browse/category_menu.h"
#include "browse/file_lists.h"
#include "fileops/file_operation.h"
#include "shell/run_state.h"

namespace {

// The category whose count a cell checks before it runs; 0 for "*CHG PATHS*", which
// needs no files.
int CheckedCategory(int column, int row) {
    switch (column) {
        case 3: return 1;
        case 20: return 2;
        case 37: return 3;
        case 52: return 4;
        // Both delete cells of column 67 check the Identical count (5); row 17 checks nothing.
        case 67: return row == 17 ? 0 : 5;
        default: return 0;
    }
}

}  // namespace

void DispatchAction(int16_t& changingPaths) {
    RunState& s = runState;
    const int column = s.menuColumn;
    const int row = s.menuRow;
    // MenuKeys sets column 0 after Q, so nothing runs.
    if (column == 0) return;

    const int category = CheckedCategory(column, row);
    if (category != 0 && s.categoryCount[category] == 0) {
        ShowNoFiles();
        return;
    }

    // A delete passes this text in place of a destination path, with 0 as the destination drive.
    const Text dummy = MakeText("DUMMY");
    // Drive 1 as the source side, or Drive 2. A batch that could not compare the directories
    // again (one vanished meanwhile) goes back to the title step, as a failed start does.
    auto fromOne = [&](uint16_t status, FileOperation operation) {
        const bool del = operation == OperationDelete;
        if (!RunFileOperation(s.path1, del ? dummy : s.path2, s.table1, s.table2, s.count1, s.count2,
                              status, operation, 1, del ? 0 : 2))
            changingPaths = 1;
    };
    auto fromTwo = [&](uint16_t status, FileOperation operation) {
        const bool del = operation == OperationDelete;
        if (!RunFileOperation(s.path2, del ? dummy : s.path1, s.table2, s.table1, s.count2, s.count1,
                              status, operation, 2, del ? 0 : 1))
            changingPaths = 1;
    };

    // The case packs the cell as column times 100 plus row: column 37 row 16 is 3716, copying
    // Drive 1's newer files to Drive 2.
    switch (column * 100 + row) {
        case 314: ShowFilesOneSide(s.table1, s.count1, OnlyHere, s.categoryCount[1]); break;
        case 315: fromOne(OnlyHere, OperationDelete); break;
        case 316: fromOne(OnlyHere, OperationCopy); break;
        case 317: fromOne(OnlyHere, OperationMove); break;

        case 2014: ShowFilesOneSide(s.table2, s.count2, OnlyHere, s.categoryCount[2]); break;
        case 2015: fromTwo(OnlyHere, OperationDelete); break;
        case 2016: fromTwo(OnlyHere, OperationCopy); break;
        case 2017: fromTwo(OnlyHere, OperationMove); break;

        case 3714:
            ShowFilesBothSides(s.table1, s.count1, s.table2, s.count2, NewerHere, OlderHere,
                               s.categoryCount[3]);
            break;
        case 3715: fromTwo(OlderHere, OperationDelete); break;  // the older copies on Drive 2
        case 3716: fromOne(NewerHere, OperationCopy); break;
        case 3717: fromOne(NewerHere, OperationMove); break;

        case 5214:
            ShowFilesBothSides(s.table1, s.count1, s.table2, s.count2, OlderHere, NewerHere,
                               s.categoryCount[4]);
            break;
        case 5215: fromOne(OlderHere, OperationDelete); break;  // the older copies on Drive 1
        case 5216: fromTwo(NewerHere, OperationCopy); break;
        case 5217: fromTwo(NewerHere, OperationMove); break;

        case 6714:
            ShowFilesBothSides(s.table1, s.count1, s.table2, s.count2, Identical, Identical,
                               s.categoryCount[5]);
            break;
        case 6715: fromOne(Identical, OperationDelete); break;
        case 6716: fromTwo(Identical, OperationDelete); break;
        // This cell runs no batch; it only asks the caller for new paths.
        case 6717: changingPaths = 1; break;
        default: break;
    }
}
