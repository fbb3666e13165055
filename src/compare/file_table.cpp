#include "compare/file_table.h"

#include <cstdlib>
#include <cstring>

namespace {

// Doubling keeps the number of reallocations small; large blocks are moved by the
// system's page remapping, not copied.
bool GrowEntries(FileTable& table, int32_t slot) {
    if (slot <= table.capacity) return true;
    int64_t wanted = table.capacity < 1024 ? 1024 : static_cast<int64_t>(table.capacity) * 2;
    if (wanted > MaxEntries) wanted = MaxEntries;
    if (wanted < slot) return false;
    void* grown = std::realloc(table.entries, static_cast<size_t>(wanted + 1) * sizeof(FileEntry));
    if (grown == nullptr) return false;
    table.entries = static_cast<FileEntry*>(grown);
    table.capacity = static_cast<int32_t>(wanted);
    return true;
}

bool GrowNames(FileTable& table, uint32_t more) {
    uint64_t needed = static_cast<uint64_t>(table.namesUsed) + more;
    if (needed <= table.namesCapacity) return true;
    uint64_t wanted = table.namesCapacity < 16384 ? 16384 : static_cast<uint64_t>(table.namesCapacity) * 2;
    while (wanted < needed) wanted *= 2;
    if (wanted > UINT32_MAX) wanted = UINT32_MAX;
    if (wanted < needed) return false;
    void* grown = std::realloc(table.names, static_cast<size_t>(wanted));
    if (grown == nullptr) return false;
    table.names = static_cast<char*>(grown);
    table.namesCapacity = static_cast<uint32_t>(wanted);
    return true;
}

}  // namespace

int32_t entryLimit = MaxEntries;

void ResetTable(FileTable& table) { table.namesUsed = 0; }

bool StoreEntry(FileTable& table, int32_t slot, const char* name, int nameLength, uint32_t stamp,
                int64_t size, uint8_t attr) {
    if (slot < 1 || slot > MaxEntries || nameLength < 0 || nameLength > MaxTextLength) return false;
    if (!GrowEntries(table, slot) || !GrowNames(table, static_cast<uint32_t>(nameLength))) return false;
    FileEntry& entry = table.entries[slot];
    entry.size = size;
    entry.stamp = stamp;
    entry.nameOffset = table.namesUsed;
    entry.nameLength = static_cast<uint8_t>(nameLength);
    entry.attr = attr;
    entry.status = OnlyHere;
    if (nameLength > 0) std::memcpy(table.names + table.namesUsed, name, static_cast<size_t>(nameLength));
    table.namesUsed += static_cast<uint32_t>(nameLength);
    return true;
}

void ReleaseTable(FileTable& table) {
    std::free(table.entries);
    std::free(table.names);
    table = FileTable{};
}

Text EntryName(const FileTable& table, int32_t k) {
    const FileEntry& entry = table.entries[k];
    return MakeTextN(table.names + entry.nameOffset, entry.nameLength);
}

int CompareEntryNames(const FileTable& a, int32_t i, const FileTable& b, int32_t j) {
    const FileEntry& one = a.entries[i];
    const FileEntry& two = b.entries[j];
    size_t shorter = one.nameLength < two.nameLength ? one.nameLength : two.nameLength;
    // memcmp compares as unsigned bytes, which is the order the names must have.
    int order = shorter == 0 ? 0 : std::memcmp(a.names + one.nameOffset, b.names + two.nameOffset, shorter);
    if (order != 0) return order;
    return static_cast<int>(one.nameLength) - static_cast<int>(two.nameLength);
}

bool EntryNameEquals(const FileTable& table, int32_t k, const Text& name) {
    const FileEntry& entry = table.entries[k];
    return entry.nameLength == name.length &&
           (name.length == 0 || std::memcmp(table.names + entry.nameOffset, name.chars, name.length) == 0);
}
