// The errno table, failure injection and the packed date-time.
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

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

// The stamps are worked out by hand, not by the layout under test: the date word is
// (year - 1980) << 9 | month << 5 | day, the time word hours << 11 | minutes << 5 |
// seconds / 2. The first and the last year are packed as they are, not clamped.
TEST(DosStamp, PacksLocalTimeWithTwoSecondSteps) {
    constexpr uint32_t Earliest = 0x00210000;  // 1980-01-01 00:00:00
    constexpr uint32_t Latest = 0xFF9FBF7D;    // 2107-12-31 23:59:58
    struct Case {
        time_t when;
        uint32_t packed;
    } cases[] = {
        {LocalTime(1980, 1, 1, 0, 0, 0), Earliest},
        {LocalTime(1980, 6, 15, 12, 0, 0), 0x00CF6000},
        {LocalTime(1989, 9, 14, 13, 45, 31), 0x132E6DAF},  // 31 s packs as 30
        {LocalTime(2024, 2, 29, 23, 59, 59), 0x585DBF7D},
        {LocalTime(2107, 1, 1, 0, 0, 0), 0xFE210000},
        {LocalTime(2107, 12, 31, 23, 59, 58), Latest},
        {LocalTime(1979, 12, 31, 23, 59, 59), Earliest},
        {0, Earliest},
        {-5000000000LL, Earliest},
        {LocalTime(2108, 1, 1, 0, 0, 0), Latest},
        {LocalTime(2400, 6, 1, 0, 0, 0), Latest},
    };
    for (const Case& c : cases) EXPECT_EQ(PackDosStamp(c.when), c.packed) << c.when;
    EXPECT_EQ(UnpackDosStamp(0x475583B6), LocalTime(2015, 10, 21, 16, 29, 44));
    EXPECT_EQ(UnpackDosStamp(Earliest), LocalTime(1980, 1, 1, 0, 0, 0));
    EXPECT_EQ(UnpackDosStamp(Latest), LocalTime(2107, 12, 31, 23, 59, 58));
}

// While a directory is read, each hour's offset is kept and the calendar reckoned without
// the C library: the stamps must be the library's own, across changes to and from summer
// time, zones half an hour off, zones that count leap seconds, and times before 1970.
TEST(DosStamp, OffsetsKeptForAReadingGiveTheLibrarysStamps) {
    const char* saved = std::getenv("TZ");
    std::string savedZone = saved != nullptr ? saved : "";
    for (const char* zone : {"Europe/Berlin", "America/New_York", "Australia/Lord_Howe", "Asia/Kathmandu",
                             "right/Europe/London", "UTC"}) {
        setenv("TZ", zone, 1);
        tzset();
        std::vector<int64_t> times;
        // Two years around the spring and autumn changes, a step of 97 minutes and 13 s, so
        // that every minute of the hour and both sides of each change are met; and a day
        // around a leap second (2016-12-31 23:59:60 UTC).
        for (int64_t t = 1445000000; t < 1510000000; t += 5833) times.push_back(t);
        for (int64_t t = 1483228800 - 43200; t < 1483228800 + 43200; t += 7) times.push_back(t);
        for (int64_t t : {int64_t{-5000000000}, int64_t{-1}, int64_t{0}, int64_t{315532800}, int64_t{4354819199}})
            times.push_back(t);
        std::vector<uint32_t> expected;
        KeepLocalOffsets(false);
        for (int64_t t : times) expected.push_back(PackDosStamp(t));
        KeepLocalOffsets(true);
        for (size_t k = 0; k < times.size(); ++k) {
            ASSERT_EQ(PackDosStamp(times[k]), expected[k]) << zone << " at " << times[k];
        }
        KeepLocalOffsets(false);
    }
    if (saved != nullptr) {
        setenv("TZ", savedZone.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

}  // namespace
