// Putting a side's table in name order.
#pragma once

#include "compare/file_table.h"

// Name order: bytes compared as unsigned values, a name that is the start of another first.
bool NameBefore(const Text& a, const Text& b);

// The gaps of the sort for n entries, largest first: 2^(m-1) - 1, ..., 7, 3, 1, where 2^m
// is the least power of two above n. Returns how many were written: one fewer than the
// bits of n, so at most 30 for any int.
inline constexpr int MaxSortGaps = 32;
int SortGaps(int n, int gaps[MaxSortGaps]);

// A Shell sort of entries 1..n by name, moving whole entries in place (their names stay
// where they are in the name block). A table already in name order is left as it is
// after one pass over it.
void SortTable(FileTable& table, int n);
void SwapEntries(FileEntry& a, FileEntry& b);
