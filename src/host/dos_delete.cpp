// Deleting a file (41h). A read-only file is refused, also for root; so is a directory.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/dos_internal.h"

int DosDelete(const Text& name) {
    int code = 0;
    if (InjectedFailure(SvcDelete, code)) return code;
    ResolvedPath resolved;
    if ((code = ResolveDosPath(TextToString(name), LastComponent::Exact, resolved))) return code;
    if (resolved.components.empty()) return DosAccessDenied;
    struct stat st{};
    if (lstat(resolved.host.c_str(), &st) != 0) return DosCodeForErrno(errno);
    if (S_ISDIR(st.st_mode) || IsReadOnlyFile(resolved.host)) return DosAccessDenied;
    if (unlink(resolved.host.c_str()) != 0) return DosCodeForErrno(errno);
    return DosOk;
}
