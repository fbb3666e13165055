// The program's own fast output: text straight into the page at absolute positions,
// without looking at the viewport or CurrentAttribute, and without clipping (a text that
// runs past column 80 goes on at column 1 of the next row). Also the cursor shape, the
// two save slots, rectangles, and two small text helpers.
#pragma once

#include <cstdint>

#include "host/text.h"

void WriteAt(const Text& text, int column, int row, uint8_t attribute);
void PaintAttributes(int column, int row, int count, uint8_t attribute);
void WriteCentred(const Text& text, int column, int row, int width, uint8_t fillAttribute,
                  uint8_t textAttribute);
void WritePadded(const Text& text, int column, int row, int width, uint8_t attribute);
void HideCursor();        // keeps the shape in use in CursorShape
void ApplyCursorShape();  // sets the shape from CursorShape
void SaveScreen(int slot);     // slots 1 and 2
void RestoreScreen(int slot);  // an empty slot restores nothing
void ClearSaveSlots();
void ClearBox(int x1, int y1, int x2, int y2, uint8_t attribute);
void ScrollBox(char direction, int column, int row, int width, int height, int lines,
               uint8_t attribute);
Text RepeatChar(char character, int count);
Text ExpandTabs(const Text& text, int limit);
