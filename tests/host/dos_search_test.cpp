// Directory search: order, "." and "..", attributes, the mask, stamps, sizes and codes.
#include <dirent.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <cstring>
#include <map>

#include "host/dos_fixture.h"

namespace {

// Holds one search result copied out of the record, so it outlives the next DosFindNext.
struct Found {
    std::string name;
    uint8_t attr;
    uint32_t stamp;
    int64_t size;
};

// Runs a whole search: DosFindFirst, then DosFindNext until a code other than DosOk, with the
// first code passed back through firstCode. It then expects the search to have ended with
// DosNoMoreFiles and the record's searchId to be cleared, so it suits only patterns that end that
// way.
std::vector<Found> Search(const std::string& pattern, uint8_t mask, int& firstCode) {
    std::vector<Found> found;
    SearchRecord record{};
    firstCode = DosFindFirst(T(pattern), mask, record);
    for (int code = firstCode; code == DosOk; code = DosFindNext(record)) {
        found.push_back({TextToString(record.name), record.attr, record.stamp, record.size});
    }
    EXPECT_EQ(serviceError, DosNoMoreFiles);
    EXPECT_EQ(record.searchId, 0);
    return found;
}

std::vector<std::string> Names(const std::vector<Found>& found) {
    std::vector<std::string> names;
    for (const Found& f : found) names.push_back(f.name);
    return names;
}

TEST_F(DosTest, EntriesComeInByteOrderWithDotsFirstInASubdirectory) {
    for (const char* name : {"b", "B", "a", "_x", "Z"}) MakeFile(std::string("d/Sub/") + name);
    MakeDir("d/Sub/Inner");
    MakeFile("d/top");
    Init("D=@/d", "d");
    int code = 0;
    // Byte order puts upper case before "_" and "_" before lower case: B, Inner, Z, _x, a, b. In a
    // subdirectory "." and ".." come first.
    EXPECT_EQ(Names(Search("D:\\SUB\\*.*", AttrDirectory, code)),
              (std::vector<std::string>{".", "..", "B", "Inner", "Z", "_x", "a", "b"}));
    EXPECT_EQ(code, DosOk);
    std::vector<Found> dots = Search("D:\\Sub\\*", AttrDirectory, code);
    EXPECT_EQ(dots[0].attr, AttrDirectory);
    EXPECT_EQ(dots[1].attr, AttrDirectory);
    EXPECT_EQ(Names(Search("D:\\*.*", AttrDirectory, code)), (std::vector<std::string>{"Sub", "top"}))
        << "no dots at the root";
    // Mask 0 leaves out the directory Inner, and the relative pattern starts from the working
    // directory d.
    EXPECT_EQ(Names(Search("SUB\\*.*", 0, code)), (std::vector<std::string>{"B", "Z", "_x", "a", "b"}));
}

TEST_F(DosTest, AttributesFollowTheHostEntryKind) {
    MakeDir("d/dir");
    MakeFile("d/plain", "12345");
    MakeFile("d/.hidden");
    MakeFile("d/locked");
    chmod(Host("d/locked").c_str(), 0444);
    MakeFile("d/group-write-only");
    chmod(Host("d/group-write-only").c_str(), 0464);
    ASSERT_EQ(mkfifo(Host("d/fifo").c_str(), 0644), 0);
    int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    struct sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string socketPath = Host("d/socket");
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(sock);
    ASSERT_EQ(symlink("nowhere", Host("d/dangling").c_str()), 0);
    ASSERT_EQ(symlink("dir", Host("d/dirlink").c_str()), 0);
    ASSERT_EQ(symlink("plain", Host("d/filelink").c_str()), 0);
    MakeFile("d/back\\slash");
    MakeDir("d/lockeddir");
    chmod(Host("d/lockeddir").c_str(), 0555);  // DOS gives a directory no read-only meaning
    SetMTime("d/plain", LocalTime(2001, 2, 3, 4, 5, 7));
    Init("D=@/d");

    int code = 0;
    std::map<std::string, Found> all;
    // The mask asks for hidden, system and directory entries, so every entry is listed.
    for (const Found& f : Search("D:\\*.*", AttrHidden | AttrSystem | AttrDirectory, code)) all[f.name] = f;
    // A file without the owner write bit is read-only even when the group may write (0464). Fifos,
    // sockets, dangling links, links to directories and a name containing a backslash are all
    // reported as system. A link to a file is reported as that file.
    std::map<std::string, uint8_t> expected = {
        {"dir", AttrDirectory},        {"plain", 0},
        {".hidden", AttrHidden},       {"locked", AttrReadOnly},
        {"group-write-only", AttrReadOnly}, {"fifo", AttrSystem},
        {"socket", AttrSystem},        {"dangling", AttrSystem},
        {"dirlink", AttrSystem},       {"filelink", 0},
        {"back\\slash", AttrSystem}, {"lockeddir", AttrDirectory},
    };
    ASSERT_EQ(all.size(), expected.size());
    for (const auto& [name, attr] : expected) EXPECT_EQ(all[name].attr, attr) << name;
    // The stamp keeps even seconds only, so a modification time of 04:05:07 comes back as
    // 04:05:06, as the message states.
    EXPECT_EQ(all["plain"].stamp, 0x2A4320A3u) << "2001-02-03 04:05:06";
    EXPECT_EQ(all["plain"].size, 5);
    EXPECT_EQ(all["filelink"].stamp, all["plain"].stamp) << "a link to a file is that file";
    EXPECT_EQ(all["filelink"].size, 5);

    // Mask 0 lists only entries whose attributes are 0 or read-only. Adding AttrDirectory also
    // lists directories, but hidden and system entries stay out.
    EXPECT_EQ(Names(Search("D:\\*.*", 0, code)),
              (std::vector<std::string>{"filelink", "group-write-only", "locked", "plain"}));
    EXPECT_EQ(Names(Search("D:\\*.*", AttrDirectory, code)),
              (std::vector<std::string>{"dir", "filelink", "group-write-only", "locked", "lockeddir", "plain"}));
}

TEST_F(DosTest, StampsAreClampedAndSizesAre64Bit) {
    MakeFile("d/old");
    MakeFile("d/future");
    SetMTime("d/old", LocalTime(1970, 6, 1, 12, 0, 0));
    // Both times lie outside the range a stamp can hold: one before 1980, the other after 2107.
    SetMTime("d/future", LocalTime(2150, 1, 1, 0, 0, 0));
    int fd = open(Host("d/sparse").c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    // 5 << 30 plus 3 is 5368709123 bytes, which is beyond 32 bits. ftruncate makes the file that
    // large without writing any data.
    ASSERT_EQ(ftruncate(fd, (int64_t{5} << 30) + 3), 0);
    close(fd);
    Init("D=@/d");
    int code = 0;
    std::vector<Found> found = Search("D:\\*.*", 0, code);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].name, "future");
    // A late time clamps to the last stamp and an early one to the first, as the two messages
    // state.
    EXPECT_EQ(found[0].stamp, 0xFF9FBF7Du) << "2107-12-31 23:59:58";
    EXPECT_EQ(found[1].stamp, 0x00210000u) << "1980-01-01 00:00:00";
    EXPECT_EQ(found[2].size, (int64_t{5} << 30) + 3);
}

