// The program's fast output: cells written straight into the page, the cursor shape, the
// two save slots, and the rectangle routines that go through the video BIOS.
#include "screen/direct_output.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "host/console.h"

namespace {

constexpr int PageCells = PageColumns * PageRows;

// The two save slots; a null pointer is an empty slot.
uint8_t* saveSlots[2] = {nullptr, nullptr};

int CellIndex(int column, int row) { return (row - 1) * PageColumns + (column - 1); }

// Text runs on from row to row without clipping; cells that would fall outside the page
// are dropped rather than written past the end of video memory.
void PutCharacter(int cell, char character, uint8_t attribute) {
    if (cell < 0 || cell >= PageCells) return;
    Page[cell * 2] = static_cast<uint8_t>(character);
    Page[cell * 2 + 1] = attribute;
}

void WriteSpaces(int count, int column, int row, uint8_t attribute) {
    WriteAt(CharText(' ', std::clamp(count, 0, MaxTextLength)), column, row, attribute);
}

// The page position count cells after (column, row), as a column and row of its own.
void Advance(int& column, int& row, int count) {
    int cell = CellIndex(column, row) + count;
    row = cell / PageColumns + 1;
    column = cell % PageColumns + 1;
}

bool ValidSlot(int slot) { return slot == 1 || slot == 2; }

}  // namespace

void WriteAt(const Text& text, int column, int row, uint8_t attribute) {
    int first = CellIndex(column, row);
    for (int i = 0; i < text.length; ++i) PutCharacter(first + i, text.chars[i], attribute);
    int next = first + text.length;
    // Past (80, 25) this is a row below the page, where the cursor does not show.
    BiosSetCursorPosition(next / PageColumns, next % PageColumns);
}

void PaintAttributes(int column, int row, int count, uint8_t attribute) {
    int first = CellIndex(column, row);
    for (int cell = std::max(first, 0); cell < first + count && cell < PageCells; ++cell) {
        Page[cell * 2 + 1] = attribute;
    }
}

void WriteCentred(const Text& text, int column, int row, int width, uint8_t fillAttribute,
                  uint8_t textAttribute) {
    int spare = std::max(width - text.length, 0);
    int before = spare / 2;
    WriteSpaces(before, column, row, fillAttribute);
    Advance(column, row, before);
    WriteAt(text, column, row, textAttribute);
    Advance(column, row, text.length);
    WriteSpaces(spare - before, column, row, fillAttribute);
}

void WritePadded(const Text& text, int column, int row, int width, uint8_t attribute) {
    WriteAt(text, column, row, attribute);
    Advance(column, row, text.length);
    WriteSpaces(std::max(width - text.length, 0), column, row, attribute);
}

void HideCursor() {
    BiosGetCursorShape(CursorShape.start, CursorShape.end);
    BiosSetCursorShape(0x14, 0x00);
}

void ApplyCursorShape() { BiosSetCursorShape(CursorShape.start, CursorShape.end); }

void SaveScreen(int slot) {
    if (!ValidSlot(slot)) return;
    uint8_t*& copy = saveSlots[slot - 1];
    std::free(copy);
    copy = static_cast<uint8_t*>(std::malloc(PageBytes));
    if (copy) std::memcpy(copy, Page, PageBytes);
}

void RestoreScreen(int slot) {
    if (!ValidSlot(slot)) return;
    uint8_t*& copy = saveSlots[slot - 1];
    if (!copy) return;
    std::memcpy(Page, copy, PageBytes);
    std::free(copy);
    copy = nullptr;
}

void ClearSaveSlots() {
    for (uint8_t*& copy : saveSlots) {
        std::free(copy);
        copy = nullptr;
    }
}

void ClearBox(int x1, int y1, int x2, int y2, uint8_t attribute) {
    BiosScrollUp(0, attribute, y1 - 1, x1 - 1, y2 - 1, x2 - 1);
}

void ScrollBox(char direction, int column, int row, int width, int height, int lines,
               uint8_t attribute) {
    int top = row - 1, left = column - 1, bottom = row + height - 2, right = column + width - 2;
    if (direction == 'D' || direction == 'd') {
        BiosScrollDown(lines, attribute, top, left, bottom, right);
    } else {
        BiosScrollUp(lines, attribute, top, left, bottom, right);
    }
}

Text RepeatChar(char character, int count) {
    if (count <= 0 || count > MaxTextLength) return MakeText("");
    return CharText(character, count);
}

Text ExpandTabs(const Text& text, int limit) {
    Text result = MakeText("");
    if (limit <= 0 || text.length == 0 || text.length > limit) return result;
    int spare = std::min(limit, MaxTextLength) - text.length;
    for (int i = 0; i < text.length; ++i) {
        if (text.chars[i] != '\t') {
            AppendChar(result, text.chars[i]);
            continue;
        }
        AppendChar(result, ' ');
        while (result.length % 8 != 0 && spare > 0) {
            AppendChar(result, ' ');
            --spare;
        }
    }
    return result;
}
