// Files being created take their name only when complete, wherever a failure or a stop
// comes; create-new never replaces; the kernel copy; facts that tell one file from two;
// the free space of a directory's own file system; leftovers of a killed run.
#include <sys/wait.h>

#include "host/dos_fixture.h"
#include "host/dos_internal.h"
#include "support/small_disk.h"

namespace {

// Each case runs with unnamed temporary files (O_TMPFILE) and with hidden named ones, as
// on file systems without the first.
class DosCreateTest : public DosTest, public ::testing::WithParamInterface<bool> {
protected:
    // Maps drive D to the host directory d, starts there, then sets the temporary kind for this
    // instance: true gives the hidden named files, reported as "Named" by the instantiation below.
    void SetUp() override {
        DosTest::SetUp();
        MakeDir("d");
        Init("D=@/d", "d");
        DosUseNamedTemporaries(GetParam());
    }
    void TearDown() override {
        // Set back to false before the base teardown, so the choice made for this instance does
        // not carry into later tests.
        DosUseNamedTemporaries(false);
        DosTest::TearDown();
    }
    int Write(int handle, const std::string& data) {
        // Only the DOS status is returned; the byte count left in done is dropped, so callers
        // check the code alone.
        int32_t done = 0;
        return DosWrite(handle, data.data(), static_cast<int32_t>(data.size()), done);
    }
    // Every name in d, hidden ones too.
    std::vector<std::string> Names() const {
        // Used to prove that no temporary is left behind; the directory iterator also lists dot
        // files, and sorting makes the comparison independent of directory order.
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(Host("d"))) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_P(DosCreateTest, ANewFileShowsOnlyCompleteAndNeverTakesANameThatAppearedMeanwhile) {
    int handle = 0;
    // Before the close the name must not exist yet, although the data is already written.
    ASSERT_EQ(DosCreateNew(T("D:\\fresh"), handle), DosOk);
    EXPECT_EQ(Write(handle, "data"), DosOk);
    EXPECT_FALSE(Exists("d/fresh"));
    ASSERT_EQ(DosClose(handle), DosOk);
    EXPECT_EQ(Contents("d/fresh"), "data");

    // Both create-new and plain create are tried. Each time another writer makes the file after
    // the open, so the close must refuse with access denied and keep their contents.
    for (bool onlyNew : {true, false}) {
        ASSERT_EQ(onlyNew ? DosCreateNew(T("D:\\late"), handle) : DosCreate(T("D:\\late"), handle), DosOk);
        EXPECT_EQ(Write(handle, "mine"), DosOk);
        MakeFile("d/late", "theirs");
        EXPECT_EQ(DosClose(handle), DosAccessDenied);
        EXPECT_EQ(Contents("d/late"), "theirs");
        // Removed so that the next pass starts without the name.
        std::filesystem::remove(Host("d/late"));
    }
    // Only the first file is left: neither refused close leaves a temporary behind.
    EXPECT_EQ(Names(), (std::vector<std::string>{"fresh"}));
}

TEST_P(DosCreateTest, AReplacementTakesThePlaceOnlyOfTheFileThatWasThere) {
    MakeFile("d/target", "old");
    int handle = 0;
    ASSERT_EQ(DosCreate(T("D:\\target"), handle), DosOk);
    EXPECT_EQ(Write(handle, "new"), DosOk);
    // Until the close, readers still see the old contents.
    EXPECT_EQ(Contents("d/target"), "old");
    ASSERT_EQ(DosClose(handle), DosOk);
    EXPECT_EQ(Contents("d/target"), "new");

    // Someone writes the file while the replacement is made: theirs stays.
    ASSERT_EQ(DosCreate(T("D:\\target"), handle), DosOk);
    EXPECT_EQ(Write(handle, "mine"), DosOk);
    // Overwrites the target while the handle is open, so at the close the file there is no longer
    // the one that was replaced.
    MakeFile("d/target", "written meanwhile");
    EXPECT_EQ(DosClose(handle), DosAccessDenied);
    EXPECT_EQ(Contents("d/target"), "written meanwhile");
    // One name is left and no temporary beside it.
    EXPECT_EQ(Names(), (std::vector<std::string>{"target"}));
}

TEST_P(DosCreateTest, CreateNewRefusesEveryNameThatIsTaken) {
    MakeFile("d/here", "keep");
    // A symbolic link to nothing still takes the name, although no file stands behind it.
    ASSERT_EQ(symlink("nowhere", Host("d/dangling").c_str()), 0);
    int handle = 0;
    EXPECT_EQ(DosCreateNew(T("D:\\here"), handle), DosAccessDenied);
    EXPECT_EQ(DosCreateNew(T("D:\\dangling"), handle), DosAccessDenied);
    // A missing parent directory gives path not found, not access denied.
    EXPECT_EQ(DosCreateNew(T("D:\\nodir\\x"), handle), DosPathNotFound);
    DosInjectFailure(SvcCreateNew, DosWriteProtected);
    // The injected code is returned as it stands, ahead of any real check.
    EXPECT_EQ(DosCreateNew(T("D:\\x"), handle), DosWriteProtected);
    EXPECT_EQ(Contents("d/here"), "keep");
    // The dangling link is neither replaced nor removed.
    EXPECT_EQ(Names(), (std::vector<std::string>{"dangling", "here"}));
}

// A failed write, a failed close, a discard, or a stop of the program with the file open:
// the old file (or no file) stays, and no temporary.
TEST_P(DosCreateTest, NoWayOutButACompleteCloseChangesTheName) {
    // Each way is run once replacing an existing file and once making a new one, eight runs in
    // all.
    enum Way { FailedWrite, FailedClose, Discard, Stop };
    for (Way way : {FailedWrite, FailedClose, Discard, Stop}) {
        for (bool replacing : {true, false}) {
            SCOPED_TRACE(::testing::Message() << "way " << way << (replacing ? " replacing" : " new"));
            if (replacing) MakeFile("d/f", "old");
            int handle = 0;
            ASSERT_EQ(DosCreate(T("D:\\f"), handle), DosOk);
            EXPECT_EQ(Write(handle, "part"), DosOk);
            // Each branch overwrites this value; the shared check below then requires that it is
            // not DosOk.
            int closed = DosOk;
            switch (way) {
                case FailedWrite:
                    DosInjectFailure(SvcWrite, DosWriteFault);
                    EXPECT_EQ(Write(handle, "rest"), DosWriteFault);
                    closed = DosClose(handle);
                    break;
                case FailedClose:
                    DosInjectFailure(SvcClose, DosWriteFault);
                    closed = DosClose(handle);
                    // A failed close still gives the handle back, so a second close finds no such
                    // handle.
                    EXPECT_EQ(DosClose(handle), DosInvalidHandle) << "the handle is given back";
                    break;
                case Discard:
                    EXPECT_EQ(DosDiscardFile(handle), DosOk);
                    // A discard has no close of its own, so a failure code is set by hand to meet
                    // the shared check.
                    closed = DosWriteFault;
                    break;
                case Stop:
                    // Stands in for the program stopping with files open; a close afterwards must
                    // not succeed.
                    DosAbandonOpenFiles();
                    closed = DosClose(handle);
                    break;
            }
            EXPECT_NE(closed, DosOk);
            if (replacing) {
                EXPECT_EQ(Contents("d/f"), "old");
                EXPECT_EQ(Names(), (std::vector<std::string>{"f"}));
                // Removed so that the new-file run of the next way starts with an empty directory.
                std::filesystem::remove(Host("d/f"));
            } else {
                EXPECT_TRUE(Names().empty());
            }
        }
    }
}

// Runs every DosCreateTest case twice, reported under the names Unnamed and Named.
INSTANTIATE_TEST_SUITE_P(Temporaries, DosCreateTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Named" : "Unnamed"; });

// The same drive D as above, but with no temporary-kind parameter.
class DosServicesTest : public DosTest {
protected:
    void SetUp() override {
        DosTest::SetUp();
        MakeDir("d");
        Init("D=@/d", "d");
    }
};

// A process id that no process has: a child's, once it is gone.
pid_t DeadProcessId() {
    // The child exits at once and waitpid reaps it, so its pid no longer belongs to a running
    // process.
    pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

TEST_F(DosServicesTest, WhatAKilledRunLeftGoesWhenItsDirectoryIsNextSearched) {
    // Three leftover-style names: one of a process that is gone, one of this process, and one of
    // the parent, which is still running.
    const std::string dead = ".kelvarin-" + std::to_string(DeadProcessId()) + "-aB3dE9";
    const std::string mine = ".kelvarin-" + std::to_string(getpid()) + "-zzzzzz";
    const std::string alive = ".kelvarin-" + std::to_string(getppid()) + "-q1w2e3";
    for (const std::string& name : {dead, mine, alive, std::string(".kelvarin-notes"), std::string("kept.txt")})
        MakeFile("d/" + name, "x");
    SearchRecord record{};
    // The search of the directory is what clears the leftovers, which the checks below confirm.
    ASSERT_EQ(DosFindFirst(T("D:\\*.*"), 0, record), DosOk);
    EXPECT_TRUE(TextEqualsChars(record.name, "kept.txt"));
    EXPECT_FALSE(Exists("d/" + dead));
    EXPECT_FALSE(Exists("d/" + mine)) << "this run has no such file open: an earlier run's";
    EXPECT_TRUE(Exists("d/" + alive)) << "another run is still writing it";
    EXPECT_TRUE(Exists("d/.kelvarin-notes")) << "not a name of the program's own";
}

// Byte i is (i*7 + i/4096) & 0xFF. The i/4096 term shifts each 4 KiB block, so a block copied to
// the wrong place shows: i=1 gives 7, i=4097 gives 28680 & 0xFF = 8.
std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 4096) & 0xFF);
    return bytes;
}

TEST_F(DosServicesTest, CopyDataMovesTheBytesInTheKernelOrThroughItsBuffer) {
    // 17 bytes past a whole number of MiB, so the last piece of the copy is short.
    const std::string bytes = Pattern(3 * 1024 * 1024 + 17);
    MakeFile("d/source", bytes);
    // /dev/shm is another file system, where the kernel's copy gives way to the buffer.
    char shm[] = "/dev/shm/kelvarin-dos-XXXXXX";
    // mkdtemp fills in the six X's. Without /dev/shm the cross-file-system target is skipped.
    bool haveShm = mkdtemp(shm) != nullptr;
    if (haveShm) {
        // A link inside d, so D:\shm\copy lands on the other file system.
        ASSERT_EQ(symlink(shm, Host("d/shm").c_str()), 0);
    }
    for (const char* target : {"D:\\copy", "D:\\shm\\copy"}) {
        if (!haveShm && std::string(target).find("shm") != std::string::npos) continue;
        SCOPED_TRACE(target);
        int from = 0, to = 0;
        ASSERT_EQ(DosOpen(T("D:\\source"), OpenRead, from), DosOk);
        ASSERT_EQ(DosCreateNew(T(target), to), DosOk);
        int64_t done = 0;
        ASSERT_EQ(DosCopyData(from, to, 1000, done), DosOk);
        EXPECT_EQ(done, 1000);
        // Asks for far more than remains and gets the rest: 3145745 - 1000 = 3144745 bytes.
        ASSERT_EQ(DosCopyData(from, to, int64_t{1} << 40, done), DosOk);
        EXPECT_EQ(done, static_cast<int64_t>(bytes.size()) - 1000) << "less only at the end of the source";
        EXPECT_EQ(DosClose(from), DosOk);
        EXPECT_EQ(DosClose(to), DosOk);
        EXPECT_TRUE(Contents(std::string(target).find("shm") != std::string::npos ? "d/shm/copy" : "d/copy") == bytes);
    }
    // Injected read and write failures fail it as they fail DosRead and DosWrite; a failed
    // write spoils the file being made.
    int from = 0, to = 0;
    ASSERT_EQ(DosOpen(T("D:\\source"), OpenRead, from), DosOk);
    ASSERT_EQ(DosCreateNew(T("D:\\spoilt"), to), DosOk);
    int64_t done = 0;
    DosInjectFailure(SvcRead, DosReadFault);
    // The injected read fault is returned by the copy just as DosRead would return it.
    EXPECT_EQ(DosCopyData(from, to, 100, done), DosReadFault);
    // Arranged so that the next copy still passes and the one after fails, as the two checks below
    // expect.
    DosInjectFailure(SvcWrite, DosWriteFault, 1, 1);
    EXPECT_EQ(DosCopyData(from, to, 100, done), DosOk);
    EXPECT_EQ(DosCopyData(from, to, 100, done), DosWriteFault);
    EXPECT_EQ(DosClose(from), DosOk);
    // The close reports the earlier write fault, and the spoilt file never takes its name.
    EXPECT_EQ(DosClose(to), DosWriteFault);
    EXPECT_FALSE(Exists("d/spoilt"));
    // After the close the handle is gone, so even a one-byte copy is refused.
    EXPECT_EQ(DosCopyData(from, to, 1, done), DosInvalidHandle);
    if (haveShm) std::filesystem::remove_all(shm);
}

// Device and inode tell files apart: b has the same contents as a but another inode, while the
// hard link and the followed symbolic link report a's own.
TEST_F(DosServicesTest, FactsTellOneFileUnderTwoNamesFromTwoFiles) {
    MakeFile("d/a", "same");
    MakeFile("d/b", "same");
    ASSERT_EQ(link(Host("d/a").c_str(), Host("d/hard").c_str()), 0);
    ASSERT_EQ(symlink(Host("d/a").c_str(), Host("d/soft").c_str()), 0);
    MakeDir("d/sub");
    DosFileFacts a{}, b{}, hard{}, soft{};
    ASSERT_EQ(DosGetFileFacts(T("D:\\a"), a), DosOk);
    ASSERT_EQ(DosGetFileFacts(T("D:\\b"), b), DosOk);
    ASSERT_EQ(DosGetFileFacts(T("D:\\hard"), hard), DosOk);
    ASSERT_EQ(DosGetFileFacts(T("D:\\soft"), soft), DosOk);
    EXPECT_EQ(a.size, 4);
    EXPECT_TRUE(a.device == b.device && a.inode != b.inode);
    EXPECT_TRUE(a.device == hard.device && a.inode == hard.inode);
    EXPECT_TRUE(a.device == soft.device && a.inode == soft.inode);

    // One directory by two names: the drive's root and the subdirectory's parent.
    DosFileFacts top{}, again{};
    ASSERT_EQ(DosGetDirectoryFacts(T("D:\\"), top), DosOk);
    // Upper-case SUB finds the directory sub, and ".." leads back to the drive's root, so the
    // inode matches.
    ASSERT_EQ(DosGetDirectoryFacts(T("D:\\SUB\\..\\"), again), DosOk);
    EXPECT_EQ(top.inode, again.inode);
    // A file named as a directory gives path not found; a missing file gives file not found.
    EXPECT_EQ(DosGetDirectoryFacts(T("D:\\a"), again), DosPathNotFound);
    EXPECT_EQ(DosGetFileFacts(T("D:\\gone"), again), DosFileNotFound);

    // The handle's facts move with a write that keeps the size.
    int handle = 0;
    DosFileFacts before{}, after{};
    ASSERT_EQ(DosOpen(T("D:\\b"), OpenRead, handle), DosOk);
    ASSERT_EQ(DosGetHandleFacts(handle, before), DosOk);
    // Leaves the access time alone and sets the modification time to now. The rewrite keeps 4
    // bytes, so only the time facts can show the change.
    struct timespec later[2] = {{0, UTIME_OMIT}, {0, UTIME_NOW}};
    MakeFile("d/b", "SAME");
    utimensat(AT_FDCWD, Host("d/b").c_str(), later, 0);
    ASSERT_EQ(DosGetHandleFacts(handle, after), DosOk);
    EXPECT_EQ(after.size, before.size);
    EXPECT_NE(after.changedNs, before.changedNs);
    EXPECT_EQ(DosClose(handle), DosOk);
    // A count of 2 covers both the file and the directory query, so both go through this one
    // injection point.
    DosInjectFailure(SvcFileFacts, DosDriveNotReady, 2);
    EXPECT_EQ(DosGetFileFacts(T("D:\\a"), a), DosDriveNotReady);
    EXPECT_EQ(DosGetDirectoryFacts(T("D:\\"), a), DosDriveNotReady);
}

TEST_F(DosServicesTest, FreeSpaceIsMeasuredOnTheFileSystemOfTheDirectory) {
    MakeDir("d/stick");
    SmallDisk stick;
    // A 512 KiB file system is mounted on d/stick, or the test is skipped where it cannot be
    // mounted.
    MOUNT_SMALL_DISK_OR_SKIP(stick, Host("d/stick"), 512 * 1024);
    // Drive 4 is D, measured on the file system of its root.
    const int64_t drive = DosFreeSpace(4);
    const int64_t there = DosFreeSpaceOf(T("D:\\STICK\\"));
    EXPECT_GT(there, 0);
    EXPECT_LE(there, 512 * 1024);
    EXPECT_NE(there, drive) << "the drive's figure is its root's file system";
    // A missing directory gives -1 rather than an error code.
    EXPECT_EQ(DosFreeSpaceOf(T("D:\\nodir\\")), -1);
    DosInjectFailure(SvcFreeSpaceOf, DosDriveNotReady);
    EXPECT_EQ(DosFreeSpaceOf(T("D:\\STICK\\")), -1);
}

}  // namespace

