// File services: handles, read-only enforcement, create over an existing file, stamps,
// verify, delete and rename.
#include "host/dos_fixture.h"
#include "host/dos_internal.h"
#include "support/skip.h"

namespace {

class DosFileTest : public DosTest {
protected:
    // Drives D and E map to the host directories d and e, and d is the working directory, so a
    // relative DOS path such as sub\c starts in d.
    void SetUp() override {
        DosTest::SetUp();
        MakeDir("d");
        MakeDir("e");
        Init("D=@/d;E=@/e", "d");
    }
    // Writes the whole string in one call. On success it also checks that every byte was taken, so
    // a short write fails the test, while the service code is still returned for the caller to
    // compare.
    int Write(int handle, const std::string& data) {
        int32_t done = 0;
        int code = DosWrite(handle, data.data(), static_cast<int32_t>(data.size()), done);
        if (code == DosOk) {
            EXPECT_EQ(done, static_cast<int32_t>(data.size()));
        }
        return code;
    }
    std::string ReadAll(int handle) {
        // Reads once, at most 256 bytes, which is enough for the short contents these tests use. A
        // second call after the end of the file yields an empty string.
        char buffer[256];
        int32_t done = 0;
        EXPECT_EQ(DosRead(handle, buffer, sizeof buffer, done), DosOk);
        return std::string(buffer, static_cast<size_t>(done));
    }
};

TEST_F(DosFileTest, HandlesReadAndWriteAsTheirModeAllows) {
    MakeFile("d/f", "abc");
    int handle = 0;
    ASSERT_EQ(DosOpen(T("D:\\f"), OpenRead, handle), DosOk);
    EXPECT_EQ(ReadAll(handle), "abc");
    EXPECT_EQ(ReadAll(handle), "") << "end of file reads nothing";
    EXPECT_EQ(Write(handle, "x"), DosAccessDenied);
    EXPECT_EQ(DosClose(handle), DosOk);
    EXPECT_EQ(DosClose(handle), DosInvalidHandle);

    // OpenWrite does not truncate, so writing "XY" over "abc" leaves "XYc".
    ASSERT_EQ(DosOpen(T("D:\\f"), OpenWrite, handle), DosOk);
    char c;
    int32_t done = 0;
    EXPECT_EQ(DosRead(handle, &c, 1, done), DosAccessDenied);
    EXPECT_EQ(Write(handle, "XY"), DosOk);
    EXPECT_EQ(DosClose(handle), DosOk);
    EXPECT_EQ(Contents("d/f"), "XYc");

    EXPECT_EQ(DosOpen(T("D:\\missing"), OpenRead, handle), DosFileNotFound);
    EXPECT_EQ(DosOpen(T("D:\\nodir\\f"), OpenRead, handle), DosPathNotFound);
    // Here f is a file, so using it as a directory in D:\f\g gives a missing path rather than a
    // missing file.
    EXPECT_EQ(DosOpen(T("D:\\f\\g"), OpenRead, handle), DosPathNotFound);
    EXPECT_EQ(DosOpen(T("E:\\"), OpenRead, handle), DosAccessDenied) << "a directory is no file";
    // A plain read-only open of a fifo with no writer would wait for one; the layer refuses such
    // an entry instead.
    ASSERT_EQ(mkfifo(Host("d/fifo").c_str(), 0644), 0);
    EXPECT_EQ(DosOpen(T("D:\\fifo"), OpenRead, handle), DosAccessDenied) << "and never blocks";
    // Handle 99 was never handed out by DosOpen in this test.
    EXPECT_EQ(DosRead(99, &c, 1, done), DosInvalidHandle);
}

// Deleting a read-only file and creating over it are refused by the layer itself: the
// system lets anyone who may write the directory do both.
TEST_F(DosFileTest, ReadOnlyIsEnforcedEvenForRoot) {
    MakeFile("d/locked", "keep");
    chmod(Host("d/locked").c_str(), 0444);
    int handle = 0;
    uint8_t attr = 0;
    EXPECT_EQ(DosCreate(T("D:\\locked"), handle), DosAccessDenied);
    EXPECT_EQ(DosDelete(T("D:\\locked")), DosAccessDenied);
    EXPECT_EQ(Contents("d/locked"), "keep");
    ASSERT_EQ(DosOpen(T("D:\\locked"), OpenRead, handle), DosOk);
    EXPECT_EQ(DosClose(handle), DosOk);
    ASSERT_EQ(DosGetAttributes(T("D:\\locked"), attr), DosOk);
    EXPECT_EQ(attr, AttrReadOnly);

    // Clearing every attribute gives back the owner write bit, so 0444 becomes 0644. serviceError
    // holds the code of the last service call.
    EXPECT_EQ(DosSetAttributes(T("D:\\locked"), 0), DosOk);
    EXPECT_EQ(serviceError, DosOk);
    EXPECT_EQ(Mode("d/locked"), 0644u);
    EXPECT_EQ(DosDelete(T("D:\\locked")), DosOk);
    EXPECT_FALSE(Exists("d/locked"));

    MakeFile("d/open");
    chmod(Host("d/open").c_str(), 0666);
    // Starting from 0666, read-only clears the owner, group and other write bits alike, giving
    // 0444; the archive bit leaves no trace in the host mode.
    EXPECT_EQ(DosSetAttributes(T("D:\\open"), AttrReadOnly | AttrArchive), DosOk);
    EXPECT_EQ(Mode("d/open"), 0444u) << "read-only takes every write bit";
    // The directory attribute cannot be given to a file.
    EXPECT_EQ(DosSetAttributes(T("D:\\open"), AttrDirectory), DosAccessDenied);
    EXPECT_EQ(DosSetAttributes(T("D:\\gone"), 0), DosFileNotFound);
    EXPECT_EQ(serviceError, DosFileNotFound);
}

// Opening a read-only file for writing is refused by the system to everyone but root, so
// only root shows that the layer refuses it by itself.
TEST_F(DosFileTest, ReadOnlyIsNotOpenedForWritingEvenWhereTheSystemWouldAllowIt) {
    if (geteuid() != 0) SKIP_OR_FAIL_IN_CI("only root may open a read-only file for writing at all");
    MakeFile("d/locked", "keep");
    chmod(Host("d/locked").c_str(), 0444);
    // Opening the file directly, outside the layer, proves that the system itself would allow the
    // write, so the refusals below come from the layer.
    int fd = open(Host("d/locked").c_str(), O_WRONLY);
    ASSERT_GE(fd, 0) << "the system lets root write a read-only file";
    close(fd);
    int handle = 0;
    EXPECT_EQ(DosOpen(T("D:\\locked"), OpenReadWrite, handle), DosAccessDenied);
    EXPECT_EQ(DosOpen(T("D:\\locked"), OpenWrite, handle), DosAccessDenied);
    EXPECT_EQ(Contents("d/locked"), "keep");
}

TEST_F(DosFileTest, CreateOverAnExistingFileReplacesItOnlyAtClose) {
    MakeFile("d/target", "old contents");
    chmod(Host("d/target").c_str(), 0640);
    int handle = 0;
    // Creating over an existing file leaves the old contents in place until the handle is closed.
    ASSERT_EQ(DosCreate(T("D:\\target"), handle), DosOk);
    EXPECT_EQ(Write(handle, "new"), DosOk);
    EXPECT_EQ(Contents("d/target"), "old contents");
    EXPECT_TRUE(Temporaries("d").empty()) << "written as an unnamed file";
    SearchRecord record{};
    // While the create is open, a scan of the drive still shows one entry only: the old target.
    ASSERT_EQ(DosFindFirst(T("D:\\*.*"), 0, record), DosOk);
    EXPECT_TRUE(TextEqualsChars(record.name, "target")) << "the temporary is hidden from scans";
    EXPECT_EQ(DosFindNext(record), DosNoMoreFiles);

    // A stamp set before close is applied when the new file takes the old name. The MTime check
    // below expects 0x279FBF7D to come back as 1999-12-31 23:59:58 local time.
    ASSERT_EQ(DosSetFileStamp(handle, 0x279FBF7D), DosOk);
    ASSERT_EQ(DosClose(handle), DosOk);
    EXPECT_EQ(Contents("d/target"), "new");
    // The replacement keeps the old file's mode 0640 instead of taking a default.
    EXPECT_EQ(Mode("d/target"), 0640u);
    EXPECT_EQ(MTime("d/target"), LocalTime(1999, 12, 31, 23, 59, 58));
    EXPECT_TRUE(Temporaries("d").empty());
}

TEST_F(DosFileTest, AFailedCreateOverLeavesTheOldFileAndNoTemporary) {
    MakeFile("d/target", "old");
    int handle = 0;
    ASSERT_EQ(DosCreate(T("D:\\target"), handle), DosOk);
    EXPECT_EQ(Write(handle, "part"), DosOk);
    // The next write fails with the injected code, so the file being built is left incomplete.
    DosInjectFailure(SvcWrite, DosWriteFault);
    EXPECT_EQ(Write(handle, "rest"), DosWriteFault);
    EXPECT_EQ(DosClose(handle), DosWriteFault) << "an incomplete file never replaces the old one";
    EXPECT_EQ(Contents("d/target"), "old");
    EXPECT_TRUE(Temporaries("d").empty());

    // A stop with the file still open (the terminal's signal path, or exit).
    ASSERT_EQ(DosCreate(T("D:\\target"), handle), DosOk);
    EXPECT_EQ(Write(handle, "half"), DosOk);
    // Drops every open file without replacing anything, as a stop would. Closing the handle
    // afterwards must fail and must not install the half-written file.
    DosAbandonOpenFiles();
    EXPECT_TRUE(Temporaries("d").empty());
    EXPECT_EQ(Contents("d/target"), "old");
    EXPECT_NE(DosClose(handle), DosOk);
    EXPECT_EQ(Contents("d/target"), "old");
}

TEST_F(DosFileTest, CreateOfANewFileAndItsStamp) {
    int handle = 0;
    ASSERT_EQ(DosCreate(T("D:\\fresh"), handle), DosOk);
    EXPECT_EQ(Write(handle, "data"), DosOk);
    // Until it is closed, a newly created file has no name in the directory.
    EXPECT_FALSE(Exists("d/fresh")) << "a new file shows only when it is complete";
    ASSERT_EQ(DosSetFileStamp(handle, 0x3CE4528F), DosOk);
    ASSERT_EQ(DosClose(handle), DosOk);
    EXPECT_EQ(Contents("d/fresh"), "data");
    EXPECT_EQ(MTime("d/fresh"), LocalTime(2010, 7, 4, 10, 20, 30));
    EXPECT_EQ(DosCreate(T("D:\\nodir\\fresh"), handle), DosPathNotFound);
    EXPECT_EQ(DosCreate(T("E:\\"), handle), DosAccessDenied);
    EXPECT_EQ(DosSetFileStamp(99, 0), DosInvalidHandle);
    EXPECT_EQ(serviceError, DosInvalidHandle);
}

TEST_F(DosFileTest, VerifyMakesWrittenFilesReachTheDiskBeforeCloseReturns) {
    EXPECT_EQ(DosGetVerify(), 0);
    int handle = 0;
    // FileSyncCount counts the file syncs the layer makes; only differences from this starting
    // value are checked.
    int before = FileSyncCount();
    ASSERT_EQ(DosCreate(T("D:\\quiet"), handle), DosOk);
    ASSERT_EQ(DosClose(handle), DosOk);
    EXPECT_EQ(FileSyncCount(), before);

    // Any nonzero value turns verify on, and DosGetVerify reports it as 1.
    DosSetVerify(7);
    EXPECT_EQ(DosGetVerify(), 1);
    ASSERT_EQ(DosCreate(T("D:\\synced"), handle), DosOk);
    EXPECT_EQ(Write(handle, "x"), DosOk);
    ASSERT_EQ(DosClose(handle), DosOk);
    // With verify on, closing a file that was written syncs it exactly once.
    EXPECT_EQ(FileSyncCount(), before + 1);
    ASSERT_EQ(DosOpen(T("D:\\synced"), OpenRead, handle), DosOk);
    ASSERT_EQ(DosClose(handle), DosOk);
    EXPECT_EQ(FileSyncCount(), before + 1) << "nothing to sync for a file only read";
    // Verify is a layer-wide setting, so it is switched off here as well as in SetUp.
    DosSetVerify(0);
}

TEST_F(DosFileTest, DeleteCodes) {
    MakeFile("d/f");
    MakeDir("d/sub");
    // This symbolic link points nowhere. Deleting it removes the link itself, so the call
    // succeeds.
    ASSERT_EQ(symlink("nowhere", Host("d/dangling").c_str()), 0);
    EXPECT_EQ(DosDelete(T("D:\\f")), DosOk);
    EXPECT_FALSE(Exists("d/f"));
    EXPECT_EQ(DosDelete(T("D:\\f")), DosFileNotFound);
    EXPECT_EQ(DosDelete(T("D:\\nodir\\f")), DosPathNotFound);
    // A directory is not deleted as a file.
    EXPECT_EQ(DosDelete(T("D:\\sub")), DosAccessDenied);
    EXPECT_EQ(DosDelete(T("D:\\dangling")), DosOk);
    // Q has no mapping in the drive list.
    EXPECT_EQ(DosDelete(T("Q:\\f")), DosInvalidDrive);
}

TEST_F(DosFileTest, RenameNeverReplacesAndNeverCrossesDriveLetters) {
    MakeFile("d/a", "A");
    MakeFile("d/b", "B");
    MakeDir("d/sub");
    // Renaming onto an existing file or directory is refused, and both files keep their contents.
    EXPECT_EQ(DosRename(T("D:\\a"), T("D:\\b")), DosAccessDenied);
    EXPECT_EQ(DosRename(T("D:\\a"), T("D:\\sub")), DosAccessDenied);
    EXPECT_EQ(Contents("d/a"), "A");
    EXPECT_EQ(Contents("d/b"), "B");
    EXPECT_EQ(DosRename(T("D:\\a"), T("E:\\a")), DosNotSameDevice);
    // D and F now map to the same host directory, yet a rename between the two letters is still
    // refused.
    Init("D=@/d;F=@/d", "d");
    EXPECT_EQ(DosRename(T("D:\\a"), T("F:\\c")), DosNotSameDevice) << "letters count, not directories";
    EXPECT_EQ(DosRename(T("D:\\missing"), T("D:\\c")), DosFileNotFound);
    EXPECT_EQ(DosRename(T("D:\\a"), T("D:\\nodir\\a")), DosPathNotFound);

    chmod(Host("d/a").c_str(), 0444);
    // The relative target sub\c resolves against the working directory d, giving d/sub/c.
    ASSERT_EQ(DosRename(T("D:\\a"), T("sub\\c")), DosOk) << "a read-only file may be renamed";
    EXPECT_FALSE(Exists("d/a"));
    EXPECT_EQ(Contents("d/sub/c"), "A");
}

TEST_F(DosFileTest, RenameAcrossHostFileSystemsCopiesThenDeletes) {
    char pattern[] = "/dev/shm/kelvarin-dos-XXXXXX";
    // /dev/shm is normally a separate memory file system. The device numbers decide whether it
    // really differs from the test directory.
    if (mkdtemp(pattern) == nullptr) SKIP_OR_FAIL_IN_CI("no /dev/shm for a second file system");
    std::string other = pattern;
    struct stat here{}, there{};
    stat(root.c_str(), &here);
    stat(other.c_str(), &there);
    if (here.st_dev == there.st_dev) {
        std::filesystem::remove_all(other);
        SKIP_OR_FAIL_IN_CI("/dev/shm is on the file system of /tmp");
    }
    // A link inside drive D leads onto the other file system, so a rename within D crosses file
    // systems.
    ASSERT_EQ(symlink(other.c_str(), Host("d/shm").c_str()), 0);
    MakeFile("d/moving", "payload");
    chmod(Host("d/moving").c_str(), 0604);
    SetMTime("d/moving", LocalTime(2003, 3, 3, 3, 3, 4));

    // Onto a name the other file system already holds: refused, and nothing is copied.
    MakeFile("d/shm/taken", "T");
    EXPECT_EQ(DosRename(T("D:\\moving"), T("D:\\shm\\taken")), DosAccessDenied);
    EXPECT_EQ(Contents("d/shm/taken"), "T");
    EXPECT_EQ(Contents("d/moving"), "payload");
    EXPECT_TRUE(Temporaries("d/shm").empty());

    // Done as a copy followed by a delete: the copy keeps mode 0604 and the modification time, and
    // no temporary is left behind.
    EXPECT_EQ(DosRename(T("D:\\moving"), T("D:\\shm\\moved")), DosOk);
    EXPECT_FALSE(Exists("d/moving"));
    EXPECT_EQ(Contents("d/shm/moved"), "payload");
    EXPECT_EQ(Mode("d/shm/moved"), 0604u);
    EXPECT_EQ(MTime("d/shm/moved"), LocalTime(2003, 3, 3, 3, 3, 4));
    EXPECT_TRUE(Temporaries("d/shm").empty());
    std::filesystem::remove_all(other);
}

// An original that cannot be removed after its copy is made: the copy goes again, so the
// file is not doubled. A file of /proc is one that nobody may delete, root included, and
// it lies on a file system of its own.
TEST_F(DosFileTest, RenameAcrossHostFileSystemsKeepsNoCopyOfAnOriginalThatStays) {
    struct stat st{};
    if (stat("/proc/version", &st) != 0) SKIP_OR_FAIL_IN_CI("no /proc/version");
    // The rename reaches /proc through a link in D. Its source cannot be deleted after the copy,
    // so the call fails and the copy is removed again.
    ASSERT_EQ(symlink("/proc", Host("d/proc").c_str()), 0);
    EXPECT_EQ(DosRename(T("D:\\proc\\version"), T("D:\\version")), DosAccessDenied);
    EXPECT_EQ(stat("/proc/version", &st), 0);
    EXPECT_FALSE(Exists("d/version"));
    EXPECT_TRUE(Temporaries("d").empty());
}

}  // namespace
