// Free space (36h): what an ordinary user may still write on the file system that holds
// the drive's current directory; and the same for the file system of any directory, which
// is where a file being copied goes.
#include <sys/statvfs.h>

#include "host/dos_internal.h"

int64_t DosFreeSpace(int drive) {
    int code = 0;
    if (InjectedFailure(SvcFreeSpace, code)) return -1;
    drive = EffectiveDrive(drive);
    if (CheckDriveReady(drive) != DosOk) return -1;
    const DriveSlot& slot = Layer().drives[drive];
    struct statvfs fs{};
    if (statvfs(JoinHostPath(slot.root, slot.current).c_str(), &fs) != 0 && statvfs(slot.root.c_str(), &fs) != 0)
        return -1;
    return static_cast<int64_t>(fs.f_bavail) * static_cast<int64_t>(fs.f_frsize);
}

int64_t DosFreeSpaceOf(const Text& directory) {
    int code = 0;
    if (InjectedFailure(SvcFreeSpaceOf, code)) return -1;
    ResolvedPath resolved;
    if (ResolveDosPath(TextToString(directory), LastComponent::Folded, resolved) != DosOk) return -1;
    struct statvfs fs{};
    if (statvfs(resolved.host.c_str(), &fs) != 0) return -1;
    return static_cast<int64_t>(fs.f_bavail) * static_cast<int64_t>(fs.f_frsize);
}
