// The hidden names of files being created, kept in a fixed table so that
// DosAbandonOpenFiles can remove them from a signal handler (it only unlinks). A name is
// ".kelvarin-" followed by the process id, "-" and six random characters: a name no one
// else uses, which tells whose it is. What a process killed outright (kill -9, a power
// cut) left behind is removed when its directory is next searched.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>

#include "host/dos_internal.h"

namespace {

constexpr int MaxTemps = 64;
char tempPaths[MaxTemps][PATH_MAX];
volatile sig_atomic_t tempInUse[MaxTemps];

constexpr char Prefix[] = ".kelvarin-";
constexpr int RandomLength = 6;

int FreeTempSlot() {
    for (int i = 0; i < MaxTemps; ++i) {
        if (!tempInUse[i]) return i;
    }
    return -1;
}

std::string HiddenPattern(const std::string& directory) {
    return JoinHostPath(directory, {std::string(Prefix) + std::to_string(getpid()) + "-XXXXXX"});
}

// Fills the trailing XXXXXX of a pattern, as mkostemp does, for a name made by link.
void FillRandom(char* path) {
    static const char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::mt19937 random{std::random_device{}()};
    char* x = path + std::strlen(path) - RandomLength;
    for (int i = 0; i < RandomLength; ++i) x[i] = Letters[random() % (sizeof Letters - 1)];
}

bool Registered(const std::string& path) {
    for (int i = 0; i < MaxTemps; ++i) {
        if (tempInUse[i] && path == tempPaths[i]) return true;
    }
    return false;
}

// The process id in a name of ours, or 0 when the name is not one.
long OwnerOf(const char* name) {
    const std::size_t prefix = sizeof Prefix - 1;
    if (std::strncmp(name, Prefix, prefix) != 0) return 0;
    const char* p = name + prefix;
    char* end = nullptr;
    long pid = std::strtol(p, &end, 10);
    if (end == p || pid <= 0 || *end != '-' || std::strlen(end + 1) != RandomLength) return 0;
    return pid;
}

// A free slot with the hidden name's pattern in it, or false with errno set.
bool ClaimSlot(const std::string& directory, int& slot) {
    slot = FreeTempSlot();
    if (slot < 0) {
        errno = EMFILE;
        return false;
    }
    std::string pattern = HiddenPattern(directory);
    if (pattern.size() >= PATH_MAX) {
        errno = ENAMETOOLONG;
        return false;
    }
    std::memcpy(tempPaths[slot], pattern.c_str(), pattern.size() + 1);
    return true;
}

}  // namespace

int CreateRegisteredTemp(const std::string& directory, int& slot) {
    if (!ClaimSlot(directory, slot)) return -1;
    int fd = mkostemp(tempPaths[slot], O_CLOEXEC);
    if (fd >= 0) tempInUse[slot] = 1;
    return fd;
}

int LinkRegisteredTemp(int fd, const std::string& directory, int& slot) {
    if (!ClaimSlot(directory, slot)) return -1;
    for (int attempt = 0; attempt < 100; ++attempt) {
        FillRandom(tempPaths[slot]);
        // Registered first: a stop between the link and the rename must find the name.
        tempInUse[slot] = 1;
        if (LinkUnnamedFile(fd, tempPaths[slot]) == 0) return 0;
        int err = errno;
        tempInUse[slot] = 0;
        if (err != EEXIST) {
            errno = err;
            return -1;
        }
    }
    errno = EEXIST;
    return -1;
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

namespace {

bool IsOwnLeftover(const std::string& path, long pid) {
    struct stat st{};
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // Ours, unless this run has it open: then an earlier process of the same id's.
    if (pid == static_cast<long>(getpid())) return !Registered(path);
    // Another run of the program that is still writing it keeps it.
    return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace

bool RemoveOwnLeftover(const std::string& directory, const char* name) {
    const long pid = OwnerOf(name);
    if (pid == 0) return false;
    // The caller may be reading a directory, whose end is told by errno staying 0.
    const int savedErrno = errno;
    const std::string path = JoinHostPath(directory, {name});
    const bool removed = IsOwnLeftover(path, pid) && unlink(path.c_str()) == 0;
    errno = savedErrno;
    return removed;
}

void DosAbandonOpenFiles() {
    for (int i = 0; i < MaxTemps; ++i) {
        if (tempInUse[i]) {
            unlink(tempPaths[i]);
            tempInUse[i] = 0;
        }
    }
    AbandonCreatedFiles();
}
