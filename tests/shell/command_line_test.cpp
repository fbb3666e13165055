// How command-line arguments become the two paths, with drives mapped onto a temporary tree:
// C: is c/ (current directory \WORK), A: is a/ (current directory \X), B: is b/.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/dos.h"
#include "paths/normalise_paths.h"
#include "shell/command_line.h"
#include "shell/run_state.h"
#include "shell/start_directory.h"
#include "support/temp_tree.h"

namespace {

// Only a to z change. '@', '[', '`' and '{' sit just outside the letter ranges, and the bytes 81h,
// A4h and 7Fh must come out unchanged.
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
        // The mappings are "letter=host path" pairs separated by ';'. Starting in c/WORK makes
        // \WORK C:'s current directory, and message carries the reason if the set-up is refused.
        ASSERT_TRUE(DosInitWith(drives.c_str(), tree.HostPath("c/WORK"), message)) << message;
        // Drive A's directory as the program finds it at start.
        ASSERT_EQ(DosChangeDirectory(MakeText("A:\\X")), 0);
        ASSERT_EQ(DosSelectDrive(3), 0);
        // ReadStartDirectory records each drive's current directory at this point (C:\WORK, A:\X).
        // Relative entries are resolved against these, so moving A: and C: back to their roots
        // afterwards must not change any result: "a" still becomes A:\X\.
        ASSERT_TRUE(ReadStartDirectory());
        // What happens to the drives later changes nothing of what an entry means.
        ASSERT_EQ(DosChangeDirectory(MakeText("A:\\")), 0);
        ASSERT_EQ(DosChangeDirectory(MakeText("C:\\")), 0);
    }

    struct Outcome {
        bool ok;
        std::string path1, path2, failure;
        bool given1, given2;
    };
    // argv points into the by-value arguments, which live until Apply returns. No program name is
    // put in front, unlike the ParseCommandLine test. The stored paths are read back from
    // runState.
    static Outcome Apply(std::vector<std::string> arguments) {
        std::vector<char*> argv;
        for (std::string& a : arguments) argv.push_back(a.data());
        Outcome o{};
        o.ok = ApplyCommandLine(static_cast<int>(argv.size()), argv.data(), o.given1, o.given2,
                                o.failure);
        o.path1 = TextToString(runState.path1);
        o.path2 = TextToString(runState.path2);
        return o;
    }
};

TEST_F(CommandLineTest, ArgumentsBecomeCompleteUpperCasePaths) {
    struct Case {
        std::vector<std::string> arguments;
        const char* path1;
        const char* path2;
        bool given1, given2;
    };
    // A single letter, with or without a colon, is that drive at its start directory. "x:\one\" is
    // kept for the unmapped X:. ".." from C:\WORK gives C:\, and "\" is the root of the current
    // drive.
    const Case cases[] = {
        {{}, "", "", false, false},
        {{"c"}, "C:\\WORK\\", "", true, false},
        {{"a:\\data", "B:"}, "A:\\DATA\\", "B:\\", true, true},
        {{"a", "c:"}, "A:\\X\\", "C:\\WORK\\", true, true},
        {{"x:\\one\\", "sub"}, "X:\\ONE\\", "C:\\WORK\\SUB\\", true, true},
        {{"ab", ".."}, "C:\\WORK\\AB\\", "C:\\", true, true},  // two letters are a directory
        {{"\\", "a:y"}, "C:\\", "A:\\X\\Y\\", true, true},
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

// Refused whole, and said in full: the side, the argument as given and the reason.
TEST_F(CommandLineTest, ArgumentsThatCannotBeUsedWholeAreRefusedInFull) {
    // A host path under no mapped drive's directory is refused. "Drive 2" shows the failure names
    // the side of the second argument.
    Outcome o = Apply({"C:", "/usr/share"});  // C: is not / here: no drive maps /usr
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.failure.rfind("Drive 2: /usr/share: No drive letter stands for", 0), 0u) << o.failure;

    // "C:\" and 253 letters make 256 characters, over 255 before any backslash is added. Nothing
    // is stored, so path1 stays empty.
    const std::string tooLong = "C:\\" + std::string(253, 'L');
    o = Apply({tooLong});
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.failure, "Drive 1: " + tooLong + ": longer than 255 characters");
    EXPECT_EQ(o.path1, "");

    const std::string relative(250, 'R');  // C:\WORK\ in front makes it too long
    o = Apply({"a", relative});
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.failure, "Drive 2: " + relative + ": its complete form is longer than 255 characters");
}

