// Drive map, current drive and directories, and host paths in DOS form.
#include "host/dos_fixture.h"

namespace {

// DosInitWith returns whether the spec is accepted, and its message is empty exactly when it is.
// Spaces, lower-case letters, empty entries and an empty spec pass; a digit, two letters, a
// relative directory, a missing '=', an empty directory or an empty letter are refused.
TEST(DosDriveMap, ParsesEntriesAndRefusesMalformedOnes) {
    struct Case {
        const char* spec;
        bool accepted;
    } cases[] = {
        {"", true},
        {"A=/media/floppy;D=/srv/data", true},
        {" d = /srv/data ; ", true},
        {"C=/srv", true},
        {"A=/x;;B=/y", true},
        {"1=/x", false},
        {"AB=/x", false},
        {"A=relative/dir", false},
        {"A", false},
        {"A=", false},
        {"=/x", false},
    };
    for (const Case& c : cases) {
        std::string message;
        EXPECT_EQ(DosInitWith(c.spec, "/", message), c.accepted) << c.spec;
        EXPECT_EQ(message.empty(), c.accepted) << c.spec;
    }
}

TEST_F(DosTest, UnmappedLetterIsAnInvalidDrive) {
    Init("D=@");
    SearchRecord record{};
    Text directory;
    // Drive numbers count A as 1: 2 is the unmapped B, and 27 lies past Z.
    EXPECT_EQ(DosSelectDrive(2), DosInvalidDrive);
    EXPECT_EQ(DosSelectDrive(27), DosInvalidDrive);
    EXPECT_EQ(DosChangeDirectory(T("B:\\")), DosInvalidDrive);
    EXPECT_EQ(DosFindFirst(T("B:\\*.*"), 0, record), DosInvalidDrive);
    EXPECT_EQ(serviceError, DosInvalidDrive);
    // On failure the directory is also emptied, not left as it was.
    EXPECT_EQ(DosGetCurrentDirectory(2, directory), DosInvalidDrive);
    EXPECT_EQ(directory.length, 0);
    EXPECT_EQ(DosFreeSpace(2), -1);
    EXPECT_GT(DosFreeSpace(4), 0);
    EXPECT_GT(DosFreeSpace(3), 0);  // C: stays / unless remapped
}

TEST_F(DosTest, DriveWhoseDirectoryIsMissingIsNotReady) {
    MakeFile("plain");
    // A maps to a directory that does not exist, B to a plain file; both count as not ready.
    Init("A=@/absent;B=@/plain");
    for (const char* drive : {"A:", "B:"}) {
        std::string d = drive;
        SearchRecord record{};
        int handle = 0;
        EXPECT_EQ(DosSelectDrive(d[0] - 'A' + 1), DosOk) << "selecting never touches the disk";
        EXPECT_EQ(DosChangeDirectory(T(d + "\\")), DosDriveNotReady) << d;
        EXPECT_EQ(DosFindFirst(T(d + "\\*.*"), 0, record), DosDriveNotReady) << d;
        EXPECT_EQ(DosOpen(T(d + "\\X"), OpenRead, handle), DosDriveNotReady) << d;
        EXPECT_EQ(DosFreeSpace(d[0] - 'A' + 1), -1) << d;
    }
}

// The working directory lies under both roots; E's root is the longer one, so E (5) is chosen and
// the directory is given relative to it, in upper case.
TEST_F(DosTest, StartsOnTheDriveWithTheLongestRootPrefix) {
    MakeDir("d/Sub/Work/Data");
    Init("D=@/d;E=@/d/Sub", "d/Sub/Work/Data");
    Text directory;
    EXPECT_EQ(DosCurrentDrive(), 5);
    ASSERT_EQ(DosGetCurrentDirectory(0, directory), DosOk);
    EXPECT_TRUE(TextEqualsChars(directory, "WORK\\DATA"));
    ASSERT_EQ(DosGetCurrentDirectory(4, directory), DosOk);
    EXPECT_EQ(directory.length, 0) << "other drives start at their roots";
}

// No drive holds the working directory, so C (3) is selected at its root.
TEST_F(DosTest, WorkingDirectoryOutsideEveryDriveStartsAtRootOfC) {
    MakeDir("c");
    MakeDir("elsewhere");
    Init("C=@/c", "elsewhere");
    Text directory;
    EXPECT_EQ(DosCurrentDrive(), 3);
    ASSERT_EQ(DosGetCurrentDirectory(0, directory), DosOk);
    EXPECT_EQ(directory.length, 0);
}

TEST_F(DosTest, WorkingDirectoryTooLongForDosIsRefused) {
    std::string deep = root;
    while (deep.size() < 300) deep += "/directory";
    std::string message;
    EXPECT_FALSE(DosInitWith(("D=" + root).c_str(), deep, message));
    EXPECT_NE(message.find("255"), std::string::npos) << message;
}

TEST_F(DosTest, CurrentDirectoriesAreKeptPerDrive) {
    MakeDir("d/Alpha/Beta");
    MakeDir("e/Gamma");
    MakeFile("e/Gamma/note", "n");
    Init("D=@/d;E=@/e", "d");
    Text directory;
    ASSERT_EQ(DosChangeDirectory(T("E:\\Gamma")), DosOk);
    EXPECT_EQ(DosCurrentDrive(), 5);
    // Forward slashes and lower case are accepted; the path is kept as ALPHA\BETA. A change with a
    // drive prefix also selects that drive.
    ASSERT_EQ(DosChangeDirectory(T("D:Alpha/beta")), DosOk);
    EXPECT_EQ(DosCurrentDrive(), 4);
    ASSERT_EQ(DosGetCurrentDirectory(0, directory), DosOk);
    EXPECT_TRUE(TextEqualsChars(directory, "ALPHA\\BETA"));
    ASSERT_EQ(DosGetCurrentDirectory(5, directory), DosOk);
    EXPECT_TRUE(TextEqualsChars(directory, "GAMMA"));
    int handle = 0;
    ASSERT_EQ(DosOpen(T("E:note"), OpenRead, handle), DosOk) << "relative to E's own directory";
    EXPECT_EQ(DosClose(handle), DosOk);

    // A drive prefix alone selects the drive; a failed change keeps the drive selected.
    EXPECT_EQ(DosChangeDirectory(T("E:")), DosOk);
    EXPECT_EQ(DosCurrentDrive(), 5);
    // The failed change still selects D, but D's directory stays ALPHA\BETA.
    EXPECT_EQ(DosChangeDirectory(T("D:\\Missing")), DosPathNotFound);
    EXPECT_EQ(DosCurrentDrive(), 4);
    ASSERT_EQ(DosGetCurrentDirectory(4, directory), DosOk);
    EXPECT_TRUE(TextEqualsChars(directory, "ALPHA\\BETA"));
    EXPECT_EQ(DosChangeDirectory(T("E:\\Gamma\\note")), DosPathNotFound) << "a file is no directory";
}

TEST_F(DosTest, HostPathsBecomeDosPathsThroughTheLongestRoot) {
    MakeDir("d/Sub/Deep");
    // Host paths go through the drive with the longest matching root; the results keep the host's
    // case, "." and ".." are resolved, a trailing slash is dropped, and relative paths start from
    // the working directory d.
    Init("D=@/d;E=@/d/Sub", "d");
    struct Case {
        std::string host;
        const char* dos;
    } cases[] = {
        {Host("d/Sub/Deep"), "E:\\Deep"},
        {Host("d"), "D:\\"},
        {Host("d/./Sub/../x/"), "D:\\x"},
        {"Sub/Deep", "E:\\Deep"},  // relative to the working directory
        {"/usr", "C:\\usr"},
    };
    for (const Case& c : cases) {
        Text dos;
        std::string message;
        ASSERT_TRUE(HostPathToDos(c.host, dos, message)) << c.host << ": " << message;
        EXPECT_EQ(TextToString(dos), c.dos) << c.host;
    }
    std::string host;
    // The reverse mapping leads back to the same host directory.
    ASSERT_EQ(DosPathToHost(T("E:\\Deep"), host), DosOk);
    EXPECT_EQ(host, Host("d/Sub/Deep"));
}

TEST_F(DosTest, HostPathsThatDoNotFitAreRefusedWithAReason) {
    // C is remapped, so no drive covers /usr any more. A refused path leaves the output unchanged.
    Init("C=@");
    Text dos = T("unchanged");
    std::string message;
    EXPECT_FALSE(HostPathToDos("/usr", dos, message)) << "no drive maps /usr any more";
    EXPECT_FALSE(message.empty());
    EXPECT_TRUE(TextEqualsChars(dos, "unchanged"));

    std::string name(60, 'n');
    std::string deep = root;
    // Five components of 61 characters each add 305 characters, more than DOS's 255.
    for (int i = 0; i < 5; ++i) deep += "/" + name;
    EXPECT_FALSE(HostPathToDos(deep, dos, message));
    EXPECT_NE(message.find("255"), std::string::npos) << message;

    EXPECT_FALSE(HostPathToDos(root + "/a\\b", dos, message)) << "a backslash would split the name";
}

}  // namespace
