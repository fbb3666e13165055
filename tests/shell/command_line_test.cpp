// How command-line arguments become the two paths, with drives mapped onto a temporary tree:
// C: is c/ (current directory \WORK), A: is a/ (current directory \X), B: is b/.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/dos.h"
#include "paths/normalise_paths.h"
#include "shell/command_line.h"
#include "shell/run_state.h"
#include "support/temp_tree.h"

namespace {

TEST(UpperCaseInPlaceTest, OnlyAsciiLettersChange) {
    Text text = MakeText("az AZ @[`{ 09 \x81\xA4\x7F");
    UpperCaseInPlace(text);
    EXPECT_EQ(TextToString(text), "AZ AZ @[`{ 09 \x81\xA4\x7F");
}

class CommandLineTest : public ::testing::Test {
protected:
    TempTree tree;

    void SetUp() override {
        tree.Directory("c/WORK/sub");
        tree.Directory("a/X");
        tree.Directory("b");
        std::string drives = "C=" + tree.HostPath("c") + ";A=" + tree.HostPath("a") +
                             ";B=" + tree.HostPath("b");
        std::string message;
        ASSERT_TRUE(DosInitWith(drives.c_str(), tree.HostPath("c/WORK"), message)) << message;
        ASSERT_EQ(DosChangeDirectory(MakeText("A:\\X")), 0);
        ASSERT_EQ(DosSelectDrive(3), 0);
    }

    struct Outcome {
        bool ok;
        std::string path1, path2, failure;
        bool given1, given2;
    };
    static Outcome Apply(std::vector<std::string> arguments) {
        std::vector<char*> argv;
        for (std::string& a : arguments) argv.push_back(a.data());
        Outcome o{};
        Text failure{};
        o.ok = ApplyCommandLine(static_cast<int>(argv.size()), argv.data(), o.given1, o.given2,
                                failure);
        o.path1 = TextToString(runState.path1);
        o.path2 = TextToString(runState.path2);
        o.failure = TextToString(failure);
        return o;
    }
};

TEST_F(CommandLineTest, ArgumentsBecomeUpperCaseNormalisedPaths) {
    struct Case {
        std::vector<std::string> arguments;
        const char* path1;
        const char* path2;
        bool given1, given2;
    };
    const Case cases[] = {
        {{}, "", "", false, false},
        {{"c"}, "C:\\WORK\\", "", true, false},
        {{"a:\\data", "B:"}, "A:\\DATA\\", "B:\\", true, true},
        {{"a", "c:"}, "A:\\X\\", "C:\\WORK\\", true, true},
        {{"x:\\one\\", "sub", "ignored"}, "X:\\ONE\\", "SUB\\", true, true},
    };
    for (const Case& c : cases) {
        Outcome o = Apply(c.arguments);
        EXPECT_TRUE(o.ok) << o.failure;
        EXPECT_EQ(o.path1, c.path1);
        EXPECT_EQ(o.path2, c.path2);
        EXPECT_EQ(o.given1, c.given1);
        EXPECT_EQ(o.given2, c.given2);
    }
}

TEST_F(CommandLineTest, AnArgumentWithASlashIsAHostPath) {
    Outcome o = Apply({tree.HostPath("c/WORK/sub"), tree.HostPath("a") + "/"});
    EXPECT_TRUE(o.ok) << o.failure;
    EXPECT_EQ(o.path1, "C:\\WORK\\SUB\\");
    EXPECT_EQ(o.path2, "A:\\");
}

TEST_F(CommandLineTest, ArgumentsThatCannotBeUsedWholeAreRefusedNamingTheSide) {
    Outcome o = Apply({"C:", "/usr/share"});  // C: is not / here: no drive maps /usr
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.failure.rfind("Drive 2: /usr/share: ", 0), 0u) << o.failure;

    o = Apply({"C:\\" + std::string(253, 'L')});
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.failure.rfind("Drive 1: ", 0), 0u) << o.failure;
    EXPECT_EQ(o.path1, "");
}

TEST_F(CommandLineTest, NormalisePathsTakesDrivesPathsAndEmptyEntries) {
    struct Case {
        const char* entry;
        const char* path;
    };
    const Case cases[] = {
        {"", ""},
        {"C", "C:\\WORK\\"},
        {"C:", "C:\\WORK\\"},
        {"B", "B:\\"},
        {"AB", "A:\\X\\"},         // two characters name a drive by the first
        {"Q", "Q:\\"},             // a drive with no mapping
        {"@", "@:\\"},             // not a drive: never the current one
        {"\\", "\\:\\"},
        {"C:\\X", "C:\\X\\"},
        {"C:\\X\\", "C:\\X\\"},
        {"WORK\\SUB", "WORK\\SUB\\"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NormalisePaths(MakeText(c.entry), MakeText("C")), 0);
        EXPECT_EQ(TextToString(runState.path1), c.path) << "entry \"" << c.entry << "\"";
        EXPECT_EQ(TextToString(runState.path2), "C:\\WORK\\");
    }
}

TEST_F(CommandLineTest, NormalisePathsWorksOnThePathsThemselvesAndNeverShortensOne) {
    runState.path1 = MakeText("C:\\X");
    runState.path2 = MakeText("A");
    EXPECT_EQ(NormalisePaths(runState.path1, runState.path2), 0);
    EXPECT_EQ(TextToString(runState.path1), "C:\\X\\");
    EXPECT_EQ(TextToString(runState.path2), "A:\\X\\");

    std::string fits = "C:\\" + std::string(251, 'F');  // 254: the backslash makes 255
    std::string full = "C:\\" + std::string(252, 'F');  // 255: no room for the backslash
    EXPECT_EQ(NormalisePaths(MakeText(fits.c_str()), MakeText(full.c_str())), 2);
    EXPECT_EQ(TextToString(runState.path1), fits + "\\");
    EXPECT_EQ(TextToString(runState.path2), "");
}

}  // namespace
