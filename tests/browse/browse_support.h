// Shared set-up for the menu and list tests: a fresh headless page and run state, and
// file entries with explicit date-times (DosStamp of support/temp_tree.h).
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "compare/file_table.h"
#include "host/console.h"
#include "host/headless.h"
#include "screen/direct_output.h"
#include "screen/screen_display.h"
#include "shell/build.h"
#include "shell/run_state.h"
#include "support/headless_support.h"
#include "support/table_support.h"
#include "support/temp_tree.h"

// Resets only the run-state fields the menu and list code read; runState is static, so tables,
// paths and free space keep whatever an earlier test left in them.
inline void StartBrowseTest() {
    StartHeadless();
    InitScreenDisplay();
    runState.count1 = 0;
    runState.count2 = 0;
    for (int c = 1; c <= 5; ++c) {
        runState.categoryCount[c] = 0;
        runState.categoryBytes[c] = 0;
    }
    // The menu starts on the SHOW FILES cell of the first column, as EnterPathsAndCompare sets it
    // before each comparison.
    runState.menuColumn = 3;
    runState.menuRow = 14;
    runState.menuLabel = MakeText("SHOW  FILES");
    runState.menuAction = 1;
    runState.changingPaths = 0;
}

using PageCopy = std::array<uint8_t, PageBytes>;
// Snapshots the whole page so a test can compare the screen before and after with ==.
inline PageCopy CopyPage() {
    PageCopy copy{};
    std::memcpy(copy.data(), Page, PageBytes);
    return copy;
}
// Each row takes 160 bytes, a character then an attribute per column, counting from 1: column 3 of
// row 2 is byte 160 + 4 = 164.
inline std::string TextOf(const PageCopy& page, int column, int row, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) {
        s += static_cast<char>(page[static_cast<size_t>((row - 1) * 160 + (column - 1 + i) * 2)]);
    }
    return s;
}
// The attribute is the byte just after the character of the same cell.
inline uint8_t AttrOf(const PageCopy& page, int column, int row) {
    return page[static_cast<size_t>((row - 1) * 160 + (column - 1) * 2 + 1)];
}
