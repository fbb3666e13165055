// What the DOS services share among themselves behind src/host/dos.h: the drive table,
// path resolution, the errno table, attribute reading, failure injection and the
// registry of temporary files. Nothing outside src/host includes this.
#pragma once

#include <signal.h>
#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/dos.h"

inline constexpr int DriveCount = 26;  // A..Z, numbered 1..26

// One drive letter: the host directory it stands for and its current directory, kept as
// the host names of the components below the root (empty = the root).
struct DriveSlot {
    bool mapped = false;
    std::string root;  // absolute, no trailing slash except for "/" itself
    std::vector<std::string> current;
    // Directories the layer has named in DOS form, whose upper case is all the program gets
    // back: the working directory found at start and every host path turned into DOS form.
    std::vector<std::vector<std::string>> named;
};

struct DosLayer {
    DriveSlot drives[DriveCount + 1];  // index 0 unused
    int currentDrive = 0;              // 0 until initialised
    std::string workingDirectory;      // the process's, as given at start
    uint8_t verify = 0;
};
DosLayer& Layer();

// Drives --------------------------------------------------------------------------------
// 0 means the current drive; answers 1..26, or 0 for a number outside the range.
int EffectiveDrive(int drive);
// 0 when the drive is mapped and its host directory can be listed, else 15 or 152.
int CheckDriveReady(int drive);
// Drive letter of a parsed "X:" prefix, 0 when the path has none.
int DrivePrefix(const std::string& dosPath);

// Paths ---------------------------------------------------------------------------------
// How the last component is matched: directories may be found case-insensitively, the
// name a file operation acts on never is.
enum class LastComponent { Folded, Exact };

struct ResolvedPath {
    int drive = 0;
    std::vector<std::string> components;  // host names below the drive's root
    std::string host;                     // absolute host path
};
int ResolveDosPath(const std::string& dosPath, LastComponent last, ResolvedPath& resolved);
// The directory a search reads (its DOS form, a trailing separator allowed): resolved as
// a directory may be, and proved to be one (3 when it is something else).
int ResolveSearchDirectory(const std::string& directory, ResolvedPath& resolved);
// Host path of a drive root joined with components.
std::string JoinHostPath(const std::string& root, const std::vector<std::string>& components);
// The directory part (with its drive prefix and trailing separator) and the last name.
void SplitDosPath(const std::string& dosPath, std::string& directory, std::string& name);
// "X:\A\B" of a drive and components, host names as they are.
std::string DosFormOf(int drive, const std::vector<std::string>& components);
std::string AsciiUpper(std::string s);
// Components of an absolute host path with "." and ".." taken lexically; false when the
// path is not absolute.
bool LexicalComponents(const std::string& hostPath, std::vector<std::string>& components);
// The drive whose root is the longest prefix of an absolute, normalised host path, and
// the components below that root.
bool LocateHostPath(const std::string& hostPath, int& drive, std::vector<std::string>& components);
// The DOS form of a directory, refused (false, message) when it cannot stand for the
// host path: longer than 255 characters, or a name holding a backslash.
bool DosFormFits(int drive, const std::vector<std::string>& components, std::string& dosForm,
                 std::string& message);

// Errors --------------------------------------------------------------------------------
enum class Transfer { None, Read, Write };
int DosCodeForErrno(int err, Transfer transfer = Transfer::None);
// The same for a call on a directory, or on a new name in one: there a missing entry is a
// missing directory, "path not found" (3), not "file not found" (2).
int DirectoryErrnoCode(int err);

// True (with the code) when a test asked this call to fail.
bool InjectedFailure(DosService service, int& code);

