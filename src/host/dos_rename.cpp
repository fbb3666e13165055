// Renaming (56h): never onto an existing name (5), never between drive letters (17).
// Under one drive letter two names may lie on different host file systems; the file is
// then copied and the original deleted, as mv does, keeping its date-time and
// permissions, and nothing is left half done when a step fails.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "host/dos_internal.h"

namespace {

int CopyBytes(int from, int to) {
    std::vector<char> buffer(1 << 16);
    for (;;) {
        ssize_t n = read(from, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return DosCodeForErrno(errno, Transfer::Read);
        if (n == 0) return DosOk;
        for (ssize_t put = 0; put < n;) {
            ssize_t m = write(to, buffer.data() + put, static_cast<size_t>(n - put));
            if (m < 0 && errno == EINTR) continue;
            if (m < 0) return DosCodeForErrno(errno, Transfer::Write);
            put += m;
        }
    }
}

// The copy is made under a temporary name beside the target and takes the target name
// only when complete; the source goes last.
int MoveAcrossFileSystems(const std::string& from, const std::string& to) {
    struct stat st{};
    if (lstat(from.c_str(), &st) != 0) return DosCodeForErrno(errno);
    if (!S_ISREG(st.st_mode)) return DosNotSameDevice;
    int source = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0) return DosCodeForErrno(errno);
    int tempSlot = -1;
    int target = CreateRegisteredTemp(ParentDirectory(to), tempSlot);
    if (target < 0) {
        int err = errno;
        close(source);
        return DosCodeForErrno(err, Transfer::Write);
    }
    int code = CopyBytes(source, target);
    close(source);
    if (code == 0) {
        if (fchown(target, st.st_uid, st.st_gid) != 0) { /* only root may give a file away */ }
        struct timespec times[2] = {st.st_atim, st.st_mtim};
        if (fchmod(target, st.st_mode & 07777) != 0 || futimens(target, times) != 0) code = DosCodeForErrno(errno);
    }
    if (code == 0 && Layer().verify && SyncFile(target) != 0) code = DosCodeForErrno(errno, Transfer::Write);
    if (close(target) != 0 && code == 0) code = DosCodeForErrno(errno, Transfer::Write);
    if (code == 0 && RenameNoReplace(RegisteredTempPath(tempSlot), to) != 0) code = DosCodeForErrno(errno);
    if (code != 0) {
        RemoveRegisteredTemp(tempSlot);
        return code;
    }
    ForgetRegisteredTemp(tempSlot);
    if (unlink(from.c_str()) != 0) {
        code = DosCodeForErrno(errno);
        unlink(to.c_str());  // the original stays; the copy must not double it
        return code;
    }
    if (Layer().verify) {
        SyncDirectory(ParentDirectory(to));
        SyncDirectory(ParentDirectory(from));
    }
    return DosOk;
}

int DriveOf(const std::string& dosPath) {
    int drive = DrivePrefix(dosPath);
    return drive != 0 ? drive : Layer().currentDrive;
}

}  // namespace

int DosRename(const Text& from, const Text& to) {
    int code = 0;
    if (InjectedFailure(SvcRename, code)) return code;
    std::string fromPath = TextToString(from), toPath = TextToString(to);
    ResolvedPath source, target;
    if ((code = ResolveDosPath(fromPath, LastComponent::Exact, source))) return code;
    if (DriveOf(fromPath) != DriveOf(toPath)) return DosNotSameDevice;
    if ((code = ResolveDosPath(toPath, LastComponent::Exact, target))) return code;
    if (source.components.empty() || target.components.empty()) return DosAccessDenied;
    struct stat st{};
    if (lstat(source.host.c_str(), &st) != 0) return DosCodeForErrno(errno);
    // The one guard against replacing: the rename itself refuses an existing name (EEXIST,
    // 5), atomically, so a file that appears meanwhile is not lost either. Between file
    // systems the copy takes the name the same way.
    if (RenameNoReplace(source.host, target.host) == 0) return DosOk;
    if (errno == EXDEV) return MoveAcrossFileSystems(source.host, target.host);
    return DosCodeForErrno(errno);
}
