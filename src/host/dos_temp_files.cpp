// Temporary files the layer writes beside a file it will replace, kept in a fixed table
// so that DosAbandonOpenFiles can remove them from a signal handler (it only unlinks).
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "host/dos_internal.h"

namespace {

constexpr int MaxTemps = 64;
char tempPaths[MaxTemps][PATH_MAX];
volatile sig_atomic_t tempInUse[MaxTemps];

}  // namespace

int CreateRegisteredTemp(const std::string& directory, int& slot) {
    slot = -1;
    for (int i = 0; i < MaxTemps && slot < 0; ++i) {
        if (!tempInUse[i]) slot = i;
    }
    if (slot < 0) {
        errno = EMFILE;
        return -1;
    }
    // A dot-name, so that no directory scan ever shows it.
    std::string pattern = JoinHostPath(directory, {".kelvarin-XXXXXX"});
    if (pattern.size() >= PATH_MAX) {
        errno = ENAMETOOLONG;
        return -1;
    }
    std::memcpy(tempPaths[slot], pattern.c_str(), pattern.size() + 1);
    int fd = mkostemp(tempPaths[slot], O_CLOEXEC);
    if (fd >= 0) tempInUse[slot] = 1;
    return fd;
}

const char* RegisteredTempPath(int slot) { return tempPaths[slot]; }

void RemoveRegisteredTemp(int slot) {
    if (slot < 0 || !tempInUse[slot]) return;
    unlink(tempPaths[slot]);
    tempInUse[slot] = 0;
}

void ForgetRegisteredTemp(int slot) {
    if (slot >= 0) tempInUse[slot] = 0;
}

void DosAbandonOpenFiles() {
    for (int i = 0; i < MaxTemps; ++i) {
        if (tempInUse[i]) {
            unlink(tempPaths[i]);
            tempInUse[i] = 0;
        }
    }
}
