/*
 * Rebuilds both stored paths in runState, reporting only the first side that fails.
 */
#include "paths/normalise_paths.h"

#include "shell/run_state.h"

int NormalisePaths(const Text& first, const Text& second, Text& reason) {
    // The entries may be path1 and path2 themselves.
    const Text one = first;
    const Text two = second;
    reason = Text{};
    Text why{};
    int failed = 0;
    if (!StoredPath(one, runState.path1, why)) {
        failed = 1;
        reason = why;
    }
    // Side 2 is stored even after side 1 fails; reason keeps side 1's.
    if (!StoredPath(two, runState.path2, why) && failed == 0) {
        failed = 2;
        reason = why;
    }
    return failed;
}
