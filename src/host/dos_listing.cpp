// The two directories of a comparison read whole, each straight into the listing its
// caller keeps as a table. A search record would copy every name once more and hold a
// second listing of the side while the table fills; with a million files a side that
// second copy alone is more than the whole comparison may take.
//
// Each side is read on a thread of its own: opening, listing and sorting a directory
// only touch that side's listing and result. Everything the layer shares (the drive
// table, current directories, injected failures) is used before the threads start and
// after they end, so the reading is as deterministic as a search.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>

#include "host/dos_internal.h"

namespace {

// Doubling keeps the number of reallocations small; large blocks are remapped by the
// system, not copied, and pages past the last entry are never touched.
bool GrowEntries(DosListing& listing, int32_t slot, int32_t limit) {
    if (slot <= listing.capacity) return true;
    int64_t wanted = listing.capacity < 1024 ? 1024 : static_cast<int64_t>(listing.capacity) * 2;
    if (wanted > limit) wanted = limit;
    if (wanted < slot) return false;
    void* grown = std::realloc(listing.entries, static_cast<size_t>(wanted + 1) * sizeof(DosListEntry));
    if (grown == nullptr) return false;
    listing.entries = static_cast<DosListEntry*>(grown);
    listing.capacity = static_cast<int32_t>(wanted);
    return true;
}

bool GrowNames(DosListing& listing, uint32_t more) {
    uint64_t needed = static_cast<uint64_t>(listing.namesUsed) + more;
    if (needed <= listing.namesCapacity) return true;
    uint64_t wanted = listing.namesCapacity < 16384 ? 16384 : static_cast<uint64_t>(listing.namesCapacity) * 2;
    while (wanted < needed) wanted *= 2;
    if (wanted > UINT32_MAX) wanted = UINT32_MAX;
    if (wanted < needed) return false;
    void* grown = std::realloc(listing.names, static_cast<size_t>(wanted));
    if (grown == nullptr) return false;
    listing.names = static_cast<char*>(grown);
    listing.namesCapacity = static_cast<uint32_t>(wanted);
    return true;
}

// Byte order of the names, unsigned, a name that is the start of another first.
bool NameBefore(const char* names, const DosListEntry& a, const DosListEntry& b) {
    const unsigned char* one = reinterpret_cast<const unsigned char*>(names + a.nameOffset);
    const unsigned char* two = reinterpret_cast<const unsigned char*>(names + b.nameOffset);
    size_t shorter = one[0] < two[0] ? one[0] : two[0];
    int order = std::memcmp(one + 1, two + 1, shorter);
    return order != 0 ? order < 0 : one[0] < two[0];
}

// Types the directory entry already gives away: none of them is a file a search with
// mask 0 returns, so they cost no look-up.
bool NeverAFile(unsigned char type) {
    return type == DT_DIR || type == DT_FIFO || type == DT_SOCK || type == DT_CHR || type == DT_BLK;
}

ListingResult Failed(int code) { return ListingResult{ListingFailed, code, 0}; }

// Until it is looked at, an entry holds its inode number where its size will go, and
// status 0 for an entry that is to be dropped.
constexpr uint64_t Kept = 1;
constexpr int32_t LookingBatch = 1 << 15;

// Looks at entries first..last, which hold names only, in the order of their inode
// numbers: the file system then finds its inodes one after another instead of all over
// its tables, which is what most of a directory's reading costs. Fills in their facts,
// drops those that are no files (or are gone), and returns the new last slot; on a
// failure, sets result.
int32_t LookAtEntries(int fd, DosListing& listing, int32_t first, int32_t last, ListingResult& result) {
    DosListEntry* entries = listing.entries;
    std::sort(entries + first, entries + last + 1,
              [](const DosListEntry& a, const DosListEntry& b) { return a.size < b.size; });
    char name[MaxTextLength + 1];
    for (int32_t k = first; k <= last; ++k) {
        DosListEntry& entry = entries[k];
        const char* stored = listing.names + entry.nameOffset;
        size_t length = static_cast<unsigned char>(stored[0]);
        std::memcpy(name, stored + 1, length);
        name[length] = '\0';
        EntryFacts facts;
        int err = ReadEntryFactsAt(fd, name, std::string_view(name, length), facts);
        // An entry gone since the listing is simply not there; one that cannot be looked
        // at fails the side, so a directory is never compared with files missing.
        if (err == ENOENT || (err == 0 && (facts.attr & (AttrHidden | AttrSystem | AttrDirectory)))) {
            entry.status = 0;
            continue;
        }
        if (err != 0) {
            result = Failed(DosCodeForErrno(err));
            return last;
        }
        if (facts.size > ListingLargestSize) {
            result = ListingResult{ListingTooLarge, 0, 0};
            return last;
        }
        entry.stamp = facts.stamp;
        entry.size = facts.size;
        entry.attr = facts.attr & 0x3F;
    }
    int32_t kept = first - 1;
    for (int32_t k = first; k <= last; ++k) {
        if (entries[k].status == Kept) entries[++kept] = entries[k];
    }
    return kept;
}

// One side, on whichever thread: the files of the host directory in name order. The
// names are read first and looked at afterwards, in inode order; a directory with more
// candidates than the side may hold is looked at then, since some may be no files.
void ReadSide(const std::string& host, int32_t limit, DosListing& listing, ListingResult& result) {
    int fd = open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        result = Failed(DirectoryErrnoCode(errno));
        return;
    }
    DIR* dir = fdopendir(fd);
    if (dir == nullptr) {
        result = Failed(DirectoryErrnoCode(errno));
        close(fd);
        return;
    }
    result = ListingResult{ListingDone, 0, 0};
    int32_t count = 0;
    int32_t looked = 0;
    KeepLocalOffsets(true);
    for (;;) {
        errno = 0;
        struct dirent* entry = readdir(dir);
        if (entry == nullptr) {
            // Never half a listing: a directory that cannot be read to its end fails.
            if (errno != 0) result = Failed(DosCodeForErrno(errno, Transfer::Read));
            break;
        }
        const char* name = entry->d_name;
        if (name[0] == '.') {
            // Hidden, ".", "..". A hidden temporary that a killed run of the program left
            // goes when its directory is read (of the layer's state this reads only the
            // registry of this run's temporaries, which nothing changes meanwhile).
            RemoveOwnLeftover(host, name);
            continue;
        }
        if (NeverAFile(entry->d_type)) continue;
        if (count == limit || count - looked == LookingBatch) {
            count = LookAtEntries(fd, listing, looked + 1, count, result);
            looked = count;
            if (result.outcome != ListingDone) break;
            if (count == limit) {
                result = ListingResult{ListingTooMany, 0, 0};
                break;
            }
        }
        int64_t inode = static_cast<int64_t>(entry->d_ino & static_cast<uint64_t>(ListingLargestSize));
        if (!DosListingStore(listing, count + 1, limit, name, static_cast<int>(std::strlen(name)), 0, inode, 0)) {
            result = ListingResult{ListingNoMemory, 0, 0};
            break;
        }
        listing.entries[count + 1].status = Kept;
        ++count;
    }
    if (result.outcome == ListingDone) count = LookAtEntries(fd, listing, looked + 1, count, result);
    KeepLocalOffsets(false);
    closedir(dir);
    if (result.outcome != ListingDone) return;
    const char* names = listing.names;
    std::sort(listing.entries + 1, listing.entries + 1 + count,
              [names](const DosListEntry& a, const DosListEntry& b) { return NameBefore(names, a, b); });
    result.count = count;
}

