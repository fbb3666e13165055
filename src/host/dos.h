// The DOS file, directory and disk services the program relies on, stood in for on Linux.
// Every routine answers with a DOS error code (0 = success); errno never crosses this
// boundary. Drive numbers count A as 1; 0 means the current drive. Paths are DOS paths
// ("C:\WORK\DATA", "..\X", "DATA"), either separator accepted, resolved through the
// drive map (KELVARIN_DRIVES, default C: = /).
#pragma once

#include <cstdint>
#include <string>

#include "host/text.h"

// DOS error codes the layer produces.
enum DosCode : int {
    DosOk = 0,
    DosFileNotFound = 2,
    DosPathNotFound = 3,
    DosTooManyOpen = 4,
    DosAccessDenied = 5,
    DosInvalidHandle = 6,
    DosInvalidDrive = 15,
    DosNotSameDevice = 17,
    DosNoMoreFiles = 18,
    DosReadFault = 100,
    DosWriteFault = 101,
    DosWriteProtected = 150,
    DosDriveNotReady = 152,
};

// Attribute bits of a directory entry.
enum DosAttribute : uint8_t {
    AttrReadOnly = 0x01,
    AttrHidden = 0x02,
    AttrSystem = 0x04,
    AttrVolume = 0x08,
    AttrDirectory = 0x10,
    AttrArchive = 0x20,
};

// Set up the drive map from KELVARIN_DRIVES and the current drive and directories from
// the process's working directory. Returns false with a message when the variable is
// malformed.
bool DosInit(std::string& message);
// The same from explicit values, for tests: drives as KELVARIN_DRIVES spells them
// (nullptr for none), workingDirectory an absolute host path.
bool DosInitWith(const char* drives, const std::string& workingDirectory, std::string& message);

// Directory search (4Eh / 4Fh). The pattern is a path whose last component is "*.*" (or
// "*": every name) or one exact name. mask 0 returns files only; mask with 10h also
// returns directories. Entries come in byte order of their names, "." and ".." first for
// a subdirectory. Codes also land in serviceError.
struct SearchRecord {
    Text name;       // the host name exactly, up to 255 bytes
    uint8_t attr;
    uint32_t stamp;  // packed DOS date-time
    int64_t size;
    int searchId;    // the layer's own bookkeeping; 0 when no search is open
};
int DosFindFirst(const Text& pattern, uint8_t mask, SearchRecord& record);
int DosFindNext(SearchRecord& record);
void DosEndSearch(SearchRecord& record);  // abandon a search before error 18

// The listing a drive's directory tree is read with: the subdirectories of directory
// only ("X:\A\B", names exactly as this listing gave them out), in byte order of their
// names, each with attribute 10h. Left out: hidden (dot) names, names holding a
// backslash, links to directories, and the mount points of pseudo file systems (proc,
// sysfs, ...) and of automounts, which are never looked into. Continued with DosFindNext.
int DosFindFirstSubdirectory(const Text& directory, SearchRecord& record);

// A directory's files read whole, for the comparison of two directories: what a search
// with mask 0 over "*.*" returns, without the record-by-record copy, and both sides at
// once. The caller keeps the listing as its table, so a million names are held once.
// Entries sit in slots 1..count in byte order of their names; slot 0 is left to the
// caller. A name is stored in the names block as its length byte and its bytes.
struct DosListEntry {
    uint32_t stamp;        // packed DOS date-time
    uint32_t nameOffset;   // where the name's length byte is in the names block
    int64_t size : 56;     // up to 32 PiB; a larger file is refused with its side
    uint64_t attr : 6;
    uint64_t status : 2;   // the caller's; the listing sets it to 1
};
static_assert(sizeof(DosListEntry) == 16, "a million entries are meant to take 16 MB");
struct DosListing {
    DosListEntry* entries;  // capacity + 1 slots; grown with realloc, freed with free
    int32_t capacity;
    char* names;
    uint32_t namesUsed;
    uint32_t namesCapacity;
};
inline constexpr int64_t ListingLargestSize = (int64_t{1} << 55) - 1;

