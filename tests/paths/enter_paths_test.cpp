// Path entry on the title screen: the two lines, the picker for a blank line, Up, the
// check with its error boxes and retries, lines from the command line, the stored form.
#include "paths/enter_paths.h"
#include "paths_support.h"
#include "shell/program_flow.h"

namespace {

class EnterPathsTest : public PathsTest {
protected:
    HeadlessOutcome outcome{};
    std::vector<std::string> boxes;  // the error box texts seen, one a key wait

    void SetUp() override {
        for (const char* d : {"d/WORK/ONE", "d/WORK/TWO", "d/WORK/AB", "d/OTHER", "d/backup"}) tree.Directory(d);
        Start("D=@/d", "d/WORK");
        runState.path1 = Text{};
        runState.path2 = Text{};
    }
    void RunEntry(const std::vector<HeadlessKey>& keys, const std::function<void(int)>& look = nullptr) {
        boxes.clear();
        outcome = RunWithKeys(
            [] {
                ShowTitleScreen();
                EnterPaths();
            },
            keys,
            [&](int wait) {
                if (At(19, 17, 1) == "\xC9") boxes.push_back(At(21, 18, 37) + "|" + At(21, 19, 37));
                if (look) look(wait);
            });
    }
    static std::string Path(int side) { return TextToString(side == 1 ? runState.path1 : runState.path2); }
    static std::vector<HeadlessKey> Line(const std::string& text) { return Typed(text) + Keys{Enter}; }
};

TEST_F(EnterPathsTest, BothTypedAreCheckedOnceAndStoredComplete) {
    int drawnLabelAt = 0;
    RunEntry(Line("one") + Line("two"), [&](int wait) {
        if (drawnLabelAt == 0 && At(13, 13, 9) == "Drive 2- ") drawnLabelAt = wait;
    });
    EXPECT_FALSE(outcome.outOfKeys);
    EXPECT_EQ(Path(1), "D:\\WORK\\ONE\\");
    EXPECT_EQ(Path(2), "D:\\WORK\\TWO\\");
    EXPECT_EQ(drawnLabelAt, 5);  // when the Drive 2 line is reached, not before
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(HeadlessAttr(13, 13), Pick(0x71, 0x07));
    Text directory{};
    DosGetCurrentDirectory(0, directory);
    EXPECT_EQ(TextToString(directory), "WORK");
}

// A blank line opens the picker; Esc there brings the editor back on the blank line. What
// the picker leaves current changes nothing of what a typed line means.
TEST_F(EnterPathsTest, ABlankLinePicksAndEscComesBack) {
    int editorBackAt = 0;
    RunEntry(Keys{Enter, Esc} + Line("one") + Keys{Enter} + Typed("d") +
              Keys{Enter, Ext(ScanDown), Ext(ScanDown), Ext(ScanDown), Enter},
          [&](int wait) {
              if (wait == 3) {
                  editorBackAt = wait;
                  EXPECT_EQ(CursorPageRow(), 12);
                  EXPECT_EQ(CursorPageColumn(), 22);
                  EXPECT_EQ(At(13, 12, 8), "Drive 1-");
              }
          });
    EXPECT_EQ(editorBackAt, 3);
    EXPECT_EQ(Path(1), "D:\\WORK\\ONE\\");
    EXPECT_EQ(Path(2), "D:\\WORK\\AB\\");  // ROOT, OTHER, WORK, AB
    EXPECT_EQ(At(22, 13, 11), "D:\\WORK\\AB\\");
}

TEST_F(EnterPathsTest, AMissingPathIsShownThenCorrected) {
    RunEntry(Line("nope") + Line("two") + Typed("k") + Keys{{0x7F, 0x0E}} + Line("one") +
          Keys{Enter});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Invalid  Path"), std::string::npos) << boxes[0];
    EXPECT_EQ(Path(1), "D:\\WORK\\ONE\\");
    EXPECT_EQ(Path(2), "D:\\WORK\\TWO\\");
}

TEST_F(EnterPathsTest, UpOnEitherLine) {
    // Up on Drive 1: the Drive 2 line next, then back to Drive 1 without a check.
    std::vector<int> rows;
    RunEntry(Typed("one") + Keys{Ext(ScanUp)} + Line("two") + Keys{Enter, Enter},
          [&](int) { rows.push_back(CursorPageRow()); });
    EXPECT_EQ(rows, (std::vector<int>{12, 12, 12, 12, 13, 13, 13, 13, 12, 13}));
    EXPECT_EQ(Path(1), "D:\\WORK\\ONE\\");
    EXPECT_EQ(Path(2), "D:\\WORK\\TWO\\");

    // Up on Drive 2: back to Drive 1 with the cursor after its text.
    runState.path1 = Text{};
    runState.path2 = Text{};
    int column = 0;
    RunEntry(Line("one") + Keys{Ext(ScanUp), Enter} + Line("two"), [&](int wait) {
        if (wait == 6) column = CursorPageColumn();
    });
    EXPECT_EQ(column, 25);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Path(2), "D:\\WORK\\TWO\\");
}

