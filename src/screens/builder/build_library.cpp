// Laying out the library: header, the directory sorted by name, then the records.
#include <algorithm>
#include <stdexcept>

#include "screens/builder/library_builder.h"

namespace screenbuilder {

namespace {

// Writes a value as six packed decimal digits in three bytes, most significant pair first: 123456
// gives 12h 34h 56h. Values outside 0-999999 throw, so an offset or library length that would not
// fit is refused instead of being cut short.
void PutBcd3(uint8_t* out, int value) {
    if (value < 0 || value > 999999) throw std::runtime_error("offset or length beyond packed BCD");
    for (int k = 2; k >= 0; --k) {
        const int two = value % 100;
        value /= 100;
        out[k] = static_cast<uint8_t>((two / 10) << 4 | (two % 10));
    }
}

// Low byte first: 300 (12Ch) is stored as 2Ch, 01h.
void PutWord(uint8_t* out, int value) {
    out[0] = static_cast<uint8_t>(value & 0xFF);
    out[1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

}  // namespace

// The name is padded with spaces to 8 bytes; BuildLibrary rejects names longer than 8 before any
// key is made, so nothing is cut off here. "MENU" becomes "MENU" followed by four spaces.
std::string PaddedName(const std::string& name) {
    std::string key = name;
    key.resize(8, ' ');
    return key;
}

// Reverses PutBcd3: bytes 12h 34h 56h give 12, then 1234, then 123456. The nibbles are not checked
// for being 0-9.
int ReadBcd3(const uint8_t* bytes) {
    int value = 0;
    for (int k = 0; k < 3; ++k) value = value * 100 + (bytes[k] >> 4) * 10 + (bytes[k] & 0x0F);
    return value;
}

// Checks the stamp, the count and every name first, sorts, rejects duplicates, then writes the
// header and a zeroed directory. Each record is appended behind the ones before it, and the total
// length is written last, once it is known.
std::vector<uint8_t> BuildLibrary(const std::vector<ScreenImage>& screens, const std::string& stamp) {
    if (stamp.size() != 17) throw std::runtime_error("the build stamp must have 17 characters");
    // The lookup reads the entry after the last used one, so one entry stays empty.
    const int capacity = DirectoryCapacity / EntrySize;
    // DirectoryCapacity / EntrySize is 100 entries, and one of them must stay free, so 99 screens
    // is the most a library can hold.
    if (static_cast<int>(screens.size()) > capacity - 1) throw std::runtime_error("more than 99 screens");

    std::vector<const ScreenImage*> sorted;
    for (const auto& screen : screens) {
        const std::string& name = screen.name;
        // A name can be 8 bytes at most because the key is 8 bytes and is padded with spaces. A
        // name containing a space could therefore match a shorter padded name.
        if (name.empty() || name.size() > 8) throw std::runtime_error(screen.file + ": a screen name has 1 to 8 characters");
        for (char c : name) {
            // Only the bytes 21h-7Eh are allowed, and lower case is refused. The lookup raises the
            // typed name to upper case before it compares, so a key holding a lower-case letter
            // could never be found.
            if (c <= ' ' || c > '~' || (c >= 'a' && c <= 'z')) {
                throw std::runtime_error(screen.file + ": a screen name is upper case, without spaces");
            }
        }
        sorted.push_back(&screen);
    }
    // Byte order, as the lookup compares.
    std::sort(sorted.begin(), sorted.end(), [](const ScreenImage* a, const ScreenImage* b) {
        // The comparison works on the padded keys and treats bytes as unsigned, the same way
        // std::memcmp orders the keys during the binary search.
        const std::string ka = PaddedName(a->name), kb = PaddedName(b->name);
        return std::lexicographical_compare(ka.begin(), ka.end(), kb.begin(), kb.end(),
                                            [](char x, char y) { return static_cast<uint8_t>(x) < static_cast<uint8_t>(y); });
    });
    // After sorting, equal keys sit next to each other, so checking neighbours is enough to find
    // every duplicate.
    for (std::size_t k = 1; k < sorted.size(); ++k) {
        if (PaddedName(sorted[k]->name) == PaddedName(sorted[k - 1]->name)) {
            throw std::runtime_error(sorted[k]->file + ": the name " + sorted[k]->name + " is used twice");
        }
    }

    // The directory begins zeroed, so every unused entry, including the one the lookup probes past
    // the end, stays all zero. CheckLibrary requires this.
    std::vector<uint8_t> library(DirectoryOffset + DirectoryCapacity, 0);
    // Bytes 0-4 are the fixed signature that CheckLibrary compares against, and byte 4 also equals
    // the stamp length of 17.
    library[0] = 2;
    library[1] = 'S';
    library[2] = 'L';
    library[3] = 2;
    library[4] = 17;
    std::copy(stamp.begin(), stamp.end(), library.begin() + 5);
    PutWord(&library[22], static_cast<int>(sorted.size()));
    // Byte 27 holds the directory offset (46) and bytes 28-29 its size in bytes. Bytes 30-45 stay
    // zero.
    library[27] = DirectoryOffset;
    PutWord(&library[28], DirectoryCapacity);

    for (std::size_t k = 0; k < sorted.size(); ++k) {
        const std::vector<uint8_t> record = EncodeRecord(*sorted[k]);
        // Records start straight after the directory, so the first one sits at offset 1546, and
        // every later one sits at the size the library has reached so far.
        const int offset = static_cast<int>(library.size());
        uint8_t* entry = &library[DirectoryOffset + EntrySize * k];
        const std::string key = PaddedName(sorted[k]->name);
        std::copy(key.begin(), key.end(), entry);
        // The directory entry holds 8 key bytes, then the offset as 3 BCD bytes, then the record
        // length as 4 little-endian bytes, 15 bytes in all.
        PutBcd3(entry + 8, offset);
        const auto length = static_cast<uint32_t>(record.size());
        for (int b = 0; b < 4; ++b) entry[11 + b] = static_cast<uint8_t>(length >> (8 * b));
        library.insert(library.end(), record.begin(), record.end());
    }
    // Bytes 24-26 hold the total library length in BCD, so a library larger than 999999 bytes
    // throws at this point.
    PutBcd3(&library[24], static_cast<int>(library.size()));
    return library;
}

}  // namespace screenbuilder
