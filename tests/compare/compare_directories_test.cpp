// The comparison on real directories: a temporary tree mapped as drive D.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "compare/read_and_compare.h"
#include "compare/read_directory.h"
#include "host/dos.h"
#include "host/headless.h"
#include "shell/build.h"
#include "shell/run_state.h"
#include "shell/start_directory.h"
#include "support/temp_tree.h"

namespace {

std::vector<std::string> Names(const FileTable& table, int count) {
    std::vector<std::string> names;
    for (int k = 1; k <= count; ++k) names.push_back(TextToString(EntryName(table, k)));
    return names;
}

const FileEntry* Find(const FileTable& table, int count, const std::string& name) {
    for (int k = 1; k <= count; ++k) {
        if (TextToString(EntryName(table, k)) == name) return &table.entries[k];
    }
    return nullptr;
}

class CompareDirectoriesTest : public ::testing::Test {
protected:
    TempTree tree;

    void SetUp() override {
        tree.Directory("ONE");
        tree.Directory("TWO");
        std::string message;
        ASSERT_TRUE(DosInitWith(("D=" + tree.Root()).c_str(), tree.Root(), message)) << message;
        ASSERT_TRUE(ReadStartDirectory());
        ASSERT_EQ(TextToString(runState.startDirectory), "D:\\");
        DosClearFailures();
        runState.path1 = MakeText("D:\\ONE\\");
        runState.path2 = MakeText("D:\\TWO\\");
    }
    void TearDown() override { DosClearFailures(); }

