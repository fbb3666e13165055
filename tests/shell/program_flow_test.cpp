#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "browse/category_menu.h"
#include "host/console.h"
#include "host/dos.h"
#include "host/headless.h"
#include "screen/screen_display.h"
#include "shell/build.h"
#include "shell/program_flow.h"
#include "shell/run_state.h"
#include "support/headless_support.h"
#include "support/temp_tree.h"

namespace {

constexpr uint8_t ScanRight = 0x4D, ScanEnd = 0x4F;
const std::string Farewell = "Thank you for using --> KELVARIN!";

// The two directories of MakeCategoryDirectories under drive D:, which is the test's
// temporary tree and the current drive at start.
class ProgramFlow : public ::testing::Test {
protected:
    TempTree tree;

    void SetUp() override {
        MakeCategoryDirectories(tree);
        std::string message;
        ASSERT_TRUE(DosInitWith(("D=" + tree.Root()).c_str(), tree.Root(), message)) << message;
        DosSetVerify(0);
        StartHeadless();
    }

    // Runs the whole program with these paths; every key wait calls step with its number.
    HeadlessOutcome Run(std::vector<std::string> paths, std::function<void(int)> step) {
        arguments = std::move(paths);
        pointers.clear();
        for (std::string& a : arguments) pointers.push_back(a.data());
        int waits = 0;
        HeadlessOnKeyWait([&] { step(++waits); });
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        HeadlessOutcome outcome = HeadlessRun(
            [&] { RunFullScreen(static_cast<int>(pointers.size()), pointers.data()); });
        out = ::testing::internal::GetCapturedStdout();
        err = ::testing::internal::GetCapturedStderr();
        return outcome;
    }

    std::vector<std::string> arguments;
    std::vector<char*> pointers;
    std::string out, err;
};

std::string Field(int column, int row, int count) { return HeadlessText(column, row, count); }

}  // namespace

TEST_F(ProgramFlow, BannerSummaryMenuAndQuit) {
    uint8_t startShape = 0, startEnd = 0;
    BiosGetCursorShape(startShape, startEnd);
    bool sawSummary = false;
    HeadlessOutcome outcome = Run({"d:\\one", "d:\\two"}, [&](int wait) {
        if (wait == 1) {
            sawSummary = true;
            // The banner's 2000 ms are the only wait before the summary.
            EXPECT_EQ(HeadlessWaits(), std::vector<int>{2000});
            EXPECT_EQ(TextToString(runState.path1), "D:\\ONE\\");
            EXPECT_EQ(TextToString(runState.path2), "D:\\TWO\\");
            EXPECT_EQ(Field(4, 11, 7), "2 FILES");
            EXPECT_EQ(Field(4, 12, 9), "300 bytes");
            EXPECT_EQ(Field(21, 11, 7), "1 FILES");
            EXPECT_EQ(Field(21, 12, 9), "300 bytes");
            EXPECT_EQ(Field(37, 11, 7), "1 FILES");
            EXPECT_EQ(Field(37, 12, 8), "10 bytes");
            EXPECT_EQ(Field(52, 11, 7), "1 FILES");
            EXPECT_EQ(Field(52, 12, 8), "22 bytes");
            EXPECT_EQ(Field(67, 11, 7), "1 FILES");
            EXPECT_EQ(Field(67, 12, 8), "50 bytes");
            EXPECT_EQ(Field(12, 20, 9), "D:\\ONE\\  ");
            EXPECT_EQ(Field(21, 20, 1), "(");
            EXPECT_EQ(Field(12, 21, 7), "D:\\TWO\\");
            // The menu: first cell highlighted, its prompt on row 24.
            EXPECT_EQ(Field(3, 14, 11), "SHOW  FILES");
            EXPECT_EQ(HeadlessAttr(3, 14), CellHighlightAttribute);
            EXPECT_NE(Field(2, 24, 78).find(" to SHOW Files in this Category"), std::string::npos);
            // What a file operation would change, for the end to put back.
            DosSetVerify(1);
            EXPECT_EQ(DosChangeDirectory(MakeText("D:\\ONE")), 0);
            HeadlessPushText("q");
        }
    });
    EXPECT_TRUE(sawSummary);
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.message, "");
    // The closing effect, then the farewell alone on a cleared page.
    const std::vector<int>& waits = HeadlessWaits();
    ASSERT_GE(waits.size(), 13u);
    EXPECT_EQ(std::vector<int>(waits.end() - 12, waits.end()), std::vector<int>(12, 40));
    EXPECT_EQ(Field(26, 13, 33), Farewell);
    EXPECT_EQ(HeadlessAttr(26, 13), Pick(0x0F, 0x07));
    EXPECT_EQ(PageRowText(12), std::string(80, ' '));
    EXPECT_EQ(HeadlessAttr(1, 1), Pick(0x0F, 0x07));
    EXPECT_EQ(CursorPageColumn(), 1);
    EXPECT_EQ(CursorPageRow(), 1);
    EXPECT_EQ(out, Farewell + "\n");
    // The machine state as it was at start.
    uint8_t shape = 0, end = 0;
    BiosGetCursorShape(shape, end);
    EXPECT_EQ(shape, startShape);
    EXPECT_EQ(end, startEnd);
    EXPECT_EQ(DosGetVerify(), 0);
    Text directory{};
    DosGetCurrentDirectory(0, directory);
    EXPECT_EQ(DosCurrentDrive(), 4);
    EXPECT_EQ(TextToString(directory), "");
}

