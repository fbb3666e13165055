// The listing the directory tree is read with: subdirectories only, never a link, a hidden
// name or a pseudo file system.
#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "host/dos_fixture.h"

namespace {

std::vector<std::string> Subdirectories(const std::string& directory, int& firstCode) {
    std::vector<std::string> names;
    SearchRecord record{};
    firstCode = DosFindFirstSubdirectory(T(directory), record);
    for (int code = firstCode; code == DosOk; code = DosFindNext(record)) {
        EXPECT_EQ(record.attr, AttrDirectory) << TextToString(record.name);
        names.push_back(TextToString(record.name));
    }
    EXPECT_EQ(record.searchId, 0);
    return names;
}

TEST_F(DosTest, TheTreeListingHoldsSubdirectoriesOnly) {
    for (const char* d : {"d/b", "d/A", "d/Z z", "d/.hidden", "d/locked", "d/A/inner", "d/back\\slash"}) MakeDir(d);
    MakeFile("d/file");
    MakeFile("d/A/file");
    chmod(Host("d/locked").c_str(), 0555);
    ASSERT_EQ(symlink("A", Host("d/link").c_str()), 0);
    ASSERT_EQ(symlink("nowhere", Host("d/dangling").c_str()), 0);
    Init("D=@/d");
    int code = 0;
    EXPECT_EQ(Subdirectories("D:\\", code), (std::vector<std::string>{"A", "Z z", "b", "locked"}));
    EXPECT_EQ(code, DosOk);
    EXPECT_EQ(Subdirectories("D:\\A", code), (std::vector<std::string>{"inner"}));
    EXPECT_TRUE(Subdirectories("D:\\A\\inner", code).empty());
    EXPECT_EQ(code, DosNoMoreFiles);
    // Names are taken exactly: the listing never matches another case, nor follows a link.
    Subdirectories("D:\\a", code);
    EXPECT_EQ(code, DosPathNotFound);
    Subdirectories("D:\\link", code);
    EXPECT_EQ(code, DosPathNotFound);
    Subdirectories("Q:\\", code);
    EXPECT_EQ(code, DosInvalidDrive);
    chmod(Host("d/locked").c_str(), 0755);
}

// The kernel's own file systems are never entered: with C: at /, none of the pseudo file
// systems mounted in the root (/proc always is) is listed.
TEST_F(DosTest, TheTreeListingLeavesPseudoFileSystemsOut) {
    const std::set<std::string> pseudo = {"proc", "sysfs", "devtmpfs", "devpts", "cgroup", "cgroup2",
                                          "debugfs", "tracefs", "securityfs", "pstore", "bpf", "configfs",
                                          "fusectl", "mqueue", "hugetlbfs", "binfmt_misc", "efivarfs", "autofs"};
    std::set<std::string> skipped;  // directories of the root that hold one
    std::ifstream mounts("/proc/self/mountinfo");
    for (std::string line; std::getline(mounts, line);) {
        std::istringstream fields(line);
        std::vector<std::string> parts;
        for (std::string part; fields >> part;) parts.push_back(part);
        auto dash = std::find(parts.begin(), parts.end(), "-");
        if (parts.size() < 5 || dash == parts.end() || dash + 1 == parts.end()) continue;
        const std::string& point = parts[4];
        if (pseudo.count(*(dash + 1)) != 0 && point.size() > 1 && point.find('/', 1) == std::string::npos) {
            skipped.insert(point.substr(1));
        }
    }
    ASSERT_EQ(skipped.count("proc"), 1u);
    Init("C=/");
    int code = 0;
    const std::vector<std::string> listed = Subdirectories("C:\\", code);
    for (const std::string& name : skipped) {
        EXPECT_EQ(std::count(listed.begin(), listed.end(), name), 0) << name;
    }
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "usr"), 1);  // a real directory is listed
}

}  // namespace
