/*
 * Builds throwaway directory trees for tests under a fresh mkdtemp directory, with files of a
 * chosen size and modification time. It also converts local time text to epoch seconds and packs
 * DOS stamps. File and SparseFile write the content first and only then call SetTime, since
 * writing would move the modification time again. The destructor removes the whole root.
 */
#include "support/temp_tree.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace {

// Sets access and modification time to the same whole second; AT_SYMLINK_NOFOLLOW makes it apply
// to a link itself, not to its target.
void SetTime(const std::string& path, const char* when) {
    timespec times[2];
    times[0].tv_sec = static_cast<time_t>(LocalSeconds(when));
    times[0].tv_nsec = 0;
    times[1] = times[0];
    if (utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) {
        throw std::runtime_error("utimensat failed: " + path);
    }
}

}  // namespace

int64_t LocalSeconds(const char* when) {
    std::tm parts{};
    // All six fields must parse, or it throws: "2020-01-01 10:00" matches five and fails.
    if (std::sscanf(when, "%d-%d-%d %d:%d:%d", &parts.tm_year, &parts.tm_mon, &parts.tm_mday,
                    &parts.tm_hour, &parts.tm_min, &parts.tm_sec) != 6) {
        throw std::runtime_error(std::string("bad time: ") + when);
    }
    // std::tm counts years from 1900 and months from 0; tm_isdst -1 lets mktime choose daylight
    // saving for that date.
    parts.tm_year -= 1900;
    parts.tm_mon -= 1;
    parts.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&parts));
}

uint32_t DosStamp(int year, int month, int day, int hour, int minute, int second) {
    // Example 2020-01-01 10:00:00: date (40<<9)|(1<<5)|1 = 20513, time 10<<11 = 20480; seconds are
    // halved, so 05:05:05 and 05:05:04 pack alike.
    uint32_t date = static_cast<uint32_t>(((year - 1980) << 9) | (month << 5) | day);
    uint32_t time = static_cast<uint32_t>((hour << 11) | (minute << 5) | (second / 2));
    return (date << 16) | time;
}

TempTree::TempTree() {
    const char* base = std::getenv("TMPDIR");
    // TMPDIR counts only when it is set and non-empty.
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") +
                          "/kelvarin-test-XXXXXX";
    // mkdtemp replaces the X's in place, so it needs a writable, terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root_ = buffer.data();
}

TempTree::~TempTree() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing; a directory that cannot be
    // removed is left behind.
    std::filesystem::remove_all(root_, ignored);
}

std::string TempTree::HostPath(const std::string& relative) const { return root_ + "/" + relative; }

void TempTree::Directory(const std::string& relative) const {
    std::filesystem::create_directories(HostPath(relative));
}

void TempTree::File(const std::string& relative, int64_t size, const char* when) const {
    std::string path = HostPath(relative);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) throw std::runtime_error("cannot create " + path);
    std::vector<char> bytes(static_cast<std::size_t>(size), 'x');
    if (size > 0) std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    SetTime(path, when);
}

void TempTree::SparseFile(const std::string& relative, int64_t size, const char* when) const {
    std::string path = HostPath(relative);
    int fd = open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    // ftruncate extends the empty file to size without writing data, leaving a hole.
    if (fd < 0 || ftruncate(fd, static_cast<off_t>(size)) != 0) {
        throw std::runtime_error("cannot make sparse file " + path);
    }
    close(fd);
    SetTime(path, when);
}

void TempTree::ReadOnly(const std::string& relative) const {
    chmod(HostPath(relative).c_str(), 0444);
}

void TempTree::Fifo(const std::string& relative) const {
    if (mkfifo(HostPath(relative).c_str(), 0644) != 0) throw std::runtime_error("mkfifo failed");
}

void TempTree::Symlink(const std::string& target, const std::string& relative) const {
    if (symlink(target.c_str(), HostPath(relative).c_str()) != 0) {
        throw std::runtime_error("symlink failed");
    }
}

void MakeCategoryDirectories(const TempTree& tree) {
    tree.Directory("one");
    tree.Directory("two");
    tree.File("one/a.txt", 100, "2020-01-01 10:00:00");
    tree.File("one/b.txt", 200, "2020-01-02 10:00:00");
    tree.File("one/newer.txt", 10, "2021-01-01 10:00:00");
    tree.File("one/older.txt", 20, "2018-01-01 10:00:00");
    tree.File("one/same.txt", 50, "2019-05-05 05:05:04");
    tree.File("two/c.txt", 300, "2020-01-03 10:00:00");
    tree.File("two/newer.txt", 11, "2020-01-01 10:00:00");
    tree.File("two/older.txt", 22, "2019-01-01 10:00:00");
    tree.File("two/same.txt", 50, "2019-05-05 05:05:04");
}
