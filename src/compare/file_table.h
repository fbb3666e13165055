// One side of the comparison: a table of the files of one directory.
#pragma once

#include <cstdint>

#include "host/dos.h"
#include "host/text.h"

enum EntryStatus : uint8_t {
    Identical = 0,  // the other side has this name with the same stamp
    OnlyHere = 1,   // the other side has no file of this name
    NewerHere = 2,  // the other side's file of this name has an earlier stamp
    OlderHere = 3,  // the other side's file of this name has a later stamp
};

// The table is the layer's listing of the directory, kept as it was read: one 16-byte
// entry a file (stamp, size, attr, its EntryStatus in status) and every name of the side
// in one block, a length byte before each. A million files a side take 16 MB of entries
// and their names once, with no second copy made on the way from the directory.
// Slots 1..count hold the files; slot 0 never holds one. Both arrays grow with what is
// read and are kept for the next reading of the side. A side past MaxEntries is refused
// whole.
using FileEntry = DosListEntry;
using FileTable = DosListing;
inline constexpr int32_t MaxEntries = 10000000;

// The most files a side may hold in this run: MaxEntries, lowered only by tests, which show
// the refusal of a larger side without making millions of files.
extern int32_t entryLimit;

// Stores a file in slot (the next free one, counting from 1). False when memory for it
// cannot be had; the table is then unchanged.
bool StoreEntry(FileTable& table, int32_t slot, const char* name, int nameLength, uint32_t stamp,
                int64_t size, uint8_t attr);
// Gives back everything the table holds.
void ReleaseTable(FileTable& table);

// The name of entry k as a counted string, and as its length and bytes in place.
Text EntryName(const FileTable& table, int32_t k);
inline int EntryNameLength(const FileTable& table, int32_t k) {
    return static_cast<unsigned char>(table.names[table.entries[k].nameOffset]);
}
inline const char* EntryNameBytes(const FileTable& table, int32_t k) {
    return table.names + table.entries[k].nameOffset + 1;
}
// Name order: bytes compared as unsigned values, a name that is the start of another first.
// Below zero when entry i of a comes before entry j of b, zero when the names are equal.
int CompareEntryNames(const FileTable& a, int32_t i, const FileTable& b, int32_t j);
bool EntryNameEquals(const FileTable& table, int32_t k, const Text& name);
