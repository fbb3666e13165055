// The read-only file lists of one category, page by page, and the "No Files" notice.
#pragma once

#include <cstdint>

#include "compare/file_table.h"
#include "host/text.h"
#include "shell/build.h"

inline constexpr uint8_t ListTextAttribute = Pick(0x4F, 0x07);
inline constexpr uint8_t ListClearAttribute = Pick(0x40, 0x00);
inline constexpr uint8_t ListTagBracketColour = Pick(0x00, 0x07);
inline constexpr uint8_t ListTagBackground = Pick(0x40, 0x00);
// Identical pairs (same name, same date-time) whose sizes differ are marked in the
// two-sided list, in the blank column before the inner frame line between the two sides
// (absolute 47), which the page turn clears. The mark rests on the sizes themselves, not
// on what is shown of them: two compact sizes can read alike.
inline constexpr char SizeDiffersMark = '!';
inline constexpr uint8_t SizeDiffersAttribute = Pick(0x4E, 0x0F);

// Width of the name column: one-sided list absolute columns 20-33, so column 34 stays blank
// and a name never runs into a six-digit size from 35; two-sided 9-21, up to the frame's line.
inline constexpr int OneSideNameWidth = 14;
inline constexpr int BothSidesNameWidth = 13;
// Columns a size may take before it would touch the date: one-sided 35-42 (43 stays
// blank before the date at 44), two-sided 24-29 and 50-55 (a blank before each date).
inline constexpr int OneSideSizeRoom = 8;
inline constexpr int BothSidesSizeRoom = 6;

// The tables are only read; they are never changed by a list.
void ShowFilesOneSide(const FileTable& table, int count, uint16_t status, int categoryCount);
void ShowFilesBothSides(const FileTable& table1, int count1, const FileTable& table2, int count2,
                        uint16_t status1, uint16_t status2, int categoryCount);
void ShowNoFiles();

// A host name as the page can show it in width columns: UTF-8 decoded into code page 437,
// anything without a glyph and every control character as "?", and a name wider than the
// column cut to width - 1 characters followed by NameCutMark.
inline constexpr char NameCutMark = static_cast<char>(0xAF);  // the "»" glyph
Text DisplayName(const Text& name, int width);
// A size right-aligned in 6 columns, wider up to room columns; beyond room, in whole
// units of 1000 (k), 1000000 (M), 10^9 (G), ... with the unit letter, so it never runs
// into the date beside it.
Text SizeField(int64_t size, int room);
// One field of a list line, at a column and row of the list's viewport.
void WriteListField(int column, int row, const Text& text);
