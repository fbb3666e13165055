// File handles: open, read, write, close, the date-time set on close, and the verify
// flag. Read-only files (owner-write bit clear) are refused for writing here, whoever
// runs the program. Files being created are made and named in dos_create.cpp.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "host/dos_internal.h"

namespace {

constexpr int FirstHandle = 5;  // 0..4 are the standard devices on DOS
constexpr int MaxOpenFiles = 64;

OpenFile openFiles[MaxOpenFiles];

int FreeSlot() {
    for (int i = 0; i < MaxOpenFiles; ++i) {
        if (!openFiles[i].inUse) return i;
    }
    return -1;
}

int Register(int slot, int fd, int mode, int& handle) {
    openFiles[slot] = OpenFile{};
    openFiles[slot].inUse = true;
    openFiles[slot].fd = fd;
    openFiles[slot].mode = mode;
    handle = slot + FirstHandle;
    return DosOk;
}

// Everything the data needs to be complete and in place; the stamp is set before.
int FinishData(OpenFile& file) {
    if (file.created) return FinishCreatedFile(file);
    int code = file.failedCode;
    if (code == 0 && Layer().verify && file.mode != OpenRead && SyncFile(file.fd) != 0)
        code = DosCodeForErrno(errno, Transfer::Write);
    if (close(file.fd) != 0 && errno != EINTR && code == 0) code = DosCodeForErrno(errno, Transfer::Write);
    return code;
}

}  // namespace

OpenFile* OpenFileOf(int handle) {
    int i = handle - FirstHandle;
    if (i < 0 || i >= MaxOpenFiles || !openFiles[i].inUse) return nullptr;
    return &openFiles[i];
}

int StartCreatedFile(const std::string& finalPath, const struct stat* old, int& handle) {
    int slot = FreeSlot();
    if (slot < 0) return DosTooManyOpen;
    const std::string directory = ParentDirectory(finalPath);
    int tempSlot = -1;
    int fd = OpenUnnamedFile(directory);
    if (fd < 0 && NoUnnamedFiles(errno)) fd = CreateRegisteredTemp(directory, tempSlot);
    if (fd < 0) return DirectoryErrnoCode(errno);
    if (old != nullptr) {
        // The new file takes the old one's place with its owner and permissions (best
        // effort: only root may give a file away).
        if (fchown(fd, old->st_uid, old->st_gid) != 0) { /* keeps the creator as owner */ }
        fchmod(fd, old->st_mode & 07777);
    }
    Register(slot, fd, OpenReadWrite, handle);
    OpenFile& file = openFiles[slot];
    file.created = true;
    file.replaces = old != nullptr;
    if (old != nullptr) file.old = *old;
    file.tempSlot = tempSlot;
    file.finalPath = finalPath;
    return DosOk;
}

void AbandonCreatedFiles() {
    for (OpenFile& file : openFiles) {
        if (file.inUse && file.created) file.abandoned = 1;
    }
}