TEST_F(DosTest, SearchCodes) {
    MakeDir("d/empty");
    MakeFile("d/Name");
    MakeFile("d/file");
    // Drive A maps onto a directory that does not exist, which gives DosDriveNotReady rather than
    // DosInvalidDrive.
    Init("D=@/d;A=@/absent");
    struct Case {
        const char* pattern;
        int code;
        size_t count;
    } cases[] = {
        {"D:\\empty\\*.*", DosNoMoreFiles, 0},
        {"D:\\missing\\*.*", DosPathNotFound, 0},
        {"D:\\file\\*.*", DosPathNotFound, 0},
        {"D:\\Name", DosOk, 1},
        {"D:\\NAME", DosNoMoreFiles, 0},  // one exact name, never folded
        {"D:\\*.TXT", DosNoMoreFiles, 0},
        {"D:\\EMPTY\\*", DosNoMoreFiles, 0},
        {"A:\\*.*", DosDriveNotReady, 0},
        {"Q:\\*.*", DosInvalidDrive, 0},
    };
    for (const Case& c : cases) {
        SearchRecord record{};
        EXPECT_EQ(DosFindFirst(T(c.pattern), 0, record), c.code) << c.pattern;
        EXPECT_EQ(serviceError, c.code) << c.pattern;
        size_t count = 0;
        // Counting starts from the expected first code, so DosFindNext is called only after a
        // successful DosFindFirst.
        for (int code = c.code; code == DosOk; code = DosFindNext(record)) ++count;
        EXPECT_EQ(count, c.count) << c.pattern;
    }
    SearchRecord record{};
    // The explicit length 9 keeps the zero byte, so the name is "Name", a zero byte and "x", which
    // no entry matches.
    EXPECT_EQ(DosFindFirst(T(std::string("D:\\Name\0x", 9)), 0, record), DosNoMoreFiles)
        << "a name is never cut at a zero byte";
}

