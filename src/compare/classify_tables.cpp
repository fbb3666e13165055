#include "compare/classify.h"

#include "shell/run_state.h"

namespace {

void CountOnlyHere(FileEntry& entry, int category) {
    entry.status = OnlyHere;
    runState.categoryCount[category] += 1;
    runState.categoryBytes[category] += entry.size;
}

}  // namespace

void ClassifyPair(int i, int j) {
    FileEntry& one = runState.table1.entries[i];
    FileEntry& two = runState.table2.entries[j];
    // Compared unsigned: packed date-times then follow the calendar through 2107, the last
    // year they hold. As signed values every date from 2044 on would count as older than
    // any earlier one, and a newer file could be replaced by an older one.
    uint32_t s1 = one.stamp;
    uint32_t s2 = two.stamp;
    int category;
    int64_t size;
    if (s1 == s2) {
        one.status = Identical;
        two.status = Identical;
        category = SameOnBoth;
        size = two.size;
    } else if (s1 > s2) {
        one.status = NewerHere;
        two.status = OlderHere;
        category = NewerOnDrive1;
        size = one.size;
    } else {
        one.status = OlderHere;
        two.status = NewerHere;
        category = NewerOnDrive2;
        size = two.size;
    }
    runState.categoryCount[category] += 1;
    runState.categoryBytes[category] += size;
}

void ClassifyTables() {
    int i = 1;
    int j = 1;
    while (i <= runState.count1 && j <= runState.count2) {
        int order = CompareEntryNames(runState.table1, i, runState.table2, j);
        if (order == 0) {
            ClassifyPair(i, j);
            ++i;
            ++j;
        } else if (order < 0) {
            CountOnlyHere(runState.table1.entries[i], OnDrive1Only);
            ++i;
        } else {
            CountOnlyHere(runState.table2.entries[j], OnDrive2Only);
            ++j;
        }
    }
    for (; i <= runState.count1; ++i) CountOnlyHere(runState.table1.entries[i], OnDrive1Only);
    for (; j <= runState.count2; ++j) CountOnlyHere(runState.table2.entries[j], OnDrive2Only);
}
