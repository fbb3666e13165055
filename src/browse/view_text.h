// The text of a viewed file, read line by line through the DOS services and turned into
// page cells.
#pragma once

#include <cstdint>

#include "host/text.h"

// Big enough that paging through a large file costs a few reads, not one per line.
inline constexpr int32_t ViewBufferSize = 32768;
// No character takes more than four bytes, so this many bytes of a line always hold its
// first 255 characters whole.
inline constexpr int ViewLineBytes = 4 * MaxTextLength;

struct ViewReader {
    int handle;
    int32_t filled;     // bytes of buffer holding file data
    int32_t position;   // the next byte to take from buffer
    bool endOfFile;
    char buffer[ViewBufferSize];
    char lineBytes[ViewLineBytes];  // the line being read, as it is in the file
};

// One line as the page shows it: a cell byte for each character, at most 255 of them.
// A tab is kept apart from the cell holding 09h (the glyph of U+25CB), so that only real
// tabs are widened.
struct ViewLine {
    Text cells;
    bool tab[MaxTextLength];
};

// DOS code of the open; the reader is ready when it is 0.
int OpenViewReader(ViewReader& reader, const Text& fullName);
void CloseViewReader(ViewReader& reader);
// The text ends at the end of the file or at a Ctrl-Z; nothing after either is shown.
bool ViewTextEnded(ViewReader& reader);
// The next line: it ends at CR LF, CR or LF, at a Ctrl-Z or at the end of the file. Of a
// longer line the first 255 characters are kept and the rest is skipped. A failed read
// stops the program, as every unchecked read of the viewer does.
void ReadViewLine(ViewReader& reader, ViewLine& line);
// The line with its tabs widened to the next multiple of 8 columns, within 255 cells.
Text ExpandViewLine(const ViewLine& line);
