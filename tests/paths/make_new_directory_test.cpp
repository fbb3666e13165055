// Making a new directory with F3: the two prompts, what is made where, the error boxes,
// and the drive's tree read again afterwards.
#include <filesystem>

#include "paths_support.h"

namespace {

class NewDirectoryTest : public PathsTest {
protected:
    HeadlessOutcome outcome{};
    std::vector<std::string> boxes;

    void SetUp() override {
        tree.Directory("d/WORK");
        tree.Directory("e");
        Start("D=@/d;E=@/e", "d/WORK");
    }
    void Make(const std::vector<HeadlessKey>& keys) {
        boxes.clear();
        // Each key wait on which the box's top-left corner (0xC9 at column 19, row 17) is showing
        // adds that wait's rows 18 and 19, joined by "|". A box left up over several waits is
        // therefore recorded once per wait.
        outcome = RunWithKeys([] { MakeNewDirectory(); }, keys, [&](int) {
            if (At(19, 17, 1) == "\xC9") boxes.push_back(At(21, 18, 37) + "|" + At(21, 19, 37));
        });
    }
    // This checks the host file system directly, not what the program reports.
    bool Exists(const std::string& relative) { return std::filesystem::is_directory(tree.HostPath(relative)); }
    static std::vector<HeadlessKey> Line(const std::string& text) { return Typed(text) + Keys{Enter}; }
};

TEST_F(NewDirectoryTest, MadeFromTheRootOfTheChosenDrive) {
    struct Case {
        std::string drive, path, made;
    };
    // A path is made below the root of the chosen drive, whatever the start directory is. For
    // example, "work\\inner" gives d/WORK/INNER, not d/WORK/WORK/INNER, and names are made in
    // upper case.
    const Case cases[] = {
        {"d", "new", "d/NEW"},
        {"e", "\\x\\", "e/X"},
        {"e", "c:\\dropped", "e/DROPPED"},  // a drive typed in front is dropped
        {"dxy", "more", "d/MORE"},          // the drive is the field's first letter
        {"d", "work\\inner", "d/WORK/INNER"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Make(Line(c.drive) + Line(c.path));
        EXPECT_FALSE(outcome.outOfKeys);
        // The streamed boxes[0] is evaluated only when the expectation fails, that is, only when
        // boxes is non-empty.
        EXPECT_TRUE(boxes.empty()) << boxes[0];
        EXPECT_TRUE(Exists(c.made));
        Text directory{};
        DosGetCurrentDirectory(0, directory);
        EXPECT_EQ(TextToString(directory), "WORK");  // the start directory again
        // 4 is what DosCurrentDrive gives for the start drive D, which is restored after each
        // make.
        EXPECT_EQ(DosCurrentDrive(), 4);
    }
}

TEST_F(NewDirectoryTest, ThePromptsOnTheScreen) {
    // The keys are d, Enter, a, b, Esc. Wait 1 comes before "d", wait 3 before "a" with the path
    // prompt up, and wait 5 before Esc with "AB" typed in upper case.
    outcome = RunWithKeys([] { MakeNewDirectory(); }, Line("d") + Typed("ab") + Keys{Esc},
                          [&](int wait) {
                              if (wait == 1) {
                                  EXPECT_EQ(At(28, 24, 19), "Enter Drive Letter:");
                              }
                              if (wait == 3) {
                                  EXPECT_EQ(At(13, 18, 46), "Enter New Directory PATH (like \\TURBO\\FILES1):");
                                  EXPECT_EQ(CursorPageColumn(), 21);
                              }
                              if (wait == 5) {
                                  EXPECT_EQ(At(21, 20, 2), "AB");
                                  EXPECT_EQ(HeadlessAttr(21, 20), 0x7F);
                              }
                          });
    EXPECT_FALSE(Exists("d/AB"));
}

TEST_F(NewDirectoryTest, ExistingOrUnreachableDirectoriesShowTheErrorBox) {
    struct Case {
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        {"work", "File Access Denied"},
        {"\\nope\\x", "Invalid  Path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The "k" dismisses the box, so exactly one wait sees it.
        Make(Line("d") + Line(c.path) + Typed("k"));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find(c.message), std::string::npos) << boxes[0];
    }
    // The failed "\\nope\\x" also leaves no NOPE, so no missing parent is made along the way.
    EXPECT_FALSE(Exists("d/NOPE"));
}

TEST_F(NewDirectoryTest, EscOrAnEmptyDriveMakesNothing) {
    for (const std::vector<HeadlessKey>& keys :
         {Keys{Esc}, Keys{Enter}, Line("d") + Typed("x") + Keys{Esc}}) {
        Make(keys);
        EXPECT_FALSE(outcome.outOfKeys);
    }
    EXPECT_FALSE(Exists("d/X"));
    // A count of 1 means only WORK is in d.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tree.HostPath("d")), {}), 1);
}

// The next pick on the drive reads its tree again and lists the new directory; a failed
// try leaves the kept tree as it was.
TEST_F(NewDirectoryTest, TheDrivesTreeIsReadAgain) {
    Text picked{};
    // The keys are queued before the run, so the picker needs no key waits. Down from ROOT lands
    // on the first directory in sorted order.
    auto pickFirstBelowRoot = [&] {
        picked = Text{};
        HeadlessPushText("e");
        PushEnter();
        HeadlessPushExtended(ScanDown);
        PushEnter();
        HeadlessRun([&] { PickDirectory(picked); });
        return TextToString(picked);
    };
    tree.Directory("e/B");
    EXPECT_EQ(pickFirstBelowRoot(), "E:\\B\\");
    Make(Line("e") + Line("b") + Typed("k"));  // exists: nothing made
    tree.Directory("e/A");                      // made behind the program's back
    // The failed make did not read E again, so the kept tree still lacks A.
    EXPECT_EQ(pickFirstBelowRoot(), "E:\\B\\");
    Make(Line("e") + Line("new"));
    // The successful make made the tree be read again, and A now sorts before B.
    EXPECT_EQ(pickFirstBelowRoot(), "E:\\A\\");
}

}  // namespace
