// Reading both sides, sorting and classifying them, and showing the summary.
#pragma once

// Zeroes the totals, reads and sorts Drive 1 then Drive 2 (stopping at the first side that
// cannot be read, with scanFailed set and the reason in runState.scanFailure), and
// classifies the two tables. No screen is touched. Returns 0 when both sides were read,
// otherwise the side (1 or 2) that failed.
int CompareDirectories();

// The comparison as the screens run it: hides the cursor, compares, and draws the summary
// screen; on a failed read nothing is drawn and runState.scanFailure reads
// "Drive N: " followed by the reason. Returns what CompareDirectories returns.
int ReadAndCompare();
