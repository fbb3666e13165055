#include "compare/sort_table.h"

#include <utility>

bool NameBefore(const Text& a, const Text& b) { return CompareTextBytes(a, b) < 0; }

int SortGaps(int n, int gaps[16]) {
    int g = 1;
    while (g <= n) g *= 2;
    int count = 0;
    for (g = (g - 1) / 2; g > 0; g = (g - 1) / 2) gaps[count++] = g;
    return count;
}

void SwapEntries(FileEntry& a, FileEntry& b) { std::swap(a, b); }

void SortTable(FileTable& table, int n) {
    int gaps[16];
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