TEST_F(ProgramFlow, ListsFromTheMenuAndChangePathsReadsAgain) {
    HeadlessOutcome outcome = Run({"D:\\ONE", "D:\\TWO"}, [&](int wait) {
        switch (wait) {
            case 1:  // the menu: Right to category 2, then show its files
                HeadlessPushExtended(ScanRight);
                HeadlessPushText("\r");
                break;
            case 2:  // the list of Drive 2's own file
                EXPECT_EQ(Field(20, 4, 5), "c.txt");
                EXPECT_EQ(Field(35, 4, 6), "   300");
                EXPECT_EQ(Field(44, 4, 8), " 1-03-20");
                EXPECT_EQ(Field(54, 4, 7), "10:00am");
                HeadlessPushText(" ");
                break;
            case 3:  // back on the summary with the same cell, then *CHG PATHS*
                EXPECT_EQ(Field(20, 14, 11), "SHOW  FILES");
                EXPECT_EQ(HeadlessAttr(20, 14), CellHighlightAttribute);
                EXPECT_EQ(Field(1, 1, 1), "\xDA");
                tree.File("two/d.txt", 5, "2020-01-04 10:00:00");
                HeadlessPushExtended(ScanEnd);
                HeadlessPushText("\r");
                break;
            case 4:  // the title screen with both paths, the Drive 1 line edited first
                EXPECT_EQ(Field(22, 12, 7), "D:\\ONE\\");
                EXPECT_EQ(Field(22, 13, 7), "D:\\TWO\\");
                EXPECT_EQ(CursorPageRow(), 12);
                EXPECT_EQ(CursorPageColumn(), 29);
                HeadlessPushText("\r");
                break;
            case 5:
                EXPECT_EQ(CursorPageRow(), 13);
                HeadlessPushText("\r");
                break;
            case 6:  // compared again: the new file counts, the highlight is back home
                EXPECT_EQ(Field(21, 11, 7), "2 FILES");
                EXPECT_EQ(Field(21, 12, 9), "305 bytes");
                EXPECT_EQ(runState.menuColumn, 3);
                EXPECT_EQ(runState.menuRow, 14);
                EXPECT_EQ(HeadlessAttr(3, 14), CellHighlightAttribute);
                EXPECT_EQ(HeadlessAttr(67, 17), CellRestAttribute);
                HeadlessPushText("Q");
                break;
            default:
                break;
        }
    });
    EXPECT_TRUE(outcome.ended);
    EXPECT_FALSE(outcome.outOfKeys);
    EXPECT_EQ(outcome.exitCode, 0);
}