// Removes a tree too deep for paths, one directory descriptor at a time.
void RemoveDeep(int parent, const std::string& name) {
    // Opens name as a directory without following links. If that fails, the entry is a file or a
    // link and is unlinked instead.
    int fd = openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    if (fd < 0) {
        unlinkat(parent, name.c_str(), 0);
        return;
    }
    std::vector<std::string> names;
    // fdopendir takes over its descriptor and closedir closes it, so it is given a duplicate and
    // fd stays open for the recursion below.
    if (DIR* dir = fdopendir(dup(fd))) {
        while (struct dirent* e = readdir(dir)) {
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.push_back(e->d_name);
        }
        closedir(dir);
    }
    // Children are removed relative to fd, so no path string ever grows past the system limit.
    for (const std::string& n : names) RemoveDeep(fd, n);
    close(fd);
    unlinkat(parent, name.c_str(), AT_REMOVEDIR);
}

TEST_F(DosTest, AnEntryThatCannotBeLookedAtFailsTheSearchInsteadOfBeingLeftOut) {
    // A directory whose path just fits, holding a short name and one whose full path
    // does not: listing only the first would compare the directory partly.
    int fd = open(root.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    const std::string level(200, 'L');
    std::string deep = root;
    // Levels of 200 'L' are added while one more would keep the path under 4060 bytes. With the
    // 24-byte root this stops after 20 levels, at 4044 bytes.
    while (deep.size() + 1 + level.size() < 4060) {
        ASSERT_EQ(mkdirat(fd, level.c_str(), 0755), 0);
        int next = openat(fd, level.c_str(), O_RDONLY | O_DIRECTORY);
        close(fd);
        ASSERT_GE(next, 0);
        fd = next;
        deep += "/" + level;
    }
    // With deep at 4044 bytes the long name has 56 characters. Its full path is 4044 + 1 + 56 =
    // 4101 bytes, past the usual 4096-byte path limit, while "a" stays reachable.
    for (const std::string& name : {std::string("a"), std::string(4100 - deep.size(), 'n')}) {
        int file = openat(fd, name.c_str(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(file, 0);
        close(file);
    }
    close(fd);
    Init("D=" + deep);
    SearchRecord record{};
    // The whole search fails rather than listing "a" alone.
    EXPECT_EQ(DosFindFirst(T("D:\\*.*"), 0, record), DosPathNotFound);
    EXPECT_EQ(serviceError, DosPathNotFound);

    int top = open(root.c_str(), O_RDONLY | O_DIRECTORY);
    RemoveDeep(top, level);
    close(top);
}

TEST_F(DosTest, SearchesNestAndSeeTheDirectoryAsItWasAtTheStart) {
    MakeFile("d/one/a");
    MakeFile("d/one/b");
    MakeFile("d/two/x");
    MakeFile("d/two/y");
    Init("D=@/d");
    SearchRecord outer{}, inner{};
    ASSERT_EQ(DosFindFirst(T("D:\\one\\*.*"), 0, outer), DosOk);
    MakeFile("d/one/c");  // made after the start: not part of this search
    ASSERT_EQ(DosFindFirst(T("D:\\two\\*.*"), 0, inner), DosOk);
    EXPECT_TRUE(TextEqualsChars(inner.name, "x"));
    // The two searches keep separate positions, so interleaving their DosFindNext calls disturbs
    // neither.
    ASSERT_EQ(DosFindNext(outer), DosOk);
    EXPECT_TRUE(TextEqualsChars(outer.name, "b"));
    ASSERT_EQ(DosFindNext(inner), DosOk);
    EXPECT_TRUE(TextEqualsChars(inner.name, "y"));
    EXPECT_EQ(DosFindNext(outer), DosNoMoreFiles);
    EXPECT_EQ(DosFindNext(inner), DosNoMoreFiles);

    ASSERT_EQ(DosFindFirst(T("D:\\one\\*.*"), 0, outer), DosOk);
    // Ending a search early makes later DosFindNext calls on that record report no more files.
    DosEndSearch(outer);
    EXPECT_EQ(DosFindNext(outer), DosNoMoreFiles);
}

}  // namespace