// Stores a file in slot (the next free one, counting from 1), growing the arrays by
// doubling up to limit slots. False when the slot is past limit or memory for it cannot
// be had; the listing is then unchanged.
bool DosListingStore(DosListing& listing, int32_t slot, int32_t limit, const char* name, int nameLength,
                     uint32_t stamp, int64_t size, uint8_t attr);
void DosListingRelease(DosListing& listing);

// How the reading of one side ended. Failed carries a DOS code; the others say why a
// side that could be read was still not taken.
enum ListingOutcome : int { ListingDone, ListingFailed, ListingTooMany, ListingNoMemory, ListingTooLarge };
struct ListingResult {
    ListingOutcome outcome;
    int code;       // the DOS code when Failed (18 never: an empty side is Done with 0)
    int32_t count;  // entries in slots 1..count when Done, otherwise 0
};
// Reads the files of directory1 into listing1 and of directory2 into listing2, each side
// on a core of its own where the machine has two. A directory of length 0 is not read
// (Done, count 0). Paths are resolved, and injected failures taken (find-first for side 1,
// then side 2; find-next for each side that has files), before anything is read, so the
// outcome never depends on which side finishes first. A side past limit files is
// TooMany; when side 1 cannot start (a failure before its reading), side 2 is not read.
void DosReadListings(const Text& directory1, const Text& directory2, int32_t limit, DosListing& listing1,
                     DosListing& listing2, ListingResult& result1, ListingResult& result2);

// The code of the last search, attribute or date-time call.
extern int serviceError;

int64_t DosFreeSpace(int drive);  // bytes an ordinary user may still write; -1 invalid drive
// The same for the file system that holds a directory (a drive letter may hold several:
// with C: = /, a USB stick mounted below / is a file system of its own). -1 when the
// directory cannot be reached.
int64_t DosFreeSpaceOf(const Text& directory);
int DosCurrentDrive();            // 1 = A
int DosSelectDrive(int drive);    // 15 for a drive with no mapping
// Directory of the drive without drive letter and leading backslash, upper case DOS form.
int DosGetCurrentDirectory(int drive, Text& directory);
// A leading "X:" selects drive X first, as the program's callers expect.
int DosChangeDirectory(const Text& path);
int DosMakeDirectory(const Text& path);
// True when path names an entry that exists but is not a directory (a file given where a
// directory was meant), matched as DosChangeDirectory matches it.
bool DosNamesNonDirectory(const Text& path);

