// The errno table, failure injection and the packed date-time.
#include <cerrno>

#include "host/dos_fixture.h"
#include "host/dos_internal.h"

namespace {

TEST(DosErrors, EveryErrnoMapsThroughOneTable) {
    struct Case {
        int err;
        Transfer transfer;
        int code;
    } cases[] = {
        {ENOENT, Transfer::None, DosFileNotFound},
        {ENOTDIR, Transfer::None, DosPathNotFound},
        {ENAMETOOLONG, Transfer::None, DosPathNotFound},
        {EMFILE, Transfer::None, DosTooManyOpen},
        {ENFILE, Transfer::None, DosTooManyOpen},
        {EACCES, Transfer::None, DosAccessDenied},
        {EPERM, Transfer::None, DosAccessDenied},
        {EEXIST, Transfer::None, DosAccessDenied},
        {EBADF, Transfer::None, DosInvalidHandle},
        {EXDEV, Transfer::None, DosNotSameDevice},
        {EIO, Transfer::Read, DosReadFault},
        {EIO, Transfer::Write, DosWriteFault},
        {ENOSPC, Transfer::Write, DosWriteFault},
        {EDQUOT, Transfer::Write, DosWriteFault},
        {EROFS, Transfer::None, DosWriteProtected},
        {ENOMEDIUM, Transfer::None, DosDriveNotReady},
        {ENXIO, Transfer::None, DosDriveNotReady},
        {ENODEV, Transfer::None, DosDriveNotReady},
        {EPROTO, Transfer::None, DosAccessDenied},  // unknown: still a failure
        {EPROTO, Transfer::Read, DosReadFault},
    };
    for (const Case& c : cases) EXPECT_EQ(DosCodeForErrno(c.err, c.transfer), c.code) << c.err;
}

TEST_F(DosTest, InjectedFailuresHitTheNextCallsAndDoNothing) {
    MakeFile("d/f", "keep");
    Init("D=@/d", "d");
    int handle = 0;
    DosInjectFailure(SvcOpen, DosDriveNotReady, 2);
    EXPECT_EQ(DosOpen(T("D:\\f"), OpenRead, handle), DosDriveNotReady);
    EXPECT_EQ(DosOpen(T("D:\\f"), OpenRead, handle), DosDriveNotReady);
    ASSERT_EQ(DosOpen(T("D:\\f"), OpenRead, handle), DosOk);
    EXPECT_EQ(DosClose(handle), DosOk);

    DosInjectFailure(SvcCreate, DosWriteProtected);
    DosInjectFailure(SvcDelete, DosAccessDenied);
    DosInjectFailure(SvcMakeDirectory, DosWriteProtected);
    DosInjectFailure(SvcChangeDirectory, DosDriveNotReady);
    EXPECT_EQ(DosCreate(T("D:\\new"), handle), DosWriteProtected);
    EXPECT_EQ(DosDelete(T("D:\\f")), DosAccessDenied);
    EXPECT_EQ(DosMakeDirectory(T("D:\\dir")), DosWriteProtected);
    EXPECT_EQ(DosChangeDirectory(T("C:\\")), DosDriveNotReady);
    EXPECT_FALSE(Exists("d/new"));
    EXPECT_TRUE(Exists("d/f"));
    EXPECT_FALSE(Exists("d/dir"));
    EXPECT_EQ(DosCurrentDrive(), 4) << "not even the drive changed";

    SearchRecord record{};
    uint8_t attr = 0;
    DosInjectFailure(SvcFindFirst, DosDriveNotReady);
    EXPECT_EQ(DosFindFirst(T("D:\\*.*"), 0, record), DosDriveNotReady);
    EXPECT_EQ(serviceError, DosDriveNotReady);
    DosInjectFailure(SvcGetAttributes, DosPathNotFound);
    EXPECT_EQ(DosGetAttributes(T("D:\\f"), attr), DosPathNotFound);
    EXPECT_EQ(serviceError, DosPathNotFound);
    DosInjectFailure(SvcFreeSpace, DosInvalidDrive);
    EXPECT_EQ(DosFreeSpace(4), -1);
    EXPECT_GT(DosFreeSpace(4), 0);

    DosInjectFailure(SvcRead, DosReadFault, 5);
    DosClearFailures();
    ASSERT_EQ(DosOpen(T("D:\\f"), OpenRead, handle), DosOk);
    char buffer[8];
    int32_t done = 0;
    EXPECT_EQ(DosRead(handle, buffer, sizeof buffer, done), DosOk);
    EXPECT_EQ(DosClose(handle), DosOk);
}

TEST(DosStamp, PacksLocalTimeWithTwoSecondSteps) {
    struct Case {
        time_t when;
        uint32_t packed;
    } cases[] = {
        {LocalTime(1980, 1, 1, 0, 0, 0), 0x00210000},
        {LocalTime(1989, 9, 14, 13, 45, 31), Packed(1989, 9, 14, 13, 45, 30)},
        {LocalTime(2024, 2, 29, 23, 59, 59), Packed(2024, 2, 29, 23, 59, 58)},
        {LocalTime(2107, 12, 31, 23, 59, 58), Packed(2107, 12, 31, 23, 59, 58)},
        {LocalTime(1979, 12, 31, 23, 59, 59), Packed(1980, 1, 1, 0, 0, 0)},
        {0, Packed(1980, 1, 1, 0, 0, 0)},
        {-5000000000LL, Packed(1980, 1, 1, 0, 0, 0)},
        {LocalTime(2108, 1, 1, 0, 0, 0), Packed(2107, 12, 31, 23, 59, 58)},
        {LocalTime(2400, 6, 1, 0, 0, 0), Packed(2107, 12, 31, 23, 59, 58)},
    };
    for (const Case& c : cases) EXPECT_EQ(PackDosStamp(c.when), c.packed) << c.when;
    time_t even = LocalTime(2015, 10, 21, 16, 29, 44);
    EXPECT_EQ(UnpackDosStamp(PackDosStamp(even)), even);
    EXPECT_EQ(UnpackDosStamp(Packed(1980, 1, 1, 0, 0, 0)), LocalTime(1980, 1, 1, 0, 0, 0));
}

}  // namespace
