// How DOS paths find host entries: exact names first, directories also by one
// case-insensitive match, the last name of a file operation always exactly.
#include "host/dos_fixture.h"

namespace {

class DosPathTest : public DosTest {
protected:
    void SetUp() override {
        DosTest::SetUp();
        MakeDir("d/Work");
        MakeDir("d/data");
        MakeDir("d/DATA");
        MakeDir("d/Mix");
        MakeDir("d/mIX");
        MakeFile("d/Work/Read.me", "hello");
        Init("D=@/d", "d");
    }
};

TEST_F(DosPathTest, DirectoryComponentsMatchExactlyOrByOneCaseInsensitiveEntry) {
    struct Case {
        const char* path;
        int code;
        const char* host;  // below the drive root, when found
    } cases[] = {
        {"D:\\WORK", DosOk, "Work"},
        {"D:\\work", DosOk, "Work"},
        {"D:\\data", DosOk, "data"},      // exact wins over the other case
        {"D:\\DATA", DosOk, "DATA"},
        {"D:\\Data", DosPathNotFound, ""},  // two case-insensitive matches, no exact one
        {"D:\\MIX", DosPathNotFound, ""},
        {"D:\\Mix", DosOk, "Mix"},
        {"D:\\Nothing", DosPathNotFound, ""},
        {"D:/work/", DosOk, "Work"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DosChangeDirectory(T(c.path)), c.code) << c.path;
        std::string host;
        if (c.code == DosOk) {
            ASSERT_EQ(DosPathToHost(T(std::string(c.path) + "\\x"), host), DosOk) << c.path;
            EXPECT_EQ(host, Host("d/") + c.host + "/x") << c.path;
        }
    }
}

TEST_F(DosPathTest, TheNameAFileOperationActsOnIsNeverCaseFolded) {
    int handle = 0;
    uint8_t attr = 0;
    EXPECT_EQ(DosOpen(T("D:\\WORK\\READ.ME"), OpenRead, handle), DosFileNotFound);
    EXPECT_EQ(DosDelete(T("D:\\WORK\\READ.ME")), DosFileNotFound);
    EXPECT_EQ(DosGetAttributes(T("D:\\WORK\\READ.ME"), attr), DosFileNotFound);
    EXPECT_EQ(DosRename(T("D:\\WORK\\READ.ME"), T("D:\\WORK\\other")), DosFileNotFound);
    EXPECT_TRUE(Exists("d/Work/Read.me"));
    ASSERT_EQ(DosOpen(T("D:\\WORK\\Read.me"), OpenRead, handle), DosOk);
    EXPECT_EQ(DosClose(handle), DosOk);
    // Creating under the upper-case name makes a second file, never overwrites the first.
    ASSERT_EQ(DosCreate(T("D:\\WORK\\READ.ME"), handle), DosOk);
    EXPECT_EQ(DosClose(handle), DosOk);
    EXPECT_EQ(Contents("d/Work/Read.me"), "hello");
    EXPECT_TRUE(Exists("d/Work/READ.ME"));
}

TEST_F(DosPathTest, DotDotNeverClimbsAboveTheDriveRoot) {
    std::string host;
    ASSERT_EQ(DosPathToHost(T("D:\\..\\..\\Work\\Read.me"), host), DosOk);
    EXPECT_EQ(host, Host("d/Work/Read.me"));
    ASSERT_EQ(DosChangeDirectory(T("D:\\Work")), DosOk);
    ASSERT_EQ(DosChangeDirectory(T("..\\..\\..")), DosOk);
    Text directory;
    ASSERT_EQ(DosGetCurrentDirectory(0, directory), DosOk);
    EXPECT_EQ(directory.length, 0);
    EXPECT_EQ(DosChangeDirectory(T("Nothing\\..\\Work")), DosPathNotFound) << "every step must exist";
}

TEST_F(DosPathTest, RelativeAndAbsolutePathsAgainstTheCurrentDirectory) {
    ASSERT_EQ(DosChangeDirectory(T("D:\\Work")), DosOk);
    std::string host;
    struct Case {
        const char* path;
        const char* host;
    } cases[] = {
        {"Read.me", "d/Work/Read.me"},
        {".\\Read.me", "d/Work/Read.me"},
        {"D:Read.me", "d/Work/Read.me"},
        {"\\data\\x", "d/data/x"},
        {"D:\\mix", "d/mix"},  // the last name stays as typed
        {"..\\Mix\\x", "d/Mix/x"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(DosPathToHost(T(c.path), host), DosOk) << c.path;
        EXPECT_EQ(host, Host(c.host)) << c.path;
    }
    EXPECT_EQ(DosPathToHost(T("Nothing\\x"), host), DosPathNotFound);
}

TEST_F(DosTest, TheStartDirectoryGivenBackInUpperCaseIsThatDirectory) {
    // Started in Case/x beside "case" and "CASE": the upper-case form the layer hands out
    // would otherwise be another directory or none at all.
    MakeFile("d/Case/x/mine");
    MakeFile("d/CASE/X/other");
    MakeDir("d/case");
    MakeFile("d/Lone/y/z/mine");
    for (const char* start : {"d/Case/x", "d/Lone/y/z"}) {
        Init("D=@/d", start);
        Text directory;
        ASSERT_EQ(DosGetCurrentDirectory(0, directory), DosOk);
        Text back = T("D:\\");
        AppendText(back, directory);
        ASSERT_EQ(DosChangeDirectory(T("D:\\")), DosOk);
        ASSERT_EQ(DosChangeDirectory(back), DosOk) << start;
        SearchRecord record{};
        ASSERT_EQ(DosFindFirst(T("*.*"), 0, record), DosOk) << start;
        EXPECT_TRUE(TextEqualsChars(record.name, "mine")) << start;
        DosEndSearch(record);
    }
    Init("D=@/d", "d/Case/x");
    EXPECT_EQ(DosChangeDirectory(T("D:\\CASE")), DosOk);
    std::string host;
    ASSERT_EQ(DosPathToHost(T("x"), host), DosOk);
    EXPECT_EQ(host, Host("d/CASE/x")) << "other paths keep the matching rules";
}

TEST_F(DosTest, AHostPathGivenBackInUpperCaseIsThatDirectory) {
    // The program upper-cases a translated argument; beside a sibling differing only in
    // case, that form must still name the directory the user gave, and what lies below it.
    MakeFile("d/x/sub/mine");
    MakeFile("d/X/sub/other");
    MakeFile("d/Work/mine");
    MakeDir("d/work");
    Init("D=@/d");
    struct Case {
        const char* given;
        const char* upper;
        const char* host;
    };
    const Case cases[] = {
        {"d/x", "D:\\X", "d/x"},
        {"d/x", "D:\\X\\SUB", "d/x/sub"},
        {"d/Work", "D:\\WORK", "d/Work"},
    };
    for (const Case& c : cases) {
        Text dos;
        std::string message, host;
        ASSERT_TRUE(HostPathToDos(Host(c.given), dos, message)) << message;
        ASSERT_EQ(DosChangeDirectory(T(c.upper)), DosOk) << c.upper;
        ASSERT_EQ(DosPathToHost(T("."), host), DosOk);
        EXPECT_EQ(host, Host(c.host)) << c.upper;
    }
    // The last name of a file operation is never taken from such a directory.
    std::string host;
    ASSERT_EQ(DosPathToHost(T("D:\\X"), host), DosOk);
    EXPECT_EQ(host, Host("d/X"));
}

TEST_F(DosPathTest, MakeDirectory) {
    EXPECT_EQ(DosMakeDirectory(T("D:\\work\\New")), DosOk);
    EXPECT_TRUE(Exists("d/Work/New"));
    EXPECT_EQ(DosMakeDirectory(T("D:\\Work\\New")), DosAccessDenied) << "exists already";
    EXPECT_EQ(DosMakeDirectory(T("D:\\Work\\Read.me")), DosAccessDenied);
    EXPECT_EQ(DosMakeDirectory(T("D:\\Missing\\New")), DosPathNotFound);
    EXPECT_EQ(DosMakeDirectory(T("D:\\")), DosAccessDenied);
}

}  // namespace