// A copy keeps its source's time to the nanosecond, also one before 1970, whose seconds
// count down from the epoch while its nanoseconds still count up.
TEST_F(DosServicesTest, ACreatedFileTakesTheTimeGivenToTheNanosecond) {
    const struct { int64_t ns; time_t sec; long nsec; } cases[] = {
        {1234567890123456789LL, 1234567890, 123456789},  // 2009-02-13 23:31:30.123456789
        {-1500000000LL, -2, 500000000},                  // 1969-12-31 23:59:58.5
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ns);
        int handle = 0;
        ASSERT_EQ(DosCreateNew(T("D:\\timed"), handle), DosOk);
        // Set through the handle before the close, then read from the host after it, so the time
        // must survive the close that gives the file its name.
        EXPECT_EQ(DosSetFileTime(handle, c.ns), DosOk);
        ASSERT_EQ(DosClose(handle), DosOk);
        struct stat st{};
        ASSERT_EQ(stat(Host("d/timed").c_str(), &st), 0);
        EXPECT_EQ(st.st_mtim.tv_sec, c.sec);
        EXPECT_EQ(st.st_mtim.tv_nsec, c.nsec);
        // Removed so that create-new finds the name free in the next case.
        std::filesystem::remove(Host("d/timed"));
    }
}
