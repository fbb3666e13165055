// One side of the comparison: a table of the files of one directory.
#pragma once

#include <cstdint>

#include "host/text.h"

enum EntryStatus : uint8_t {
    Identical = 0,  // the other side has this name with the same stamp
    OnlyHere = 1,   // the other side has no file of this name
    NewerHere = 2,  // the other side's file of this name has an earlier stamp
    OlderHere = 3,  // the other side's file of this name has a later stamp
};

// One file. The name is not held here but in the side's name block, so that an entry
// stays small whatever the length of its name: a million of them fit in 24 MB.
struct FileEntry {
    int64_t size;          // 64-bit: today's files outgrow 32 bits
    uint32_t stamp;        // packed DOS date-time
    uint32_t nameOffset;   // where the name starts in the table's name block
    uint8_t nameLength;    // the host name exactly, up to 255 bytes
    uint8_t attr;
    uint8_t status;        // an EntryStatus
};

// Slots 1..count hold the files; slot 0 never holds one. Both arrays grow with what is
// read and are kept for the next reading of the side, so a side costs what its directory
// holds and no fixed share of memory. A side past MaxEntries is refused whole.
inline constexpr int32_t MaxEntries = 10000000;
struct FileTable {
    FileEntry* entries;    // capacity + 1 slots
    int32_t capacity;
    char* names;           // every name of the side, one after another, no terminators
    uint32_t namesUsed;
    uint32_t namesCapacity;
};

// The most files a side may hold in this run: MaxEntries, lowered only by tests, which show
// the refusal of a larger side without making millions of files.
extern int32_t entryLimit;

// Empties the table for a new reading; what it has allocated is kept for that reading.
void ResetTable(FileTable& table);
// Stores a file in slot (the next free one, counting from 1). False when memory for it
// cannot be had; the table is then unchanged.
bool StoreEntry(FileTable& table, int32_t slot, const char* name, int nameLength, uint32_t stamp,
                int64_t size, uint8_t attr);
// Gives back everything the table holds.
void ReleaseTable(FileTable& table);

// The name of entry k as a counted string, and as bytes in place.
Text EntryName(const FileTable& table, int32_t k);
inline const char* EntryNameBytes(const FileTable& table, int32_t k) {
    return table.names + table.entries[k].nameOffset;
}
// Name order: bytes compared as unsigned values, a name that is the start of another first.
// Below zero when entry i of a comes before entry j of b, zero when the names are equal.
int CompareEntryNames(const FileTable& a, int32_t i, const FileTable& b, int32_t j);
bool EntryNameEquals(const FileTable& table, int32_t k, const Text& name);
