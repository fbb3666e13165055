// The summary screen: KELV-2 with the figures of the last comparison.
#pragma once

#include <cstdint>

#include "host/text.h"

// Draws KELV-2 and writes version, date, the counts and byte totals of the five
// categories, and both paths with the free space of their drives. Leaves
// CurrentAttribute at the build's normal text attribute.
void ShowSummary();

// value followed by unit, in at most width characters: plain decimal when it fits,
// otherwise in whole units of 1000 (k), 10^6 (M), 10^9 (G), 10^12 (T), 10^15 (P) or
// 10^18 (E), the smallest that fits, with the fraction dropped.
Text FigureText(int64_t value, const char* unit, int width);

// A path as the summary's path line shows it in at most width cells: decoded for the page,
// and when too wide, its first three characters (the drive and root), the cut mark, and
// as much of its end as fits.
Text PathForDisplay(const Text& path, int width);

// Free space of the path's drive in units of 1000 bytes, fraction dropped; 0 for an
// invalid drive.
int64_t FreeKilobytes(const Text& path);