// A path from the command line is used as it is; only the other line is edited. After a
// failed check, or after "*CHG PATHS*", both are.
TEST_F(EnterPathsTest, LinesFromTheCommandLine) {
    runState.path1 = MakeText("D:\\WORK\\ONE\\");
    runState.pathGiven1 = true;
    int firstRow = 0;
    RunEntry(Line("two"), [&](int wait) {
        if (wait == 1) firstRow = CursorPageRow();
    });
    EXPECT_EQ(firstRow, 13);
    EXPECT_EQ(Path(2), "D:\\WORK\\TWO\\");

    runState.path1 = MakeText("D:\\NOPE\\");
    runState.path2 = MakeText("D:\\WORK\\TWO\\");
    runState.pathGiven1 = runState.pathGiven2 = true;
    RunEntry(Keys{Esc, {0x7F, 0x0E}} + Line("one") + Keys{Enter});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(runState.pathGiven1 || runState.pathGiven2);
    EXPECT_EQ(Path(1), "D:\\WORK\\ONE\\");

    runState.pathGiven1 = runState.pathGiven2 = true;
    runState.changingPaths = 1;
    RunEntry(Keys{Enter, {0x7F, 0x0E}} + Line("d:\\other"));
    EXPECT_EQ(Path(2), "D:\\OTHER\\");
}

// What an entry means: the same directory in the check, in the stored path and in the
// read, relative entries from the start directory.
TEST_F(EnterPathsTest, EntriesAndTheirStoredForm) {
    struct Case {
        std::string entry;
        std::string stored;
    };
    const Case cases[] = {
        {"d", "D:\\WORK\\"},  // a drive: its directory at start
        {"d:", "D:\\WORK\\"},
        {"\\", "D:\\"},  // the root of the start drive
        {"ab", "D:\\WORK\\AB\\"},  // two letters are a directory
        {"..\\other", "D:\\OTHER\\"},
        {".", "D:\\WORK\\"},
        {"d:one", "D:\\WORK\\ONE\\"},
        {"d:\\work\\.\\two\\..\\one\\", "D:\\WORK\\ONE\\"},
        {tree.HostPath("d/OTHER"), "D:\\OTHER\\"},  // a host path
        {"../OTHER", "D:\\OTHER\\"},                // a host path from the start directory
        {"../backup", "D:\\BACKUP\\"},  // typed before its "/", so in upper case: still found
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        runState.path1 = Text{};
        runState.path2 = MakeText("D:\\WORK\\TWO\\");
        RunEntry(Line(c.entry) + Keys{Enter});
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(Path(1), c.stored);
    }
}

// A line that cannot be used whole gets the box that names it and says why.
TEST_F(EnterPathsTest, AnUnusableLineIsNamedWithTheReason) {
    runState.path2 = MakeText("D:\\WORK\\TWO\\");
    RunEntry(Line(std::string(250, 'x')) + Keys{Enter, {'k', 0x25}, {0x7F, 0x0E}} + Line("one") +
          Keys{Enter});
    ASSERT_GE(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("XXX\xAF"), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find("Drive 1: its complete form is"), std::string::npos) << boxes[0];
    EXPECT_EQ(Path(1), "D:\\WORK\\ONE\\");
}

}  // namespace