// Entries -------------------------------------------------------------------------------
struct EntryFacts {
    uint8_t attr = 0;
    uint32_t stamp = 0;
    int64_t size = 0;
};
// Attributes, stamp and size of a named host entry, as a directory search reports it.
// Returns 0, or the errno of lstat.
int ReadEntryFacts(const std::string& hostPath, const std::string& name, EntryFacts& facts);
// The same for path relative to an open directory (AT_FDCWD: to the working directory);
// relative to the directory being listed, the kernel walks one component, not the path.
int ReadEntryFactsAt(int directoryFd, const char* path, std::string_view name, EntryFacts& facts);
bool OwnerMayWrite(const struct stat& st);
// On: PackDosStamp of this thread asks the C library for each hour's offset from UTC once
// and keeps it, for the reading of one directory. Off (and at the start): it asks on every
// call. Either way the offsets kept so far are forgotten.
void KeepLocalOffsets(bool keep);
// True for a regular file (followed through a link) whose owner-write bit is clear.
bool IsReadOnlyFile(const std::string& hostPath);

// Searches ------------------------------------------------------------------------------
struct FoundEntry {
    std::string name;
    EntryFacts facts;
};
// Opens a search over entries already listed, in the order given: the record gets the
// first (DosOk), DosFindNext the rest; DosNoMoreFiles when there are none.
int StartSearch(std::vector<FoundEntry> entries, SearchRecord& record);

// Open files ----------------------------------------------------------------------------
struct OpenFile {
    bool inUse = false;
    int fd = -1;
    int mode = OpenRead;
    bool created = false;     // being created: it takes finalPath when closed complete
    bool replaces = false;    // ... in place of the file described by old
    struct stat old{};
    bool hasStamp = false;
    uint32_t stamp = 0;
    bool hasTime = false;     // an exact time, set after the stamp, wins over it
    int64_t timeNs = 0;
    int tempSlot = -1;        // its hidden named temporary, or -1 while it has no name
    std::string finalPath;
    int failedCode = 0;       // a write failed: the file must not take its name
    volatile sig_atomic_t abandoned = 0;  // the program is stopping: throw it away
};
OpenFile* OpenFileOf(int handle);
// Fills slot (a free one) as a file being created at finalPath (replacing old when given)
// and hands out its handle.
int StartCreatedFile(const std::string& finalPath, const struct stat* old, int& handle);
// Everything a created file needs at its close: synced when verify is on, then named (or
// thrown away when it failed). Returns the code of the close.
int FinishCreatedFile(OpenFile& file);
// Marks every file being created as abandoned (signal-safe).
void AbandonCreatedFiles();

// Temporary files ------------------------------------------------------------------------
// A hidden named temporary file in directory, created and registered so
// DosAbandonOpenFiles can remove it. Returns the open descriptor (or -1 with errno set)
// and the slot.
int CreateRegisteredTemp(const std::string& directory, int& slot);
// Gives an unnamed file (O_TMPFILE) a hidden name of the same kind in directory,
// registered the same way. 0, or -1 with errno set.
int LinkRegisteredTemp(int fd, const std::string& directory, int& slot);
const char* RegisteredTempPath(int slot);
void RemoveRegisteredTemp(int slot);  // unlink and forget
void ForgetRegisteredTemp(int slot);  // it has become the real file
// Removes name from directory when it is a hidden temporary that a run of the program
// left behind (its process is gone). True when it was removed.
bool RemoveOwnLeftover(const std::string& directory, const char* name);
// Opens an unnamed file in directory (O_TMPFILE), or -1 with errno set; EOPNOTSUPP also
// when tests asked for named temporaries.
int OpenUnnamedFile(const std::string& directory);
// True when errno from OpenUnnamedFile means the file system has no unnamed files.
bool NoUnnamedFiles(int err);
// Links an open unnamed file to path; never replaces (EEXIST). 0, or -1 with errno set.
int LinkUnnamedFile(int fd, const char* path);

// Rename that fails with EEXIST instead of replacing.
int RenameNoReplace(const std::string& from, const std::string& to);
// fsync of a written file, counted so tests can see the verify flag at work.
int SyncFile(int fd);
int FileSyncCount();
// fsync of a directory, for durability of names made while verify is on.
void SyncDirectory(const std::string& directory);
std::string ParentDirectory(const std::string& hostPath);
