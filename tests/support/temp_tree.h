// A temporary directory tree for tests that read real directories: files made with
// explicit sizes and modification times, removed with everything in it at the end.
#pragma once

#include <cstdint>
#include <string>

class TempTree {
public:
    TempTree();   // a fresh directory under $TMPDIR (or /tmp)
    ~TempTree();  // removes it and all it holds
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const std::string& Root() const { return root_; }
    std::string HostPath(const std::string& relative) const;

    void Directory(const std::string& relative) const;
    // A file of size bytes whose modification time is when, "YYYY-MM-DD hh:mm:ss" local.
    void File(const std::string& relative, int64_t size, const char* when) const;
    // A file of size bytes that takes no space (a hole), e.g. larger than 4 GiB.
    void SparseFile(const std::string& relative, int64_t size, const char* when) const;
    void ReadOnly(const std::string& relative) const;
    void Fifo(const std::string& relative) const;
    void Symlink(const std::string& target, const std::string& relative) const;

private:
    std::string root_;
};

// Directories one and two of the tree with files of every category: a.txt (100 bytes) and
// b.txt (200) only in one, c.txt (300) only in two, newer.txt newer in one (10 bytes
// against 11), older.txt newer in two (20 against 22), same.txt identical (50).
void MakeCategoryDirectories(const TempTree& tree);

// "YYYY-MM-DD hh:mm:ss" in local time, as seconds since the epoch.
int64_t LocalSeconds(const char* when);
// The packed DOS date-time fields directly, independent of the time zone: for stamps a
// test feeds in. Where a packed stamp is the expectation, tests write it as a literal
// worked out by hand, so a layout error here and in the code cannot hide each other.
uint32_t DosStamp(int year, int month, int day, int hour, int minute, int second);
