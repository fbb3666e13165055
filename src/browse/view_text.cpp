#include "browse/view_text.h"

#include "browse/utf8_decode.h"
#include "host/console.h"
#include "host/cp437.h"
#include "host/dos.h"
#include "screen/direct_output.h"

namespace {

constexpr char CarriageReturn = 0x0D;
constexpr char LineFeed = 0x0A;
constexpr char CtrlZ = 0x1A;
constexpr char Tab = 0x09;

// True while a byte is there to take; refills the buffer when it has been used up.
bool ByteAvailable(ViewReader& reader) {
    if (reader.position < reader.filled) return true;
    if (reader.endOfFile) return false;
    int32_t done = 0;
    const int code = DosRead(reader.handle, reader.buffer, ViewBufferSize, done);
    if (code != 0) RunTimeStop(code, "ViewFile");
    reader.filled = done;
    reader.position = 0;
    reader.endOfFile = done == 0;
    return done > 0;
}

// The page byte for a character of the file. A well-formed UTF-8 character takes the
// cell of its code-page-437 glyph; a byte that is not part of one is taken as code page
// 437 itself, as the old DOS files it comes from were written. Control characters show
// as "?": the page would otherwise carry a bell, a backspace or an escape sequence's
// lead-in as if it were text.
char CellFor(int32_t codePoint, uint8_t firstByte) {
    if (codePoint < 0) return static_cast<char>(firstByte);
    if (codePoint < 0x20 || codePoint == 0x7F) return '?';
    if (codePoint < 0x7F) return static_cast<char>(codePoint);
    const int b = Cp437FromUnicode(static_cast<char32_t>(codePoint));
    return b < 0 ? '?' : static_cast<char>(b);
}

void DecodeLine(const char* bytes, int length, ViewLine& line) {
    line.cells.length = 0;
    for (int i = 0; i < length && line.cells.length < MaxTextLength;) {
        const int k = line.cells.length;
        line.tab[k] = bytes[i] == Tab;
        const uint8_t firstByte = static_cast<uint8_t>(bytes[i]);
        const int32_t codePoint = NextCodePoint(bytes, length, i);
        line.cells.chars[k] = line.tab[k] ? Tab : CellFor(codePoint, firstByte);
        ++line.cells.length;
    }
}

}  // namespace

int OpenViewReader(ViewReader& reader, const Text& fullName) {
    reader.filled = 0;
    reader.position = 0;
    reader.endOfFile = false;
    return DosOpen(fullName, OpenRead, reader.handle);
}

void CloseViewReader(ViewReader& reader) {
    const int code = DosClose(reader.handle);
    if (code != 0) RunTimeStop(code, "ViewFile");
}

bool ViewTextEnded(ViewReader& reader) {
    return !ByteAvailable(reader) || reader.buffer[reader.position] == CtrlZ;
}

void ReadViewLine(ViewReader& reader, ViewLine& line) {
    int length = 0;
    while (ByteAvailable(reader)) {
        const char c = reader.buffer[reader.position];
        if (c == CtrlZ) break;  // left in place: the text has ended
        ++reader.position;
        if (c == LineFeed) break;
        if (c == CarriageReturn) {
            if (ByteAvailable(reader) && reader.buffer[reader.position] == LineFeed) ++reader.position;
            break;
        }
        if (length < ViewLineBytes) reader.lineBytes[length++] = c;
    }
    DecodeLine(reader.lineBytes, length, line);
}

Text ExpandViewLine(const ViewLine& line) {
    // ExpandTabs widens the tabs of a text; it is given the line's shape, its tabs and a
    // stand-in for every other cell, and the cells are put back in place of the stand-ins
    // in their order. So a cell that happens to hold 09h is never taken for a tab.
    constexpr char StandIn = 'x';
    Text shape = MakeText("");
    for (int k = 0; k < line.cells.length; ++k) AppendChar(shape, line.tab[k] ? Tab : StandIn);
    Text expanded = ExpandTabs(shape, MaxTextLength);
    int next = 0;
    for (int i = 0; i < expanded.length; ++i) {
        if (expanded.chars[i] != StandIn) continue;
        while (line.tab[next]) ++next;
        expanded.chars[i] = line.cells.chars[next++];
    }
    return expanded;
}
