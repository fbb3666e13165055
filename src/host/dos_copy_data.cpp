// Moving bytes from one open file to another: in the kernel where it can
// (copy_file_range, which also clones on file systems that share blocks), through a
// large buffer where it cannot (another file system, an old kernel). A failure of the
// kernel's way is tried again the plain way, which tells a failed read from a failed
// write.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <vector>

#include "host/dos_internal.h"

namespace {

constexpr std::size_t BufferBytes = 1 << 20;

// Read and write in turn. 0, or the DOS code of the side that failed.
int CopyThroughBuffer(OpenFile& from, OpenFile& to, int64_t count, int64_t& done) {
    static std::vector<char> buffer(BufferBytes);
    while (done < count) {
        const std::size_t want = static_cast<std::size_t>(std::min<int64_t>(count - done, BufferBytes));
        ssize_t got = read(from.fd, buffer.data(), want);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return DosCodeForErrno(errno, Transfer::Read);
        if (got == 0) return DosOk;
        for (ssize_t put = 0; put < got;) {
            ssize_t n = write(to.fd, buffer.data() + put, static_cast<std::size_t>(got - put));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return DosCodeForErrno(errno, Transfer::Write);
            put += n;
        }
        done += got;
    }
    return DosOk;
}

bool OutOfRoom(int err) { return err == ENOSPC || err == EDQUOT || err == EFBIG; }

}  // namespace

int DosCopyData(int fromHandle, int toHandle, int64_t count, int64_t& done) {
    done = 0;
    OpenFile* from = OpenFileOf(fromHandle);
    OpenFile* to = OpenFileOf(toHandle);
    int code = 0;
    // Whatever fails, the file being made has lost its place in the source: it is spoilt.
    if (InjectedFailure(SvcRead, code) || InjectedFailure(SvcWrite, code)) {
        if (to != nullptr) to->failedCode = code;
        return code;
    }
    if (from == nullptr || to == nullptr) return DosInvalidHandle;
    if (from->mode == OpenWrite || to->mode == OpenRead) return DosAccessDenied;
    bool kernel = true;
    while (done < count) {
        if (kernel) {
            ssize_t n = copy_file_range(from->fd, nullptr, to->fd, nullptr, static_cast<std::size_t>(count - done), 0);
            if (n > 0) {
                done += n;
                continue;
            }
            if (n == 0) break;  // the end of the source
            if (errno == EINTR) continue;
            if (OutOfRoom(errno)) {
                code = DosCodeForErrno(errno, Transfer::Write);
                break;
            }
            kernel = false;
            continue;
        }
        code = CopyThroughBuffer(*from, *to, count, done);
        break;
    }
    if (code != 0) to->failedCode = code;
    return code;
}
