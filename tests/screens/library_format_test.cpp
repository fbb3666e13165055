// The built-in library of this build: its header and directory follow the library format,
// and every record decodes back to exactly the screen its source describes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "screen/screen_display.h"
#include "screens_support.h"

namespace {

using screensource::Cell;

// Reads a little-endian 16-bit word, so bytes 34h 12h give 1234h.
int Word(const uint8_t* p) { return p[0] | p[1] << 8; }
// Reads three packed-BCD bytes, most significant first, and fails the test on any nibble above 9.
// Bytes 01h 23h 45h give 1, then 123, then 12345.
int Bcd3(const uint8_t* p) {
    int value = 0;
    for (int k = 0; k < 3; ++k) {
        EXPECT_LE(p[k] >> 4, 9);
        EXPECT_LE(p[k] & 0x0F, 9);
        value = value * 100 + (p[k] >> 4) * 10 + (p[k] & 0x0F);
    }
    return value;
}
// Copies exactly n raw bytes, NULs included, so header fields compare byte for byte.
std::string Bytes(const uint8_t* p, int n) { return std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n)); }

// Decodes a record's cell stream as the format defines it, failing the test on a token that
// crosses a box row (outside full screens), an ordinary cell with attribute 00h or FFh
// (impossible by construction, so checked through the units), or a wrong length.
std::vector<Cell> Decode(const uint8_t* record, uint32_t length, const std::string& name) {
    // Bytes 2 to 5 of a record hold top, left, bottom and right, as the second test checks, so
    // width and cell count come from the box.
    const int width = record[5] - record[3] + 1;
    const int cells = width * (record[4] - record[2] + 1);
    // A token may not cross a segment. A segment is normally one box row, but a box of 1920 cells
    // is one single segment. For example, columns 1-80 by rows 2-25 gives 80 × 24 = 1920.
    const int segment = cells == 1920 ? cells : width;
    std::vector<Cell> out;
    // The cell stream starts after the 12-byte record head.
    uint32_t at = 12;
    while (static_cast<int>(out.size()) < cells && at + 2 <= length) {
        // Cells left in the current segment: width 10 with 13 cells decoded leaves 10 - 3 = 7.
        const int room = segment - static_cast<int>(out.size()) % segment;
        const uint8_t c = record[at], a = record[at + 1];
        at += 2;
        int produced = 1;
        // Attribute 00h: c literal cells follow, two bytes each.
        if (a == 0x00) {
            produced = c;
            for (int k = 0; k < c; ++k, at += 2) out.push_back({record[at], record[at + 1]});
        } else if (a == 0xFF) {
            produced = c;
            for (int k = 0; k < c; ++k) out.push_back({record[at], record[at + 1]});
            at += 2;
        } else {
            out.push_back({c, a});
        }
        EXPECT_LE(produced, room) << name << ": a token crosses a box row";
    }
    EXPECT_EQ(static_cast<int>(out.size()), cells) << name;
    // The stream must end exactly at the record's length, so trailing bytes fail as well.
    EXPECT_EQ(at, length) << name << ": record length and cell stream disagree";
    return out;
}

