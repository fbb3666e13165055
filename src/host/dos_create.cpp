// Creating files (3Ch, 5Bh). A file being created is written where no one sees it: an
// unnamed file in the target's directory (O_TMPFILE), or, on file systems without them,
// a hidden temporary of the program's own. It takes its name only when it is closed
// complete, so a failure or a stop at any moment leaves the old file (or no file) and
// nothing else:
//   a new file is linked to its name, which never replaces a file that appeared meanwhile;
//   a replacement gets a hidden name first and is renamed over the old file, but only while
//   the old file is still the one that was there at the create.
// The one window is between that link and that rename: a process killed there leaves a
// hidden temporary, which the next search of the directory removes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "host/dos_internal.h"

namespace {

bool SameFileAsBefore(const std::string& path, const struct stat& old) {
    struct stat now{};
    if (stat(path.c_str(), &now) != 0) return false;
    return now.st_dev == old.st_dev && now.st_ino == old.st_ino && now.st_size == old.st_size &&
           now.st_mtim.tv_sec == old.st_mtim.tv_sec && now.st_mtim.tv_nsec == old.st_mtim.tv_nsec &&
           now.st_ctim.tv_sec == old.st_ctim.tv_sec && now.st_ctim.tv_nsec == old.st_ctim.tv_nsec;
}

// The created file takes its name. 0, or a DOS code with nothing changed but, at worst, a
// registered hidden temporary that the caller removes.
int NameCreatedFile(OpenFile& file) {
    if (file.replaces && !SameFileAsBefore(file.finalPath, file.old)) return DosAccessDenied;
    const char* target = file.finalPath.c_str();
    if (file.tempSlot < 0 && !file.replaces) {
        if (LinkUnnamedFile(file.fd, target) != 0) return DosCodeForErrno(errno, Transfer::Write);
        return DosOk;
    }
    if (file.tempSlot < 0 && LinkRegisteredTemp(file.fd, ParentDirectory(file.finalPath), file.tempSlot) != 0)
        return DosCodeForErrno(errno, Transfer::Write);
    const char* temp = RegisteredTempPath(file.tempSlot);
    int done = file.replaces ? rename(temp, target) : RenameNoReplace(temp, target);
    if (done != 0) return DosCodeForErrno(errno, Transfer::Write);
    ForgetRegisteredTemp(file.tempSlot);
    file.tempSlot = -1;
    return DosOk;
}

int CreateFile(const Text& name, bool onlyNew, int& handle) {
    ResolvedPath resolved;
    if (int code = ResolveDosPath(TextToString(name), LastComponent::Exact, resolved)) return code;
    if (resolved.components.empty()) return DosAccessDenied;
    struct stat link{};
    if (lstat(resolved.host.c_str(), &link) != 0) {
        if (errno != ENOENT) return DosCodeForErrno(errno);
        return StartCreatedFile(resolved.host, nullptr, handle);
    }
    if (onlyNew) return DosAccessDenied;
    struct stat st{};
    if (stat(resolved.host.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !OwnerMayWrite(st)) return DosAccessDenied;
    if (access(resolved.host.c_str(), W_OK) != 0) return DosCodeForErrno(errno);
    char buffer[PATH_MAX];
    std::string target = realpath(resolved.host.c_str(), buffer) != nullptr ? buffer : resolved.host;  // write through a link
    return StartCreatedFile(target, &st, handle);
}

}  // namespace

int FinishCreatedFile(OpenFile& file) {
    int code = file.failedCode;
    if (code == 0 && file.abandoned) code = DosWriteFault;
    if (code == 0 && Layer().verify && SyncFile(file.fd) != 0) code = DosCodeForErrno(errno, Transfer::Write);
    // A named temporary is complete only when its close has succeeded (NFS reports late
    // write errors there); an unnamed one needs its descriptor to be linked.
    if (file.tempSlot >= 0) {
        if (close(file.fd) != 0 && errno != EINTR && code == 0) code = DosCodeForErrno(errno, Transfer::Write);
        file.fd = -1;
    }
    if (code == 0) code = NameCreatedFile(file);
    if (file.fd >= 0 && close(file.fd) != 0 && errno != EINTR && code == 0) code = DosCodeForErrno(errno, Transfer::Write);
    RemoveRegisteredTemp(file.tempSlot);
    // The name itself is made durable by DosCommitDirectory, once for many files: a
    // directory sync for every file would double the cost of copying small files.
    return code;
}

int DosCreate(const Text& name, int& handle) {
    int code = 0;
    if (InjectedFailure(SvcCreate, code)) return code;
    return CreateFile(name, false, handle);
}

int DosCreateNew(const Text& name, int& handle) {
    int code = 0;
    if (InjectedFailure(SvcCreateNew, code)) return code;
    return CreateFile(name, true, handle);
}
