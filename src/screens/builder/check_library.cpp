// The builder's self-check: read the finished library the way the program reads it and
// hold every screen against its source, so a fault in the encoder never reaches a build.
#include <sstream>
#include <stdexcept>

#include "screens/builder/library_builder.h"

namespace screenbuilder {

using screensource::Cell;

namespace {

// Every failure is raised as std::runtime_error with a "self-check:" prefix and the place it
// concerns, such as "header", "directory" or a screen key.
[[noreturn]] void Broken(const std::string& where, const std::string& what) {
    throw std::runtime_error("self-check: " + where + ": " + what);
}

// Reads a little-endian 16-bit value, the same way PutWord writes one.
int Word(const uint8_t* p) { return p[0] | p[1] << 8; }

// Decodes a record's cells, checking the token rules as it goes.
std::vector<Cell> DecodeRecord(const uint8_t* record, std::size_t length, const std::string& where) {
    // The box corners come from the record header, which CheckLibrary has already compared with
    // the source before it calls this function.
    const int top = record[2], left = record[3], bottom = record[4], right = record[5];
    const int width = right - left + 1;
    const int cells = width * (bottom - top + 1);
    // A full screen is one stream; a box starts every row afresh with the next token.
    const int segment = cells == FullScreenCells ? cells : width;
    // The cells are decoded in the row order of the source, width times height of them, so the
    // result can be compared with ScreenImage::cells directly.
    std::vector<Cell> out;
    // The cell stream begins straight after the 12-byte header.
    std::size_t at = RecordHeaderSize;
    // Each read takes one two-byte unit, a character followed by an attribute. Reads are limited
    // by the record length from the directory, and CheckLibrary has already placed that span
    // inside the library.
    auto unit = [&]() {
        if (at + 2 > length) Broken(where, "the cell stream runs past the record");
        const Cell cell{record[at], record[at + 1]};
        at += 2;
        return cell;
    };
    while (static_cast<int>(out.size()) < cells) {
        // This is the number of cells still free in the current box row, or in the whole stream
        // for a full screen. With a width of 20 and 35 cells decoded it is 20 - 15 = 5, so a run
        // of 6 would be reported.
        const int left_in_segment = segment - static_cast<int>(out.size()) % segment;
        const Cell first = unit();
        int produced = 1;
        // The attribute 00h marks a literal block of character-count units, and FFh marks a run
        // that repeats the next unit that many times. Any other attribute is a single ordinary
        // cell.
        if (first.attribute == 0x00) {
            produced = first.character;
            for (int k = 0; k < produced; ++k) out.push_back(unit());
        } else if (first.attribute == 0xFF) {
            produced = first.character;
            const Cell repeated = unit();
            for (int k = 0; k < produced; ++k) out.push_back(repeated);
        } else {
            out.push_back(first);
        }
        // The check comes after the cells are pushed; the result is discarded anyway when it
        // throws.
        if (produced > left_in_segment) Broken(where, "a token crosses a box row");
    }
    // Bytes left over after the last cell mean the length in the directory and the stream
    // disagree, so they count as a fault rather than being ignored.
    if (at != length) Broken(where, "the record length does not match its cell stream");
    return out;
}

}  // namespace

// The header is checked first, then the unused directory entries, then each used entry in order:
// its key, its place in the library, its record header and its decoded cells. The first problem
// found throws.
void CheckLibrary(const std::vector<uint8_t>& library, const std::vector<ScreenImage>& screens,
                  const std::string& stamp) {
    const uint8_t* lib = library.data();
    // The size is checked before anything else, so the fixed header and directory reads that
    // follow stay inside the vector.
    if (library.size() < DirectoryOffset + DirectoryCapacity) Broken("header", "library too short");
    if (lib[0] != 2 || lib[1] != 'S' || lib[2] != 'L' || lib[3] != 2 || lib[4] != 17) Broken("header", "signature");
    if (std::string(reinterpret_cast<const char*>(lib + 5), 17) != stamp) Broken("header", "build stamp");
    const int count = Word(lib + 22);
    if (count != static_cast<int>(screens.size())) Broken("header", "screen count");
    if (ReadBcd3(lib + 24) != static_cast<int>(library.size())) Broken("header", "library length");
    if (lib[27] != DirectoryOffset || Word(lib + 28) != DirectoryCapacity) Broken("header", "directory place");
    // Bytes 30-45, between the header fields and the directory, must be zero.
    for (int k = 30; k < DirectoryOffset; ++k) {
        if (lib[k] != 0) Broken("header", "reserved bytes");
    }
    // Every entry from count up to the 100th must be all zero, including the one the lookup reads
    // past the last used entry.
    for (int e = count; e < DirectoryCapacity / EntrySize; ++e) {
        for (int b = 0; b < EntrySize; ++b) {
            if (lib[DirectoryOffset + EntrySize * e + b] != 0) Broken("directory", "an empty entry is not zero");
        }
    }

    std::string previous;
    for (int e = 0; e < count; ++e) {
        const uint8_t* entry = lib + DirectoryOffset + EntrySize * e;
        const std::string key(reinterpret_cast<const char*>(entry), 8);
        // std::string compares its chars as unsigned bytes, the same order as the lookup. Because
        // the comparison is strict, equal neighbouring keys also fail here.
        if (e > 0 && !(previous < key)) Broken("directory", "entries out of order at " + key);
        previous = key;
        const ScreenImage* screen = nullptr;
        for (const auto& s : screens) {
            // The source is found by its padded name. When none matches, the entry fails as having
            // no source.
            if (PaddedName(s.name) == key) screen = &s;
        }
        if (!screen) Broken("directory", "entry " + key + " has no source");
        const int offset = ReadBcd3(entry + 8);
        const uint32_t length = entry[11] | entry[12] << 8 | entry[13] << 16 | static_cast<uint32_t>(entry[14]) << 24;
        // A record must lie after the directory, end inside the library and be long enough for its
        // 12-byte header.
        if (offset < DirectoryOffset + DirectoryCapacity || offset + length > library.size() || length < RecordHeaderSize) {
            Broken(key, "record outside the library");
        }
        const uint8_t* record = lib + offset;
        // Byte 0 must be 'S', byte 1 must be 3, and bytes 7, 9, 10 and 11 must be zero, matching
        // the header that EncodeRecord writes.
        if (record[0] != 'S' || record[1] != 3 || record[7] != 0 || record[9] != 0 || record[10] != 0 || record[11] != 0) {
            Broken(key, "record header");
        }
        if (record[2] != screen->top || record[3] != screen->left || record[4] != screen->bottom ||
            record[5] != screen->right || record[6] != screen->border || record[8] != screen->modeControl) {
            Broken(key, "box, border or mode-control value differs from the source");
        }
        // A token that crosses a box row, a stream that overruns or a trailing byte is reported
        // here, before any cell is compared.
        const std::vector<Cell> cells = DecodeRecord(record, length, key);
        if (cells != screen->cells) {
            // Both vectors hold width times height cells, so the index is valid in each. The index
            // k is turned back into page coordinates for the message: with a box starting at (3,2)
            // and 10 wide, k = 12 gives column 5, row 3.
            for (std::size_t k = 0; k < cells.size(); ++k) {
                if (cells[k] != screen->cells[k]) {
                    std::ostringstream message;
                    message << "cell (" << screen->left + static_cast<int>(k) % screen->Width() << ","
                            << screen->top + static_cast<int>(k) / screen->Width() << ") differs from the source";
                    Broken(key, message.str());
                }
            }
        }
    }
}

}  // namespace screenbuilder