TEST(LibraryFormat, HeaderAndDirectory) {
    const uint8_t* lib = BuiltInLibrary;
    EXPECT_EQ(Bytes(lib, 5), std::string("\x02SL\x02\x11", 5));
    EXPECT_EQ(Bytes(lib + 5, 17), MonoBuild ? "02/11/89 01:39 pm" : "02/11/89 01:38 pm");
    EXPECT_EQ(Word(lib + 22), 13);
    EXPECT_EQ(lib[27], 46);
    EXPECT_EQ(Word(lib + 28), 1500);
    EXPECT_EQ(Bytes(lib + 30, 16), std::string(16, '\0'));

    // Directory names are padded to eight with spaces and listed in ascending byte order, which
    // puts '-' before letters.
    const char* const order[13] = {"ENTRDRIV", "ERRORSCR", "KELV-1  ", "KELV-2  ", "KELVCOPY", "KELVHELP", "NEWDIREC",
                                   "NOFILES ", "SHOWOFF1", "SHOWONE ", "SHOWTWO ", "SUBDIR1 ", "VIEWFILE"};
    // The BCD total at byte 24 must equal the end of the furthest record.
    const int libraryLength = Bcd3(lib + 24);
    int end = 46 + 1500;  // records follow the directory without gaps in between
    std::vector<std::pair<int, int>> spans;
    for (int e = 0; e < 13; ++e) {
        // Each entry is 15 bytes: an eight-byte name, a three-byte BCD offset and a four-byte
        // little-endian length. From byte 46, the 1500 bytes hold 100 such slots.
        const uint8_t* entry = lib + 46 + 15 * e;
        EXPECT_EQ(Bytes(entry, 8), order[e]);
        const int offset = Bcd3(entry + 8);
        const int length = static_cast<int>(entry[11] | entry[12] << 8 | entry[13] << 16 | entry[14] << 24);
        spans.push_back({offset, length});
        EXPECT_GE(offset, 46 + 1500) << order[e];
        EXPECT_EQ(lib[offset], 'S') << order[e];
        EXPECT_EQ(lib[offset + 1], 3) << order[e];
        end = std::max(end, offset + length);
    }
    // Sorting by offset makes any overlap show between neighbours, whatever order the directory
    // lists records in.
    std::sort(spans.begin(), spans.end());
    for (std::size_t k = 1; k < spans.size(); ++k) {
        EXPECT_LE(spans[k - 1].first + spans[k - 1].second, spans[k].first) << "records overlap";
    }
    EXPECT_EQ(end, libraryLength) << "the library ends with its last record";
    // Slots 14 to 100 must be entirely zero bytes.
    for (int e = 13; e < 100; ++e) {
        EXPECT_EQ(Bytes(lib + 46 + 15 * e, 15), std::string(15, '\0')) << "entry " << e + 1;
    }
}

TEST(LibraryFormat, EveryRecordDecodesToItsSource) {
    const auto screens = screensource::LoadScreens(ScreenSourceDirectory(), ThisBuild());
    ASSERT_EQ(screens.size(), 13u);
    const uint8_t* lib = BuiltInLibrary;
    for (const auto& screen : screens) {
        // Names shorter than eight are padded with spaces to match the directory key.
        std::string key = screen.name;
        key.resize(8, ' ');
        const uint8_t* entry = nullptr;
        for (int e = 0; e < 13; ++e) {
            if (std::memcmp(lib + 46 + 15 * e, key.data(), 8) == 0) entry = lib + 46 + 15 * e;
        }
        ASSERT_NE(entry, nullptr) << key;
        const uint8_t* record = lib + Bcd3(entry + 8);
        // The cast keeps the top byte's shift in unsigned arithmetic.
        const uint32_t length = entry[11] | entry[12] << 8 | entry[13] << 16 | static_cast<uint32_t>(entry[14]) << 24;
        EXPECT_EQ(record[2], screen.top) << key;
        EXPECT_EQ(record[3], screen.left) << key;
        EXPECT_EQ(record[4], screen.bottom) << key;
        EXPECT_EQ(record[5], screen.right) << key;
        EXPECT_EQ(record[6], 0) << key << ": border colour";
        // Matches the modeControl column of the catalogue's cases.
        EXPECT_EQ(record[8], MonoBuild && key == "SHOWOFF1" ? 0x09 : 0x29) << key << ": mode-control value";
        EXPECT_EQ(Bytes(record + 9, 3), std::string(3, '\0')) << key;
        EXPECT_EQ(record[7], 0) << key;

        const std::vector<Cell> cells = Decode(record, length, key);
        ASSERT_EQ(cells.size(), screen.cells.size()) << key;
        for (std::size_t k = 0; k < cells.size(); ++k) {
            // Failures are reported in page coordinates, counting row-major from the box's
            // top-left cell.
            const int column = screen.left + static_cast<int>(k) % screen.Width();
            const int row = screen.top + static_cast<int>(k) / screen.Width();
            EXPECT_EQ(cells[k].character, screen.cells[k].character) << key << " (" << column << "," << row << ")";
            EXPECT_EQ(cells[k].attribute, screen.cells[k].attribute) << key << " (" << column << "," << row << ")";
        }
    }
}

}  // namespace