// `kelvarin one two` from the folder holding both: each relative path is taken from the
// start directory and stored complete.
TEST_F(ProgramFlow, RelativePathsAreTakenFromTheStartDirectory) {
    HeadlessOutcome outcome = Run({"one", "two"}, [&](int wait) {
        if (wait == 1) {
            EXPECT_EQ(TextToString(runState.path1), "D:\\ONE\\");
            EXPECT_EQ(TextToString(runState.path2), "D:\\TWO\\");
            EXPECT_EQ(Field(4, 11, 7), "2 FILES");
            EXPECT_EQ(Field(21, 11, 7), "1 FILES");
            HeadlessPushText("q");
        }
    });
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.exitCode, 0) << err;
}

// No path on the command line: both typed on the title screen. The title screen with its
// note is presented before the directories are read; Esc on a path line ends the program.
TEST_F(ProgramFlow, NoArgumentsBothPathsTyped) {
    bool presentedReading = false;
    HeadlessOnPresent([&] {
        if (Field(45, 14, 21) == "Reading and Comparing" && Field(22, 13, 4) == "TWO ") presentedReading = true;
    });
    HeadlessOutcome outcome = Run({}, [&](int wait) {
        switch (wait) {
            case 1:  // the Drive 1 line, empty, with the cursor at its start
                EXPECT_EQ(Field(13, 12, 8), "Drive 1-");
                EXPECT_EQ(Field(22, 12, 10), std::string(10, ' '));
                EXPECT_EQ(CursorPageRow(), 12);
                EXPECT_EQ(CursorPageColumn(), 22);
                HeadlessPushText("one\r");
                break;
            case 2:
                EXPECT_EQ(CursorPageRow(), 13);
                HeadlessPushText("two\r");
                break;
            case 3:
                EXPECT_EQ(Field(4, 11, 7), "2 FILES");
                EXPECT_EQ(Field(12, 20, 7), "D:\\ONE\\");
                HeadlessPushKey(0x0D, 0x1C);  // *CHG PATHS* is not where the highlight is:
                break;                       // Enter shows the files of category 1
            case 4:
                HeadlessPushKey(0x1B, 0x01);  // Esc leaves the list
                break;
            case 5:
                HeadlessPushText("q");
                break;
            default:
                break;
        }
    });
    EXPECT_TRUE(presentedReading);
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.exitCode, 0);
}

// A key ends the banner early, and is used for nothing else.
TEST_F(ProgramFlow, AKeyEndsTheBanner) {
    HeadlessPushText("x");
    HeadlessOutcome outcome = Run({"d:\\one", "d:\\two"}, [&](int wait) {
        if (wait == 1) {
            EXPECT_TRUE(HeadlessWaits().empty());
            EXPECT_EQ(Field(4, 11, 7), "2 FILES");
            HeadlessPushText("q");
        }
    });
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.exitCode, 0);
}

// A drive that is not ready when the paths are checked: the error box offers a retry, the
// user makes it ready and presses a key, and the check passes on the second try.
TEST_F(ProgramFlow, ARetriedCheckGoesOnOnceTheDriveIsReady) {
    std::string message;
    ASSERT_TRUE(DosInitWith(("D=" + tree.Root() + ";E=" + tree.HostPath("late")).c_str(), tree.Root(), message))
        << message;
    int boxes = 0;
    bool sawSummary = false;
    HeadlessOutcome outcome = Run({"d:\\one", "e:\\"}, [&](int) {
        if (Field(26, 18, 28) == "Drive Not Ready...Door Open?") {
            ++boxes;
            tree.Directory("late");
            tree.File("late/c.txt", 300, "2020-01-03 10:00:00");
            HeadlessPushText("r");
        } else if (Field(21, 11, 7) == "1 FILES") {
            sawSummary = true;
            EXPECT_EQ(TextToString(runState.path2), "E:\\");
            HeadlessPushText("q");
        }
    });
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(sawSummary) << err;
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.exitCode, 0);
}

