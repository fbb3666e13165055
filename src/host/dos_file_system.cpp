// Small host file-system helpers the DOS services share.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "host/dos_internal.h"

std::string ParentDirectory(const std::string& hostPath) {
    std::size_t slash = hostPath.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return hostPath.substr(0, slash);
}

// DOS never renames onto an existing name. renameat2 says so atomically; file systems
// without it get a hard link (also atomic), and the last resort checks first.
int RenameNoReplace(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    struct stat st{};
    if (lstat(from.c_str(), &st) != 0) return -1;
    if (!S_ISDIR(st.st_mode) && link(from.c_str(), to.c_str()) == 0) {
        unlink(from.c_str());
        return 0;
    }
    if (errno == EEXIST || lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return -1;
    }
    return rename(from.c_str(), to.c_str());
}

namespace {
int syncCount = 0;
bool namedTemporariesOnly = false;
}

void DosUseNamedTemporaries(bool on) { namedTemporariesOnly = on; }

int OpenUnnamedFile(const std::string& directory) {
    if (namedTemporariesOnly) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
}

// Older kernels answer O_TMPFILE with EISDIR, file systems without it with EOPNOTSUPP.
bool NoUnnamedFiles(int err) { return err == EOPNOTSUPP || err == EISDIR || err == EINVAL || err == ENOSYS; }

// Through /proc, which any user may do; AT_EMPTY_PATH, which needs a privilege, where
// /proc is not mounted. linkat never replaces an existing name.
int LinkUnnamedFile(int fd, const char* path) {
    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    if (linkat(AT_FDCWD, self, AT_FDCWD, path, AT_SYMLINK_FOLLOW) == 0) return 0;
    if (errno != ENOENT) return -1;
    return linkat(fd, "", AT_FDCWD, path, AT_EMPTY_PATH);
}

int SyncFile(int fd) {
    ++syncCount;
    return fsync(fd);
}

int FileSyncCount() { return syncCount; }

void SyncDirectory(const std::string& directory) {
    int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

int DosCommitDirectory(const Text& directory) {
    int code = 0;
    if (InjectedFailure(SvcCommitDirectory, code)) return code;
    ResolvedPath resolved;
    if ((code = ResolveDosPath(TextToString(directory), LastComponent::Folded, resolved))) return code;
    int fd = open(resolved.host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return DirectoryErrnoCode(errno);
    code = fsync(fd) == 0 ? DosOk : DosCodeForErrno(errno, Transfer::Write);
    close(fd);
    return code;
}
