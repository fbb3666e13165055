// The one place where errno becomes a DOS error code.
#include <cerrno>

#include "host/dos_internal.h"

namespace {

struct ErrnoCode {
    int err;
    int code;
};

// EIO depends on the direction of the transfer and is handled apart.
constexpr ErrnoCode ErrnoTable[] = {
    {ENOENT, DosFileNotFound},
    {ENOTDIR, DosPathNotFound},
    {ENAMETOOLONG, DosPathNotFound},
    {ELOOP, DosPathNotFound},
    {EMFILE, DosTooManyOpen},
    {ENFILE, DosTooManyOpen},
    {EACCES, DosAccessDenied},
    {EPERM, DosAccessDenied},
    {EEXIST, DosAccessDenied},
    {EISDIR, DosAccessDenied},
    {ENOTEMPTY, DosAccessDenied},
    {EBUSY, DosAccessDenied},
    {EBADF, DosInvalidHandle},
    {EXDEV, DosNotSameDevice},
    {ENOSPC, DosWriteFault},
    {EDQUOT, DosWriteFault},
    {EFBIG, DosWriteFault},
    {EROFS, DosWriteProtected},
    {ENOMEDIUM, DosDriveNotReady},
    {ENXIO, DosDriveNotReady},
    {ENODEV, DosDriveNotReady},
};

}  // namespace

int DosCodeForErrno(int err, Transfer transfer) {
    if (err == EIO) return transfer == Transfer::Read ? DosReadFault : DosWriteFault;
    for (const ErrnoCode& entry : ErrnoTable) {
        if (entry.err == err) return entry.code;
    }
    // Anything the table does not know is still a failure, never success.
    if (transfer == Transfer::Read) return DosReadFault;
    if (transfer == Transfer::Write) return DosWriteFault;
    return DosAccessDenied;
}

int DirectoryErrnoCode(int err) { return err == ENOENT ? DosPathNotFound : DosCodeForErrno(err); }
