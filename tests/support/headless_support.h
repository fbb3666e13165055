// Small helpers for tests that run the program's code on the headless console.
#pragma once

#include <cstdint>
#include <string>

// The headless console with the BIOS cursor of this test build's display, and both
// screen save slots empty.
void StartHeadless();
// The 80 characters of a page row (1-based), as bytes.
std::string PageRowText(int row);
// The attributes of count cells from (column, row), as bytes.
std::string PageAttrs(int column, int row, int count);
// Where the hardware cursor is: 1-based absolute column and row (row 26 and beyond is
// below the page, where it does not show).
int CursorPageColumn();
int CursorPageRow();