// A missing directory shows the error box; then both lines are offered again, also
// those of the command line.
TEST_F(ProgramFlow, MissingDirectoryShowsInvalidPathThenTheLinesAgain) {
    HeadlessOutcome outcome = Run({"d:\\one", "d:\\nope"}, [&](int wait) {
        switch (wait) {
            case 1:  // the error box over the title screen, which shows both paths
                EXPECT_EQ(Field(33, 19, 13), "Invalid  Path");
                EXPECT_EQ(Field(32, 4, 4), ProgramVersion);
                EXPECT_EQ(HeadlessAttr(32, 4), Pick(0x4C, 0x0F));
                EXPECT_EQ(Field(48, 4, 8), BuildDate);
                EXPECT_EQ(Field(13, 12, 8), "Drive 1-");
                EXPECT_EQ(Field(22, 12, 7), "D:\\ONE\\");
                EXPECT_EQ(Field(13, 13, 9), "Drive 2- ");
                EXPECT_EQ(Field(22, 13, 8), "D:\\NOPE\\");
                HeadlessPushText("x");
                break;
            case 2:
                EXPECT_FALSE(runState.pathGiven1);
                EXPECT_EQ(CursorPageRow(), 12);
                HeadlessPushText("\r");
                break;
            case 3:
                EXPECT_EQ(CursorPageRow(), 13);
                HeadlessPushKey(0x7F, 0x0E);
                HeadlessPushText("two\r");
                break;
            case 4:
                EXPECT_EQ(Field(21, 11, 7), "1 FILES");
                HeadlessPushText("q");
                break;
            default:
                break;
        }
    });
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(TextToString(runState.path2), "D:\\TWO\\");
}

// A directory that cannot be read shows the box naming it and the reason, then the path
// lines again; nothing of it is compared.
TEST_F(ProgramFlow, UnreadableDirectoryShowsTheBoxAndTheLinesAgain) {
    DosInjectFailure(SvcFindFirst, 5);
    HeadlessOutcome outcome = Run({"d:\\one", "d:\\two"}, [&](int wait) {
        switch (wait) {
            case 1:
                EXPECT_EQ(Field(21, 17, 1), "\xCD");
                EXPECT_NE(Field(21, 18, 37).find("D:\\ONE\\"), std::string::npos) << Field(21, 18, 37);
                EXPECT_NE(Field(21, 19, 37).find("Drive 1: access denied (DOS error 5)"), std::string::npos)
                    << Field(21, 19, 37);
                EXPECT_EQ(Field(45, 14, 21), "Reading and Comparing");
                HeadlessPushText("x");
                break;
            case 2: {  // back on the Drive 1 line, with the cursor showing
                EXPECT_EQ(CursorPageRow(), 12);
                uint8_t start = 0, end = 0;
                BiosGetCursorShape(start, end);
                EXPECT_EQ(start, runState.normalCursorStart);
                EXPECT_EQ(end, runState.normalCursorEnd);
                HeadlessPushText("\r\r");
                break;
            }
            case 3:
                EXPECT_EQ(Field(4, 11, 7), "2 FILES");
                HeadlessPushText("q");
                break;
            default:
                break;
        }
    });
    DosClearFailures();
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(err, "");
}

// An argument that cannot be used whole ends the program before the title screen, saying
// why in full, however long the argument.
TEST_F(ProgramFlow, AnArgumentTooLongIsToldInFull) {
    const std::string relative(253, 'r');  // "D:\" in front and "\" behind make 257
    HeadlessOutcome outcome = Run({relative}, [](int) {});
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_NE(err.find("Drive 1: " + relative + ": its complete form is longer than 255 characters"),
              std::string::npos)
        << err;
}

TEST_F(ProgramFlow, TitleScreenAndProgressNote) {
    InitScreenDisplay();
    ShowTitleScreen();
    EXPECT_EQ(Field(32, 4, 4), "3.11");
    EXPECT_EQ(Field(48, 4, 8), "02/11/89");
    EXPECT_EQ(HeadlessAttr(48, 4), Pick(0x4C, 0x0F));
    ShowReadingAndComparing();
    EXPECT_EQ(Field(43, 14, 25), "\xB4 Reading and Comparing \xC3");
    EXPECT_EQ(PageAttrs(43, 14, 3), std::string({char(Pick(0x74, 0x07)), char(Pick(0x74, 0x07)),
                                                  char(Pick(0x7F, 0x07))}));
    EXPECT_EQ(HeadlessAttr(67, 14), Pick(0x74, 0x07));
}