enum DosOpenMode : int { OpenRead = 0, OpenWrite = 1, OpenReadWrite = 2 };
int DosOpen(const Text& name, int mode, int& handle);
// Creates or truncates (3Ch). The new content goes to a temporary file in the target's
// directory, unnamed where the file system allows (O_TMPFILE), which takes the name only
// when it is closed complete: a new file is linked to its name then (5 if a file of that
// name appeared meanwhile: it is never replaced), a replacement replaces the old file then
// (5 if the old file is no longer the one that was there at the create). A file that was
// not closed complete never shows.
int DosCreate(const Text& name, int& handle);
// Create new file (5Bh): as DosCreate, but 5 when a file of that name exists already.
int DosCreateNew(const Text& name, int& handle);
// Closes a file being created and throws it away: its name and any old file under it
// stay as they were. A file opened for writing in place is only closed. An injected close
// failure (SvcClose) is answered, and the file is thrown away all the same.
int DosDiscardFile(int handle);
// Moves up to count bytes from the current position of one open file to the current
// position of another, in the kernel where it can (copy_file_range, which also clones on
// file systems that can), otherwise through a large buffer. done is what was moved; less
// than count only at the end of the source. A failure is a failed read or write, with
// its code (100, 101, ...); either spoils the file being created, as a failed DosWrite
// does.
// Injected read and write failures (SvcRead, SvcWrite) fail it as they fail those calls.
int DosCopyData(int fromHandle, int toHandle, int64_t count, int64_t& done);
int DosRead(int handle, void* buffer, int32_t count, int32_t& done);
int DosWrite(int handle, const void* buffer, int32_t count, int32_t& done);
int DosClose(int handle);
// Closing files being created as a group, so that with the verify flag on the data of many
// small files reaches the disk with one wait instead of one each. DosCloseLater sets the
// file's date-time as a close does, starts its data on the way to the disk and hands it to
// the group; it takes no name yet (a stop throws it away). It answers at once the code of
// a file that already failed (which is gone then); with verify off, or for a file that is
// not being created, it is DosClose. DosCloseGroup makes every file of the group durable,
// names and closes each in the order handed in, and puts each one's close code in codes
// (at most maxCodes; DosGroupFiles says how many wait). Injected close failures (SvcClose)
// fail the hand-in or a file's close in the group.
int DosCloseLater(int handle);
int DosGroupFiles();
int DosCloseGroup(int* codes, int maxCodes);
int DosDelete(const Text& name);
int DosRename(const Text& from, const Text& to);
int DosGetAttributes(const Text& name, uint8_t& attr);
int DosSetAttributes(const Text& name, uint8_t attr);
int DosSetFileStamp(int handle, uint32_t stamp);  // applied when the file is closed
// The same to the nanosecond (DosFileFacts.modifiedNs), so a copy keeps its source's time
// exactly; the packed stamp has only 2-second steps. Fails as DosSetFileStamp does.
int DosSetFileTime(int handle, int64_t modifiedNs);
// Makes the names created, renamed and deleted in a directory reach stable storage
// (fsync of the directory): after it, a crash cannot take back a file whose close
// returned. The verify flag makes the data of each file durable at its close.
int DosCommitDirectory(const Text& directory);
// Which file a name stands for and what it holds now, followed through a link as the
// directory search follows it. Two names of one file (a hard or symbolic link, or one
// directory reached by two paths) have the same device and inode. The fine times change
// with every write to the file.
struct DosFileFacts {
    uint32_t stamp;  // packed DOS date-time
    int64_t size;
    uint64_t device;
    uint64_t inode;
    int64_t modifiedNs;  // last change of the content
    int64_t changedNs;   // last change of the content or of the entry
};
int DosGetFileFacts(const Text& name, DosFileFacts& facts);         // the name matched exactly
int DosGetDirectoryFacts(const Text& path, DosFileFacts& facts);    // found as directories are
int DosGetHandleFacts(int handle, DosFileFacts& facts);             // an open file
uint8_t DosGetVerify();
void DosSetVerify(uint8_t flag);
// Removes the temporary files of files being created, so that a stop leaves the old files
// intact and no temporary behind; a file still open is then thrown away at its close.
// Safe to call from a signal handler; also runs at exit. A temporary left by a process
// that could not do this (kill -9, a power cut) is removed when its directory is next
// searched.
void DosAbandonOpenFiles();

// Host-path translation for command-line arguments that contain "/": made absolute
// against the working directory, then turned into DOS form through the drive map (the
// drive whose root is the longest prefix). False when no drive maps it or its DOS form
// is longer than 255 characters; message says why.
bool HostPathToDos(const std::string& hostPath, Text& dosPath, std::string& message);
// The host path a DOS path stands for, resolved as the file services resolve it.
int DosPathToHost(const Text& dosPath, std::string& hostPath);

// Tests: make `times` calls of one service fail with a chosen DOS code, after letting
// `after` calls succeed. DosFreeSpaceOf answers -1 when failed; the facts services fail
// for names, directories and handles alike.
enum DosService : int {
    SvcFindFirst, SvcFindNext, SvcFreeSpace, SvcSelectDrive, SvcChangeDirectory, SvcMakeDirectory,
    SvcOpen, SvcCreate, SvcRead, SvcWrite, SvcClose, SvcDelete, SvcRename, SvcGetAttributes,
    SvcSetAttributes, SvcSetFileStamp, SvcCreateNew, SvcFileFacts, SvcFreeSpaceOf, SvcCommitDirectory, SvcServiceCount
};
void DosInjectFailure(DosService service, int code, int times = 1, int after = 0);
void DosClearFailures();
// Tests: behave as on a file system without unnamed temporary files (NFS, vfat), where a
// file being created is written under a hidden name of the program's own.
void DosUseNamedTemporaries(bool on);

// Packed DOS date-time from a host time and back (local time; clamped to 1980..2107).
uint32_t PackDosStamp(int64_t unixSeconds);
int64_t UnpackDosStamp(uint32_t stamp);