// The host directory of a side, or the code of a side that cannot be read at all.
int Resolve(const Text& directory, std::string& host) {
    if (directory.length == 0) return DosOk;
    ResolvedPath resolved;
    if (int code = ResolveSearchDirectory(TextToString(directory), resolved)) return code;
    host = resolved.host;
    return DosOk;
}

// A failure a test asked for at the start of a side's search, as the search would give it:
// "no more files" is an empty side.
bool StartFails(ListingResult& result) {
    int code = 0;
    if (!InjectedFailure(SvcFindFirst, code)) return false;
    result = code == DosNoMoreFiles ? ListingResult{ListingDone, 0, 0} : Failed(code);
    return true;
}

// One asked for on the search's next step: it comes after the first file.
void NextFails(ListingResult& result) {
    int code = 0;
    if (result.outcome != ListingDone || result.count == 0 || !InjectedFailure(SvcFindNext, code)) return;
    if (code == DosNoMoreFiles) {
        result.count = 1;
    } else {
        result = Failed(code);
    }
}

}  // namespace

bool DosListingStore(DosListing& listing, int32_t slot, int32_t limit, const char* name, int nameLength,
                     uint32_t stamp, int64_t size, uint8_t attr) {
    if (slot < 1 || slot > limit || nameLength < 0 || nameLength > MaxTextLength) return false;
    if (size < 0 || size > ListingLargestSize) return false;
    if (!GrowEntries(listing, slot, limit) || !GrowNames(listing, static_cast<uint32_t>(nameLength) + 1)) {
        return false;
    }
    DosListEntry& entry = listing.entries[slot];
    entry.stamp = stamp;
    entry.nameOffset = listing.namesUsed;
    entry.size = size;
    entry.attr = attr & 0x3F;
    entry.status = 1;
    char* at = listing.names + listing.namesUsed;
    at[0] = static_cast<char>(nameLength);
    if (nameLength > 0) std::memcpy(at + 1, name, static_cast<size_t>(nameLength));
    listing.namesUsed += static_cast<uint32_t>(nameLength) + 1;
    return true;
}

void DosListingRelease(DosListing& listing) {
    std::free(listing.entries);
    std::free(listing.names);
    listing = DosListing{};
}

void DosReadListings(const Text& directory1, const Text& directory2, int32_t limit, DosListing& listing1,
                     DosListing& listing2, ListingResult& result1, ListingResult& result2) {
    listing1.namesUsed = 0;
    listing2.namesUsed = 0;
    result1 = ListingResult{ListingDone, 0, 0};
    result2 = ListingResult{ListingDone, 0, 0};
    std::string host1, host2;
    bool read1 = false, read2 = false;
    if (!StartFails(result1)) {
        if (int code = Resolve(directory1, host1)) result1 = Failed(code);
        read1 = result1.outcome == ListingDone && directory1.length > 0;
    }
    if (result1.outcome == ListingDone && !StartFails(result2)) {
        if (int code = Resolve(directory2, host2)) result2 = Failed(code);
        read2 = result2.outcome == ListingDone && directory2.length > 0;
    }

    bool side2Done = false;
    if (read1 && read2) {
        try {
            std::thread side2([&] { ReadSide(host2, limit, listing2, result2); });
            ReadSide(host1, limit, listing1, result1);
            side2.join();
            side2Done = true;
        } catch (const std::system_error&) {
            // No second thread to be had: the sides are read one after the other.
        }
    }
    if (!side2Done) {
        if (read1) ReadSide(host1, limit, listing1, result1);
        if (read2) ReadSide(host2, limit, listing2, result2);
    }
    NextFails(result1);
    NextFails(result2);
    serviceError = result1.outcome == ListingFailed ? result1.code : result2.outcome == ListingFailed ? result2.code : DosOk;
}
