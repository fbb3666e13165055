// Which file a name or a handle stands for, and what it holds now: the facts a directory
// search gives, and the device, inode and fine times that tell two files apart and show
// a change that keeps size and date-time.
#include <sys/stat.h>

#include <cerrno>

#include "host/dos_internal.h"

namespace {

void FillFacts(const struct stat& st, DosFileFacts& facts) {
    facts.stamp = PackDosStamp(static_cast<int64_t>(st.st_mtime));
    facts.size = S_ISREG(st.st_mode) ? static_cast<int64_t>(st.st_size) : 0;
    facts.device = static_cast<uint64_t>(st.st_dev);
    facts.inode = static_cast<uint64_t>(st.st_ino);
    facts.modifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    facts.changedNs = static_cast<int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
}

int FactsOf(const Text& path, LastComponent last, bool directory, DosFileFacts& facts) {
    facts = DosFileFacts{};
    int code = 0;
    if (InjectedFailure(SvcFileFacts, code)) return code;
    ResolvedPath resolved;
    if ((code = ResolveDosPath(TextToString(path), last, resolved))) return code;
    struct stat st{};
    if (stat(resolved.host.c_str(), &st) != 0) return directory ? DirectoryErrnoCode(errno) : DosCodeForErrno(errno);
    if (directory && !S_ISDIR(st.st_mode)) return DosPathNotFound;
    FillFacts(st, facts);
    return DosOk;
}

}  // namespace

int DosGetFileFacts(const Text& name, DosFileFacts& facts) { return FactsOf(name, LastComponent::Exact, false, facts); }

int DosGetDirectoryFacts(const Text& path, DosFileFacts& facts) {
    return FactsOf(path, LastComponent::Folded, true, facts);
}

int DosGetHandleFacts(int handle, DosFileFacts& facts) {
    facts = DosFileFacts{};
    int code = 0;
    if (InjectedFailure(SvcFileFacts, code)) return code;
    OpenFile* file = OpenFileOf(handle);
    if (file == nullptr) return DosInvalidHandle;
    struct stat st{};
    if (fstat(file->fd, &st) != 0) return DosCodeForErrno(errno);
    FillFacts(st, facts);
    return DosOk;
}
