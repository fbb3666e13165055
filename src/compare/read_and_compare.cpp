#include "compare/read_and_compare.h"

#include "compare/classify.h"
#include "compare/read_directory.h"
#include "compare/show_summary.h"
#include "compare/sort_table.h"
#include "screen/direct_output.h"
#include "shell/run_state.h"

int CompareDirectories() {
    RunState& s = runState;
    for (int c = 1; c <= 5; ++c) {
        s.categoryCount[c] = 0;
        s.categoryBytes[c] = 0;
    }
    int failedSide = ReadDirectories();
    if (failedSide != 0) return failedSide;
    // The layer hands both sides over in name order already; the sort only checks it.
    if (s.count1 > 1) SortTable(s.table1, s.count1);
    if (s.count2 > 1) SortTable(s.table2, s.count2);

    // An empty side needs no walk of its own: the merge then only counts the other
    // side's entries into its category.
    ClassifyTables();
    return 0;
}

int ReadAndCompare() {
    HideCursor();
    int failedSide = CompareDirectories();
    if (failedSide != 0) {
        Text message = MakeText(failedSide == 1 ? "Drive 1: " : "Drive 2: ");
        AppendText(message, runState.scanFailure);
        runState.scanFailure = message;
        return failedSide;
    }
    ShowSummary();
    return 0;
}
