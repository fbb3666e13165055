// The listing the directory tree is read with: only the subdirectories of a directory,
// told apart by the type the directory listing itself gives each entry (as find(1) does),
// so reading a whole drive costs one listing per directory and no look at any file.
// It never follows a link to a directory, never enters a pseudo file system and never
// touches an automount point; real file systems mounted below a drive's folder (a /home
// partition, a USB stick) are read like any other directory.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include "host/dos_internal.h"

namespace {

// File systems that hold nothing a user compares (the kernel's views of itself), and
// autofs, where looking into a mount point would mount something.
constexpr const char* SkippedTypes[] = {
    "proc",    "sysfs",     "devtmpfs", "devpts",  "cgroup",    "cgroup2",
    "debugfs", "tracefs",   "securityfs", "pstore", "bpf",      "configfs",
    "fusectl", "mqueue",    "hugetlbfs", "binfmt_misc", "efivarfs", "autofs",
};

struct MountSkips {
    std::unordered_set<std::string> points;   // mount points not to enter
    std::unordered_set<std::string> parents;  // the directories that hold them
    std::string realRoots[DriveCount + 1];    // each drive's folder with links resolved
};

MountSkips& Skips() {
    static MountSkips skips;
    return skips;
}

bool SkippedType(const std::string& type) {
    for (const char* skipped : SkippedTypes) {
        if (type == skipped) return true;
    }
    return false;
}

bool IsOctal(char c) { return c >= '0' && c <= '7'; }

// mountinfo writes a blank, tab, newline or backslash in a path as \ooo.
std::string Unescaped(const std::string& field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && IsOctal(field[i + 1]) && IsOctal(field[i + 2]) &&
            IsOctal(field[i + 3])) {
            out += static_cast<char>(std::strtol(field.substr(i + 1, 3).c_str(), nullptr, 8));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

// The mounts as they are now: a tree read starts at a drive's root, and that is when the
// table is read again, so a stick plugged in since the last read is seen.
void ReadMountTable() {
    MountSkips& skips = Skips();
    skips.points.clear();
    skips.parents.clear();
    FILE* table = std::fopen("/proc/self/mountinfo", "re");
    if (table == nullptr) return;
    char* line = nullptr;
    std::size_t size = 0;
    while (getline(&line, &size, table) > 0) {
        // id parent major:minor root MOUNTPOINT options [optional fields] - TYPE source ...
        std::vector<std::string> fields;
        for (char* field = std::strtok(line, " \n"); field != nullptr; field = std::strtok(nullptr, " \n")) {
            fields.emplace_back(field);
        }
        auto separator = std::find(fields.begin(), fields.end(), "-");
        if (fields.size() < 5 || separator == fields.end() || separator + 1 == fields.end()) continue;
        if (!SkippedType(*(separator + 1))) continue;
        std::string point = Unescaped(fields[4]);
        skips.points.insert(point);
        skips.parents.insert(ParentDirectory(point));
    }
    std::free(line);
    std::fclose(table);
}

std::string RealPath(const std::string& path) {
    char buffer[PATH_MAX];
    return realpath(path.c_str(), buffer) != nullptr ? std::string(buffer) : path;
}

std::vector<std::string> ListedComponents(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '\\') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

bool IsDirectoryEntry(int directoryFd, const struct dirent& entry) {
    if (entry.d_type == DT_DIR) return true;
    if (entry.d_type != DT_UNKNOWN) return false;
    // Some file systems do not say: look, without following a link or mounting anything.
    struct stat st{};
    return fstatat(directoryFd, entry.d_name, &st, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT) == 0 &&
           S_ISDIR(st.st_mode);
}

}  // namespace

int DosFindFirstSubdirectory(const Text& directory, SearchRecord& record) {
    std::vector<FoundEntry> none;
    StartSearch(std::move(none), record);  // a record starts one search at a time
    int code = 0;
    if (InjectedFailure(SvcFindFirst, code)) return serviceError = code;
    std::string path = TextToString(directory);
    if (path.find('\0') != std::string::npos) return serviceError = DosPathNotFound;
    int drive = DrivePrefix(path);
    if (drive != 0) {
        path.erase(0, 2);
    } else {
        drive = Layer().currentDrive;
    }
    if ((code = CheckDriveReady(drive))) return serviceError = code;

    // The names are those this listing gave out: taken exactly, with no matching.
    std::vector<std::string> components = ListedComponents(path);
    MountSkips& skips = Skips();
    const std::string& root = Layer().drives[drive].root;
    if (components.empty() || skips.realRoots[drive].empty()) {
        if (components.empty()) ReadMountTable();
        skips.realRoots[drive] = RealPath(root);
    }
    const std::string realDirectory = JoinHostPath(skips.realRoots[drive], components);
    const bool holdsSkips = skips.parents.count(realDirectory) != 0;

    int fd = open(JoinHostPath(root, components).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return serviceError = DirectoryErrnoCode(errno);
    DIR* dir = fdopendir(fd);
    if (dir == nullptr) {
        int err = errno;
        close(fd);
        return serviceError = DirectoryErrnoCode(err);
    }
    std::vector<FoundEntry> entries;
    errno = 0;
    while (struct dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        // ".", ".." and hidden names; a name with a backslash no DOS path can name.
        if (name[0] == '.' || std::strchr(name, '\\') != nullptr) continue;
        if (!IsDirectoryEntry(fd, *entry)) continue;
        if (holdsSkips && skips.points.count(JoinHostPath(realDirectory, {name})) != 0) continue;
        entries.push_back(FoundEntry{name, EntryFacts{AttrDirectory, 0, 0}});
        errno = 0;
    }
    int err = errno;
    closedir(dir);
    if (err != 0) return serviceError = DosCodeForErrno(err, Transfer::Read);
    std::sort(entries.begin(), entries.end(),
              [](const FoundEntry& a, const FoundEntry& b) { return a.name < b.name; });
    return serviceError = StartSearch(std::move(entries), record);
}
