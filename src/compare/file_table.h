// One side of the comparison: a table of the files of one directory.
#pragma once

#include <cstdint>

#include "host/text.h"

enum EntryStatus : uint16_t {
    Identical = 0,  // the other side has this name with the same stamp
    OnlyHere = 1,   // the other side has no file of this name
    NewerHere = 2,  // the other side's file of this name has an earlier stamp
    OlderHere = 3,  // the other side's file of this name has a later stamp
};

struct FileEntry {
    Text name;       // the host name exactly, up to 255 bytes
    uint32_t stamp;  // packed DOS date-time
    int64_t size;    // 64-bit: today's files outgrow 32 bits
    uint8_t attr;
    uint16_t status; // an EntryStatus
    uint8_t tag;     // 0 or 1; only in the operation dialog's private copy
};

// Slots 1..MaxEntries hold the files; slot 0 never holds one. The limit is that of the
// 16-bit counts.
inline constexpr int MaxEntries = 32767;
struct FileTable {
    FileEntry entries[MaxEntries + 1];
};