int DosOpen(const Text& name, int mode, int& handle) {
    int code = 0;
    if (InjectedFailure(SvcOpen, code)) return code;
    if (mode != OpenRead && mode != OpenWrite && mode != OpenReadWrite) return DosAccessDenied;
    int slot = FreeSlot();
    if (slot < 0) return DosTooManyOpen;
    ResolvedPath resolved;
    if ((code = ResolveDosPath(TextToString(name), LastComponent::Exact, resolved))) return code;
    if (mode != OpenRead && IsReadOnlyFile(resolved.host)) return DosAccessDenied;
    static const int accessFlags[] = {O_RDONLY, O_WRONLY, O_RDWR};
    // Non-blocking so that a FIFO named by mistake cannot hang the open; only regular
    // files are handed out.
    int fd = open(resolved.host.c_str(), accessFlags[mode] | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return DosCodeForErrno(errno);
    struct stat st{};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return DosAccessDenied;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return Register(slot, fd, mode, handle);
}

int DosRead(int handle, void* buffer, int32_t count, int32_t& done) {
    done = 0;
    int code = 0;
    if (InjectedFailure(SvcRead, code)) return code;
    OpenFile* file = OpenFileOf(handle);
    if (file == nullptr) return DosInvalidHandle;
    if (file->mode == OpenWrite) return DosAccessDenied;
    char* bytes = static_cast<char*>(buffer);
    while (done < count) {
        ssize_t n = read(file->fd, bytes + done, static_cast<size_t>(count - done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return DosCodeForErrno(errno, Transfer::Read);
        if (n == 0) break;
        done += static_cast<int32_t>(n);
    }
    return DosOk;
}

int DosWrite(int handle, const void* buffer, int32_t count, int32_t& done) {
    done = 0;
    OpenFile* file = OpenFileOf(handle);
    int code = 0;
    if (InjectedFailure(SvcWrite, code)) {
        if (file != nullptr) file->failedCode = code;
        return code;
    }
    if (file == nullptr) return DosInvalidHandle;
    if (file->mode == OpenRead) return DosAccessDenied;
    if (count <= 0) {  // DOS: a write of nothing cuts the file at the current position
        off_t here = lseek(file->fd, 0, SEEK_CUR);
        if (here < 0 || ftruncate(file->fd, here) != 0) code = DosCodeForErrno(errno, Transfer::Write);
    }
    const char* bytes = static_cast<const char*>(buffer);
    while (code == 0 && done < count) {
        ssize_t n = write(file->fd, bytes + done, static_cast<size_t>(count - done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) code = DosCodeForErrno(errno, Transfer::Write);
        else done += static_cast<int32_t>(n);
    }
    if (code != 0) file->failedCode = code;
    return code;
}

namespace {

constexpr int MaxGroupFiles = 32;
int group[MaxGroupFiles];
int groupFiles = 0;

// A time in nanoseconds as the system takes it. Before 1970 the seconds round down, so the
// nanoseconds stay in 0..999999999, the only range the system accepts.
struct timespec TimeOfNanoseconds(int64_t ns) {
    int64_t seconds = ns / 1000000000;
    int64_t rest = ns % 1000000000;
    if (rest < 0) {
        seconds -= 1;
        rest += 1000000000;
    }
    return timespec{static_cast<time_t>(seconds), static_cast<long>(rest)};
}

// The date-time a close gives the file; the code of setting it.
int ApplyTimes(OpenFile& file) {
    if (!file.hasStamp && !file.hasTime) return DosOk;
    struct timespec modified = file.hasTime ? TimeOfNanoseconds(file.timeNs)
                                            : timespec{static_cast<time_t>(UnpackDosStamp(file.stamp)), 0};
    struct timespec times[2] = {{0, UTIME_OMIT}, modified};
    return futimens(file.fd, times) == 0 ? DosOk : DosCodeForErrno(errno);
}

// The open file whose date-time is to be set, or nullptr with serviceError set.
OpenFile* FileForTimes(int handle) {
    int code = 0;
    if (InjectedFailure(SvcSetFileStamp, code)) {
        serviceError = code;
        return nullptr;
    }
    OpenFile* file = OpenFileOf(handle);
    serviceError = file == nullptr ? DosInvalidHandle : DosOk;
    return file;
}

}  // namespace

int DosSetFileStamp(int handle, uint32_t stamp) {
    OpenFile* file = FileForTimes(handle);
    if (file == nullptr) return serviceError;
    file->hasStamp = true;
    file->hasTime = false;
    file->stamp = stamp;
    return DosOk;
}

int DosSetFileTime(int handle, int64_t modifiedNs) {
    OpenFile* file = FileForTimes(handle);
    if (file == nullptr) return serviceError;
    file->hasStamp = false;
    file->hasTime = true;
    file->timeNs = modifiedNs;
    return DosOk;
}

int DosClose(int handle) {
    OpenFile* file = OpenFileOf(handle);
    int code = 0;
    if (InjectedFailure(SvcClose, code)) {
        // A close that fails still gives the handle back; what it was creating is lost.
        if (file != nullptr) {
            file->failedCode = code;
            FinishData(*file);
            *file = OpenFile{};
        }
        return code;
    }
    if (file == nullptr) return DosInvalidHandle;
    const int stampCode = ApplyTimes(*file);
    code = FinishData(*file);
    *file = OpenFile{};
    return code != 0 ? code : stampCode;
}

int DosCloseLater(int handle) {
    OpenFile* file = OpenFileOf(handle);
    if (file == nullptr) return DosInvalidHandle;
    if (!file->created || !Layer().verify || groupFiles == MaxGroupFiles) return DosClose(handle);
    int code = 0;
    if (InjectedFailure(SvcClose, code) || (code = ApplyTimes(*file)) != DosOk) file->failedCode = code;
    if (file->failedCode != 0 || file->abandoned) {
        code = FinishData(*file);
        *file = OpenFile{};
        return code;
    }
    // Writeback starts now for every file of the group, so the syncs at its close find the
    // data written and share one commit of the file system's journal.
    sync_file_range(file->fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    group[groupFiles++] = handle;
    return DosOk;
}

int DosGroupFiles() { return groupFiles; }

int DosCloseGroup(int* codes, int maxCodes) {
    const int count = groupFiles < maxCodes ? groupFiles : maxCodes;
    for (int i = 0; i < groupFiles; ++i) {
        OpenFile* file = OpenFileOf(group[i]);
        int code = DosInvalidHandle;
        if (file != nullptr) {
            if (InjectedFailure(SvcClose, code)) file->failedCode = code;
            code = FinishData(*file);
            *file = OpenFile{};
        }
        if (i < count) codes[i] = code;
    }
    groupFiles = 0;
    return count;
}

int DosDiscardFile(int handle) {
    OpenFile* file = OpenFileOf(handle);
    int code = 0;
    // A close that fails: the file is thrown away all the same.
    if (InjectedFailure(SvcClose, code) && file == nullptr) return code;
    if (file == nullptr) return DosInvalidHandle;
    if (file->created) {
        file->abandoned = 1;
        FinishCreatedFile(*file);
    } else {
        close(file->fd);
    }
    *file = OpenFile{};
    return code;
}

uint8_t DosGetVerify() { return Layer().verify; }

void DosSetVerify(uint8_t flag) { Layer().verify = flag != 0 ? 1 : 0; }
