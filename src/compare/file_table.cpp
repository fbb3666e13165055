/*
 * Thin wrappers over the DOS listing layer, plus name comparisons that read the length-prefixed
 * names straight from the table's name block.
 */
#include "compare/file_table.h"

#include <cstring>

int32_t entryLimit = MaxEntries;

bool StoreEntry(FileTable& table, int32_t slot, const char* name, int nameLength, uint32_t stamp,
                int64_t size, uint8_t attr) {
    return DosListingStore(table, slot, MaxEntries, name, nameLength, stamp, size, attr);
}

void ReleaseTable(FileTable& table) { DosListingRelease(table); }

Text EntryName(const FileTable& table, int32_t k) {
    return MakeTextN(EntryNameBytes(table, k), static_cast<size_t>(EntryNameLength(table, k)));
}

int CompareEntryNames(const FileTable& a, int32_t i, const FileTable& b, int32_t j) {
    int one = EntryNameLength(a, i);
    int two = EntryNameLength(b, j);
    size_t shorter = static_cast<size_t>(one < two ? one : two);
    // memcmp compares as unsigned bytes, which is the order the names must have.
    int order = std::memcmp(EntryNameBytes(a, i), EntryNameBytes(b, j), shorter);
    if (order != 0) return order;
    // After a shared prefix the shorter name comes first: "AB" against "ABC" gives 2 - 3 = -1.
    return one - two;
}

bool EntryNameEquals(const FileTable& table, int32_t k, const Text& name) {
    // The lengths are compared first, so memcmp only runs when both names have name.length bytes.
    return EntryNameLength(table, k) == name.length &&
           std::memcmp(EntryNameBytes(table, k), name.chars, name.length) == 0;
}
