#include "compare/sort_table.h"

#include <utility>

bool NameBefore(const Text& a, const Text& b) { return CompareTextBytes(a, b) < 0; }

int SortGaps(int n, int gaps[MaxSortGaps]) {
    int64_t g = 1;
    while (g <= n) g *= 2;
    int count = 0;
    for (g = (g - 1) / 2; g > 0; g = (g - 1) / 2) gaps[count++] = static_cast<int>(g);
    return count;
}

void SwapEntries(FileEntry& a, FileEntry& b) { std::swap(a, b); }

void SortTable(FileTable& table, int n) {
    // The layer lists a directory in name order, so the table nearly always arrives
    // sorted: one look at each neighbour then settles it, where the gap passes would
    // still compare every entry once for each of their twenty gaps.
    int k = 1;
    while (k < n && CompareEntryNames(table, k, table, k + 1) < 0) ++k;
    if (k >= n) return;

    int gaps[MaxSortGaps];
    int gapCount = SortGaps(n, gaps);
    for (int step = 0; step < gapCount; ++step) {
        int g = gaps[step];
        for (int i = 1; i <= n - g; ++i) {
            // Sink the entry at i + g down its chain of gap-g neighbours while it sorts
            // before the one below it; equal names never move.
            for (int j = i; j > 0; j -= g) {
                if (CompareEntryNames(table, j + g, table, j) >= 0) break;
                SwapEntries(table.entries[j], table.entries[j + g]);
            }
        }
    }
}
