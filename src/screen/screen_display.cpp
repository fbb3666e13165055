// Finding a screen of the built-in library by name and drawing its record onto the page.
// On a terminal the page is plain memory: there is no retrace to wait for, no shadow
// buffer of a multitasking environment and no border to colour, so those steps reduce
// to nothing; the blink setting goes to the console, which shows it.
#include "screen/screen_display.h"

#include <cstring>

#include "host/console.h"

DisplayState displayState = {false, false};

namespace {

constexpr int DirectoryOffset = 46;
constexpr int EntrySize = 15;
constexpr int FullScreenCells = 1920;
constexpr int PageCells = PageColumns * PageRows;

const uint8_t* Entry(const uint8_t* library, int index) {
    return library + DirectoryOffset + EntrySize * (index - 1);
}

int CompareKey(const uint8_t* key, const uint8_t* entry) { return std::memcmp(key, entry, 8); }

int PackedBcd3(const uint8_t* bytes) {
    int value = 0;
    for (int k = 0; k < 3; ++k) value = value * 100 + (bytes[k] >> 4) * 10 + (bytes[k] & 0x0F);
    return value;
}

// The decoder's place in a record's cell stream and on the page.
struct CellStream {
    const uint8_t* next;  // the next unit of the stream
    int position;         // the page cell the next cell goes to
};

// Decodes one token to the page and returns how many cells it wrote.
int DrawToken(CellStream& stream) {
    const uint8_t count = stream.next[0];
    const uint8_t attribute = stream.next[1];
    if (attribute == 0x00) {  // literal block
        CopyCells(stream.next + 2, stream.position, count);
        stream.next += 2 + 2 * count;
        stream.position += count;
        return count;
    }
    if (attribute == 0xFF) {  // run
        for (int k = 0; k < count; ++k) CopyCells(stream.next + 2, stream.position + k, 1);
        stream.next += 4;
        stream.position += count;
        return count;
    }
    CopyCells(stream.next, stream.position, 1);  // ordinary cell
    stream.next += 2;
    stream.position += 1;
    return 1;
}

}  // namespace

void InitScreenDisplay() {
    // A terminal shows the page without snow, whatever adapter it imitates.
    displayState.snowCheck = false;
    displayState.screenShown = false;
}

void CopyCells(const uint8_t* source, int pagePosition, int count) {
    // Cells that would fall outside the page are dropped rather than written past it.
    if (pagePosition < 0) {
        source += 2 * -pagePosition;
        count += pagePosition;
        pagePosition = 0;
    }
    if (pagePosition + count > PageCells) count = PageCells - pagePosition;
    if (count <= 0) return;
    std::memmove(Page + 2 * pagePosition, source, static_cast<std::size_t>(2 * count));
}

void DrawScreenRecord(const uint8_t* record) {
    const bool snowAtEntry = displayState.snowCheck;
    const int top = record[2];
    const int left = record[3];
    const int bottom = record[4];
    const int right = record[5];
    const uint8_t border = record[6];
    const uint8_t modeControl = record[8];
    const int width = right - left + 1;
    const int height = bottom - top + 1;

    CellStream stream = {record + 12, 0};
    if (width * height == FullScreenCells) {
        // A full screen always lands on rows 2-25; row 1 is left blank.
        stream.position = PageColumns;
        int written = 0;
        while (written < FullScreenCells) written += DrawToken(stream);
        const uint8_t fill[2] = {' ', static_cast<uint8_t>(snowAtEntry ? border * 16 : 0x07)};
        for (int column = 0; column < PageColumns; ++column) CopyCells(fill, column, 1);
    } else {
        // Every box row starts afresh with the next token.
        for (int row = top; row <= bottom; ++row) {
            stream.position = (row - 1) * PageColumns + (left - 1);
            int written = 0;
            while (written < width) written += DrawToken(stream);
        }
    }
    BiosSetModeControl(modeControl == 0x09 || modeControl == 0x29 ? modeControl : 0x29);
}

void ShowScreen(const uint8_t* library, const Text& name) {
    displayState.screenShown = false;
    uint8_t key[8];
    for (int k = 0; k < 8; ++k) {
        uint8_t c = k < name.length ? static_cast<uint8_t>(name.chars[k]) : ' ';
        if (c >= 'a' && c <= 'z') c = static_cast<uint8_t>(c - 'a' + 'A');
        key[k] = c;
    }

    // The search rounds the average up and probes the empty entry after the last used one;
    // it ends on the entry after the answer.
    const int count = library[22] | library[23] << 8;
    int low = 1;
    int high = count + 1;
    int mid = -1;
    int previous;
    do {
        previous = mid;
        mid = (low + high + 1) / 2;
        if (CompareKey(key, Entry(library, mid)) < 0) {
            high = mid;
        } else {
            low = mid;
        }
    } while (mid != previous);
    mid -= 1;

    if (mid >= 1 && CompareKey(key, Entry(library, mid)) == 0) {
        DrawScreenRecord(library + PackedBcd3(Entry(library, mid) + 8));
        displayState.screenShown = true;
        return;
    }
    Text message = MakeText("Screen: ");
    AppendText(message, MakeTextN(reinterpret_cast<const char*>(key), 8));
    AppendChars(message, " not found in linked library!");
    WriteLine(message);
}

void ShowScreen(const uint8_t* library, const char* name) { ShowScreen(library, MakeText(name)); }