TEST_F(CommandLineTest, NormalisePathsStoresCompletePaths) {
    struct Case {
        const char* entry;
        const char* path;
    };
    // Every case passes "C" as the second entry, so path2 is always C:\WORK\. For
    // "C:\A\.\B\..\\C": "." is dropped, ".." removes B, and the empty part between the doubled
    // backslashes is skipped, giving C:\A\C\.
    const Case cases[] = {
        {"", ""},
        {"C", "C:\\WORK\\"},
        {"C:", "C:\\WORK\\"},
        {"c", "C:\\WORK\\"},
        {"B", "B:\\"},
        {"AB", "C:\\WORK\\AB\\"},
        {"Q", "Q:\\"},             // a drive with no mapping: the check says so
        {"@", "C:\\WORK\\@\\"},     // not a drive letter
        {"\\", "C:\\"},
        {"C:\\X", "C:\\X\\"},
        {"C:\\X\\", "C:\\X\\"},
        {"WORK\\SUB", "C:\\WORK\\WORK\\SUB\\"},
        {"..\\..\\..", "C:\\"},     // never above the root
        {"C:\\A\\.\\B\\..\\\\C", "C:\\A\\C\\"},
        {"A:Y", "A:\\X\\Y\\"},
        {"A:\\", "A:\\"},
    };
    for (const Case& c : cases) {
        Text reason{};
        // A result of 0 means both entries were stored. The next test shows 2 when the second
        // entry is refused, with reason holding the text.
        EXPECT_EQ(NormalisePaths(MakeText(c.entry), MakeText("C"), reason), 0);
        EXPECT_EQ(TextToString(runState.path1), c.path) << "entry \"" << c.entry << "\"";
        EXPECT_EQ(TextToString(runState.path2), "C:\\WORK\\");
    }
}

TEST_F(CommandLineTest, NormalisePathsWorksOnThePathsThemselvesAndNeverShortensOne) {
    // runState's own fields are passed as the entries, so NormalisePaths must read each entry
    // before it overwrites path1 and path2.
    runState.path1 = MakeText("C:\\X");
    runState.path2 = MakeText("A");
    Text reason{};
    EXPECT_EQ(NormalisePaths(runState.path1, runState.path2, reason), 0);
    EXPECT_EQ(TextToString(runState.path1), "C:\\X\\");
    EXPECT_EQ(TextToString(runState.path2), "A:\\X\\");

    // 254 plus the trailing backslash is exactly 255 and is accepted. The 255-character path has
    // no room for the backslash, so it is refused rather than cut: path2 is left empty and the
    // result is 2.
    std::string fits = "C:\\" + std::string(251, 'F');  // 254: the backslash makes 255
    std::string full = "C:\\" + std::string(252, 'F');  // 255: no room for the backslash
    EXPECT_EQ(NormalisePaths(MakeText(fits.c_str()), MakeText(full.c_str()), reason), 2);
    EXPECT_EQ(TextToString(runState.path1), fits + "\\");
    EXPECT_EQ(TextToString(runState.path2), "");
    EXPECT_EQ(TextToString(reason), "its complete form is longer than 255 characters");
}

// Options anywhere, "--" before paths that look like options, at most two paths.
TEST(ParseCommandLineTest, OptionsAndPaths) {
    struct Case {
        std::vector<std::string> arguments;
        bool help, version, report;
        int paths;
        const char* error;
    };
    // Options are recognised wherever they appear. An unknown option or a third path sets error,
    // and pathCount stays at 2. After "--", "-x" and "-" count as paths.
    const Case cases[] = {
        {{}, false, false, false, 0, ""},
        {{"one"}, false, false, false, 1, ""},
        {{"-h"}, true, false, false, 0, ""},
        {{"one", "--help"}, true, false, false, 1, ""},
        {{"--version"}, false, true, false, 0, ""},
        {{"--report", "a", "b"}, false, false, true, 2, ""},
        {{"a", "--report", "b"}, false, false, true, 2, ""},
        {{"--mono", "u1"}, false, false, false, 1, "unknown option --mono"},
        {{"u1", "u2", "u3"}, false, false, false, 2, "a third path: u3 (at most two)"},
        {{"--", "-x", "-"}, false, false, false, 2, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        // ParseCommandLine treats argv[0] as the program name and does not read it as an argument.
        arguments.insert(arguments.begin(), "kelvarin");
        std::vector<char*> argv;
        for (std::string& a : arguments) argv.push_back(a.data());
        const CommandLine line = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(line.help, c.help);
        EXPECT_EQ(line.version, c.version);
        EXPECT_EQ(line.report, c.report);
        EXPECT_EQ(line.pathCount, c.paths);
        EXPECT_EQ(line.error, c.error);
    }
}

}  // namespace