    void ExpectTotals(const std::vector<int>& counts, const std::vector<int64_t>& bytes) {
        for (int c = 1; c <= 5; ++c) {
            EXPECT_EQ(runState.categoryCount[c], counts[c - 1]) << "category " << c;
            EXPECT_EQ(runState.categoryBytes[c], bytes[c - 1]) << "category " << c;
        }
    }
};

TEST_F(CompareDirectoriesTest, BothSidesEmpty) {
    EXPECT_EQ(CompareDirectories(), 0);
    EXPECT_EQ(runState.scanFailed, 0);
    EXPECT_EQ(runState.count1, 0);
    EXPECT_EQ(runState.count2, 0);
    ExpectTotals({0, 0, 0, 0, 0}, {0, 0, 0, 0, 0});
}

TEST_F(CompareDirectoriesTest, OneSideEmptyPutsTheOtherInItsOwnCategory) {
    tree.File("TWO/B", 20, "1990-06-01 10:00:00");
    tree.File("TWO/A", 3, "1990-06-01 10:00:00");
    ASSERT_EQ(CompareDirectories(), 0);
    EXPECT_EQ(Names(runState.table2, runState.count2), (std::vector<std::string>{"A", "B"}));
    for (int k = 1; k <= 2; ++k) EXPECT_EQ(runState.table2.entries[k].status, OnlyHere);
    ExpectTotals({0, 2, 0, 0, 0}, {0, 23, 0, 0, 0});

    runState.path1 = MakeText("D:\\TWO\\");
    runState.path2 = MakeText("D:\\ONE\\");
    ASSERT_EQ(CompareDirectories(), 0);
    ExpectTotals({2, 0, 0, 0, 0}, {23, 0, 0, 0, 0});
}

TEST_F(CompareDirectoriesTest, EveryCategoryWithItsSizesAndStatuses) {
    tree.File("ONE/ONLY1", 10, "1990-01-01 12:00:00");
    tree.File("TWO/ONLY2", 20, "1990-01-01 12:00:00");
    tree.File("ONE/NEW1", 100, "1990-05-01 12:00:00");
    tree.File("TWO/NEW1", 300, "1989-05-01 12:00:00");
    tree.File("ONE/NEW2", 7, "1989-05-01 12:00:00");
    tree.File("TWO/NEW2", 70, "1989-05-01 12:00:02");
    // Same name and date-time with different sizes: identical, Drive 2's size counted.
    tree.File("ONE/SAME", 5, "1991-03-05 08:30:00");
    tree.File("TWO/SAME", 50, "1991-03-05 08:30:00");
    ASSERT_EQ(CompareDirectories(), 0);
    ExpectTotals({1, 1, 1, 1, 1}, {10, 20, 100, 70, 50});

    struct Expected {
        const char* name;
        int side;
        uint16_t status;
    };
    const Expected expected[] = {
        {"ONLY1", 1, OnlyHere},  {"ONLY2", 2, OnlyHere},  {"NEW1", 1, NewerHere},
        {"NEW1", 2, OlderHere},  {"NEW2", 1, OlderHere},  {"NEW2", 2, NewerHere},
        {"SAME", 1, Identical},  {"SAME", 2, Identical},
    };
    for (const Expected& e : expected) {
        const FileEntry* entry = e.side == 1 ? Find(runState.table1, runState.count1, e.name)
                                             : Find(runState.table2, runState.count2, e.name);
        ASSERT_NE(entry, nullptr) << e.name;
        EXPECT_EQ(entry->status, e.status) << e.name << " on side " << e.side;
    }
}

TEST_F(CompareDirectoriesTest, ADirectoryComparedWithItselfIsAllIdentical) {
    tree.File("ONE/X", 1, "1995-01-01 00:00:00");
    tree.File("ONE/Y", 2, "1996-01-01 00:00:00");
    runState.path2 = runState.path1;
    ASSERT_EQ(CompareDirectories(), 0);
    ExpectTotals({0, 0, 0, 0, 2}, {0, 0, 0, 0, 3});
}

TEST_F(CompareDirectoriesTest, NamesSortByUnsignedBytesShorterPrefixFirst) {
    tree.File("ONE/A.B", 1, "1995-01-01 00:00:00");
    tree.File("ONE/\xC3\xA9t\xC3\xA9", 1, "1995-01-01 00:00:00");
    tree.File("ONE/B", 1, "1995-01-01 00:00:00");
    tree.File("ONE/A", 1, "1995-01-01 00:00:00");
    tree.File("TWO/A", 1, "1995-01-01 00:00:00");
    ASSERT_EQ(CompareDirectories(), 0);
    EXPECT_EQ(Names(runState.table1, runState.count1),
              (std::vector<std::string>{"A", "A.B", "B", "\xC3\xA9t\xC3\xA9"}));
    ExpectTotals({3, 0, 0, 0, 1}, {3, 0, 0, 0, 1});
}

TEST_F(CompareDirectoriesTest, OnlyFilesAreReadAndReadOnlyFilesAreAmongThem) {
    tree.File("ONE/PLAIN", 4, "1995-01-01 00:00:00");
    tree.File("ONE/RO", 6, "1995-01-01 00:00:00");
    tree.ReadOnly("ONE/RO");
    tree.File("ONE/.hidden", 8, "1995-01-01 00:00:00");
    tree.Directory("ONE/SUB");
    tree.File("ONE/SUB/INNER", 8, "1995-01-01 00:00:00");
    tree.Fifo("ONE/PIPE");
    tree.Symlink("SUB", "ONE/DIRLINK");
    tree.Symlink("NOWHERE", "ONE/DANGLING");
    tree.Symlink("PLAIN", "ONE/FILELINK");
    ASSERT_EQ(CompareDirectories(), 0);
    EXPECT_EQ(Names(runState.table1, runState.count1),
              (std::vector<std::string>{"FILELINK", "PLAIN", "RO"}));
    const FileEntry* readOnly = Find(runState.table1, runState.count1, "RO");
    ASSERT_NE(readOnly, nullptr);
    EXPECT_EQ(readOnly->attr & AttrReadOnly, AttrReadOnly);
    EXPECT_EQ(Find(runState.table1, runState.count1, "PLAIN")->attr & AttrReadOnly, 0);
    ExpectTotals({3, 0, 0, 0, 0}, {14, 0, 0, 0, 0});
}

TEST_F(CompareDirectoriesTest, NamesWithControlCharactersAreReadWhole) {
    tree.File("ONE/LINE\nBREAK", 1, "1995-01-01 00:00:00");
    tree.File("TWO/LINE\nBREAK", 2, "1995-01-01 00:00:00");
    tree.File("ONE/TAB\tX", 3, "1995-01-01 00:00:00");
    ASSERT_EQ(CompareDirectories(), 0);
    EXPECT_EQ(Names(runState.table1, runState.count1),
              (std::vector<std::string>{"LINE\nBREAK", "TAB\tX"}));
    ExpectTotals({1, 0, 0, 0, 1}, {3, 0, 0, 0, 2});
}

TEST_F(CompareDirectoriesTest, DatesOutsideThePackedRangeAreClampedAndOrderedByCalendar) {
    // Before 1980 packs as 1980-01-01 00:00:00, so two such files are identical.
    tree.File("ONE/OLD", 1, "1975-07-01 12:00:00");
    tree.File("TWO/OLD", 1, "1979-12-30 12:00:00");
    // A date from 2044 on sets the stamp's top bit; it is still the newer one.
    tree.File("ONE/FUTURE", 2, "2050-06-01 12:00:00");
    tree.File("TWO/FUTURE", 3, "2000-06-01 12:00:00");
    ASSERT_EQ(CompareDirectories(), 0);
    EXPECT_EQ(Find(runState.table1, runState.count1, "OLD")->stamp, 0x00210000u);  // 1980-01-01 00:00:00
    EXPECT_EQ(Find(runState.table1, runState.count1, "FUTURE")->stamp,
              0x8CC16000u);  // 2050-06-01 12:00:00
    ExpectTotals({0, 0, 1, 0, 1}, {0, 0, 2, 0, 1});
}

TEST_F(CompareDirectoriesTest, SizesAndTotalsBeyondFourGibibytes) {
    const int64_t big = 5LL * 1024 * 1024 * 1024;
    tree.SparseFile("ONE/HUGE", big, "2001-01-01 00:00:00");
    tree.SparseFile("ONE/HUGE2", big, "2001-01-01 00:00:00");
    ASSERT_EQ(CompareDirectories(), 0);
    EXPECT_EQ(Find(runState.table1, runState.count1, "HUGE")->size, big);
    ExpectTotals({2, 0, 0, 0, 0}, {2 * big, 0, 0, 0, 0});
}

TEST_F(CompareDirectoriesTest, AMissingDirectoryOrAFileIsAFailedReadNotAnEmptySide) {
    tree.File("ONE/F", 1, "1995-01-01 00:00:00");
    tree.File("TWO/G", 1, "1995-01-01 00:00:00");
    struct Case {
        const char* path1;
        const char* path2;
        int failedSide;
    };
    const Case cases[] = {
        {"D:\\NOPE\\", "D:\\TWO\\", 1},
        {"D:\\ONE\\", "D:\\ONE\\F\\", 2},
        {"D:\\ONE\\", "Q:\\TWO\\", 2},  // a drive with no mapping
        {"D:\\ONE\\", "", 2},
    };
    for (const Case& c : cases) {
        runState.path1 = MakeText(c.path1);
        runState.path2 = MakeText(c.path2);
        EXPECT_EQ(CompareDirectories(), c.failedSide) << c.path1 << " " << c.path2;
        EXPECT_EQ(runState.scanFailed, 1);
        EXPECT_GT(runState.scanFailure.length, 0);
        EXPECT_EQ(c.failedSide == 1 ? runState.count1 : runState.count2, 0);
        EXPECT_EQ(runState.count2, 0);
        ExpectTotals({0, 0, 0, 0, 0}, {0, 0, 0, 0, 0});
    }
    EXPECT_EQ(runState.freeBytes[17], -1);  // Q: invalid
}

TEST_F(CompareDirectoriesTest, PathsUpToTheLongestSearchPatternAreRead) {
    const std::string fits(250, 'L');  // "D:\" + 250 + "\" = 254: room for "*"
    const std::string full(251, 'L');  // 255: no room for any pattern
    tree.Directory(fits);
    tree.Directory(full);
    tree.File(fits + "/F", 9, "1995-01-01 00:00:00");
    tree.File(full + "/F", 9, "1995-01-01 00:00:00");
    runState.path1 = MakeText(("D:\\" + fits + "\\").c_str());
    ASSERT_EQ(runState.path1.length, 254);
    EXPECT_EQ(CompareDirectories(), 0);
    ExpectTotals({1, 0, 0, 0, 0}, {9, 0, 0, 0, 0});

    runState.path1 = MakeText(("D:\\" + full + "\\").c_str());
    ASSERT_EQ(runState.path1.length, 255);
    EXPECT_EQ(CompareDirectories(), 1);
    EXPECT_EQ(runState.count1, 0);
}

TEST_F(CompareDirectoriesTest, SearchErrorsOtherThanNoMoreFilesFailTheRead) {
    tree.File("ONE/A", 1, "1995-01-01 00:00:00");
    tree.File("ONE/B", 1, "1995-01-01 00:00:00");
    struct Case {
        DosService service;
        int code;
        bool fails;
    };
    const Case cases[] = {
        {SvcFindFirst, DosAccessDenied, true},
        {SvcFindFirst, DosDriveNotReady, true},
        {SvcFindNext, DosReadFault, true},
        {SvcFindFirst, DosNoMoreFiles, false},  // the side reads as empty
    };
    for (const Case& c : cases) {
        DosClearFailures();
        DosInjectFailure(c.service, c.code);
        int failedSide = CompareDirectories();
        EXPECT_EQ(failedSide, c.fails ? 1 : 0) << "code " << c.code;
        EXPECT_EQ(runState.scanFailed, c.fails ? 1 : 0);
        EXPECT_EQ(runState.count1, 0);
        if (c.fails) {
            EXPECT_NE(TextToString(runState.scanFailure).find(std::to_string(c.code)),
                      std::string::npos)
                << TextToString(runState.scanFailure);
        }
    }
}

TEST_F(CompareDirectoriesTest, FreeSpaceOfTheDriveIsRecorded) {
    runState.freeBytes[4] = -5;
    ASSERT_EQ(CompareDirectories(), 0);
    EXPECT_GE(runState.freeBytes[4], 0);
    // A path without a drive letter is read relative to the start directory, on its drive.
    runState.freeBytes[4] = -5;
    runState.path1 = MakeText("ONE\\");
    ASSERT_EQ(CompareDirectories(), 0);
    EXPECT_GE(runState.freeBytes[4], 0);
}

TEST_F(CompareDirectoriesTest, AFailedChangeToTheStartDirectoryStopsTheProgram) {
    HeadlessStart(MonoBuild);
    DosInjectFailure(SvcChangeDirectory, DosDriveNotReady);
    HeadlessOutcome outcome = HeadlessRun([] { CompareDirectories(); });
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.exitCode, DosDriveNotReady);
    EXPECT_EQ(outcome.message, "Runtime error 152 at ReadDirectories.");
}

