// The five-way classification of the two sorted tables, with its counts and byte totals.
#pragma once

// The five columns of the summary screen, numbered from the left.
enum Category : int {
    OnDrive1Only = 1,   // on Drive 1, not on Drive 2
    OnDrive2Only = 2,   // on Drive 2, not on Drive 1
    NewerOnDrive1 = 3,  // on both, newer on Drive 1
    NewerOnDrive2 = 4,  // on both, newer on Drive 2
    SameOnBoth = 5,     // identical on both (same name, same date-time)
};

// The merge walk over runState.table1 and table2 (both sorted); sets every entry's status
// and adds to runState.categoryCount and categoryBytes.
void ClassifyTables();
// Entry i of table1 and entry j of table2, which have equal names.
void ClassifyPair(int i, int j);
