// File handles: open, create, read, write, close, the date-time set on close, and the
// verify flag. Read-only files (owner-write bit clear) are refused for writing here,
// whoever runs the program. Creating over an existing file writes a temporary file beside
// it that replaces the old one only when it is closed complete.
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

struct OpenFile {
    bool inUse = false;
    int fd = -1;
    int mode = OpenRead;
    bool created = false;
    bool hasStamp = false;
    uint32_t stamp = 0;
    int tempSlot = -1;        // the temporary that replaces finalPath at close, or -1
    std::string finalPath;
    int failedCode = 0;       // a write failed: the replacement must not happen
};
OpenFile openFiles[MaxOpenFiles];

int FreeSlot() {
    for (int i = 0; i < MaxOpenFiles; ++i) {
        if (!openFiles[i].inUse) return i;
    }
    return -1;
}

OpenFile* FileOf(int handle) {
    int i = handle - FirstHandle;
    if (i < 0 || i >= MaxOpenFiles || !openFiles[i].inUse) return nullptr;
    return &openFiles[i];
}

int Register(int slot, int fd, int mode, int& handle) {
    openFiles[slot] = OpenFile{};
    openFiles[slot].inUse = true;
    openFiles[slot].fd = fd;
    openFiles[slot].mode = mode;
    handle = slot + FirstHandle;
    return DosOk;
}

int CreateNew(const std::string& host, int slot, int& handle) {
    int fd = open(host.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return DirectoryErrnoCode(errno);
    Register(slot, fd, OpenReadWrite, handle);
    openFiles[slot].created = true;
    openFiles[slot].finalPath = host;
    return DosOk;
}

int CreateReplacement(const std::string& host, const struct stat& old, int slot, int& handle) {
    if (access(host.c_str(), W_OK) != 0) return DosCodeForErrno(errno);
    char buffer[PATH_MAX];
    std::string target = realpath(host.c_str(), buffer) != nullptr ? buffer : host;  // write through a link
    int tempSlot = -1;
    int fd = CreateRegisteredTemp(ParentDirectory(target), tempSlot);
    if (fd < 0) return DosCodeForErrno(errno, Transfer::Write);
    // The new file takes the old one's place with its owner and permissions (best effort:
    // only root may give a file away).
    if (fchown(fd, old.st_uid, old.st_gid) != 0) { /* keeps the creator as owner */ }
    fchmod(fd, old.st_mode & 07777);
    Register(slot, fd, OpenReadWrite, handle);
    openFiles[slot].created = true;
    openFiles[slot].tempSlot = tempSlot;
    openFiles[slot].finalPath = target;
    return DosOk;
}

// Everything the data needs to be complete and in place; the stamp is separate.
int FinishData(OpenFile& file) {
    int code = file.failedCode;
    if (code == 0 && Layer().verify && file.mode != OpenRead && SyncFile(file.fd) != 0)
        code = DosCodeForErrno(errno, Transfer::Write);
    if (close(file.fd) != 0 && errno != EINTR && code == 0) code = DosCodeForErrno(errno, Transfer::Write);
    if (file.tempSlot >= 0) {
        if (code == 0 && rename(RegisteredTempPath(file.tempSlot), file.finalPath.c_str()) != 0)
            code = DosCodeForErrno(errno, Transfer::Write);
        if (code == 0) {
            ForgetRegisteredTemp(file.tempSlot);
        } else {
            RemoveRegisteredTemp(file.tempSlot);
        }
    }
    if (code == 0 && file.created && Layer().verify) SyncDirectory(ParentDirectory(file.finalPath));
    return code;
}

}  // namespace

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

int DosCreate(const Text& name, int& handle) {
    int code = 0;
    if (InjectedFailure(SvcCreate, code)) return code;
    int slot = FreeSlot();
    if (slot < 0) return DosTooManyOpen;
    ResolvedPath resolved;
    if ((code = ResolveDosPath(TextToString(name), LastComponent::Exact, resolved))) return code;
    if (resolved.components.empty()) return DosAccessDenied;
    struct stat link{};
    if (lstat(resolved.host.c_str(), &link) != 0) {
        if (errno != ENOENT) return DosCodeForErrno(errno);
        return CreateNew(resolved.host, slot, handle);
    }
    struct stat st{};
    if (stat(resolved.host.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !OwnerMayWrite(st)) return DosAccessDenied;
    return CreateReplacement(resolved.host, st, slot, handle);
}

int DosRead(int handle, void* buffer, int32_t count, int32_t& done) {
    done = 0;
    int code = 0;
    if (InjectedFailure(SvcRead, code)) return code;
    OpenFile* file = FileOf(handle);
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
    OpenFile* file = FileOf(handle);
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

int DosSetFileStamp(int handle, uint32_t stamp) {
    int code = 0;
    if (InjectedFailure(SvcSetFileStamp, code)) return serviceError = code;
    OpenFile* file = FileOf(handle);
    if (file == nullptr) return serviceError = DosInvalidHandle;
    file->hasStamp = true;
    file->stamp = stamp;
    return serviceError = DosOk;
}

int DosClose(int handle) {
    int code = 0;
    if (InjectedFailure(SvcClose, code)) return code;
    OpenFile* file = FileOf(handle);
    if (file == nullptr) return DosInvalidHandle;
    int stampCode = DosOk;
    if (file->hasStamp) {
        struct timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(UnpackDosStamp(file->stamp)), 0}};
        if (futimens(file->fd, times) != 0) stampCode = DosCodeForErrno(errno);
    }
    code = FinishData(*file);
    *file = OpenFile{};
    return code != 0 ? code : stampCode;
}

uint8_t DosGetVerify() { return Layer().verify; }

void DosSetVerify(uint8_t flag) { Layer().verify = flag != 0 ? 1 : 0; }