TEST_F(CompareDirectoriesTest, MoreFilesThanASideHoldsIsNeverComparedPartially) {
    tree.Directory("MANY");
    for (int k = 0; k < 40; ++k) tree.File("MANY/F" + std::to_string(k), 0, "1995-01-01 00:00:00");
    runState.path2 = MakeText("D:\\MANY\\");
    entryLimit = 40;
    EXPECT_EQ(CompareDirectories(), 0) << "exactly the limit is read";
    EXPECT_EQ(runState.count2, 40);
    // Entries that only a look shows to be no files do not count toward the limit.
    tree.Directory("MANY/SUB");
    tree.Symlink("SUB", "MANY/LINK1");
    tree.Symlink("NOWHERE", "MANY/LINK2");
    EXPECT_EQ(CompareDirectories(), 0) << "links to no file are left out, not counted";
    EXPECT_EQ(runState.count2, 40);
    tree.File("MANY/F40", 0, "1995-01-01 00:00:00");
    EXPECT_EQ(CompareDirectories(), 2);
    entryLimit = MaxEntries;
    EXPECT_EQ(runState.scanFailed, 1);
    EXPECT_EQ(runState.count2, 0);
    EXPECT_EQ(TextToString(runState.scanFailure), "more than 40 files, the most one side can hold");
    ExpectTotals({0, 0, 0, 0, 0}, {0, 0, 0, 0, 0});
}

}  // namespace
