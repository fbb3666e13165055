// The summary screen on the headless console, for the build under test.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "compare/read_and_compare.h"
#include "compare/show_summary.h"
#include "host/console.h"
#include "host/dos.h"
#include "host/headless.h"
#include "shell/build.h"
#include "shell/run_state.h"
#include "shell/start_directory.h"
#include "support/temp_tree.h"

namespace {

constexpr int FieldColumn[6] = {0, 4, 21, 37, 52, 67};

class ShowSummaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessStart(MonoBuild);
        for (int c = 1; c <= 5; ++c) {
            runState.categoryCount[c] = 0;
            runState.categoryBytes[c] = 0;
        }
        for (int64_t& free : runState.freeBytes) free = -1;
        runState.startDirectory = MakeText("C:\\");
        runState.path1 = MakeText("C:\\WORK\\");
        runState.path2 = MakeText("D:\\");
    }

    static void ExpectText(int column, int row, const std::string& text, uint8_t attribute) {
        EXPECT_EQ(HeadlessText(column, row, static_cast<int>(text.size())), text)
            << "at " << column << "," << row;
        for (int k = 0; k < static_cast<int>(text.size()); ++k) {
            EXPECT_EQ(HeadlessAttr(column + k, row), attribute) << "at " << column + k << "," << row;
        }
    }
};

TEST_F(ShowSummaryTest, FiguresVersionAndPathsAtTheirPlaces) {
    const int32_t counts[6] = {0, 3, 0, 12, 7, 32767};
    const int64_t bytes[6] = {0, 1234, 0, 999999, 42, 9999999};
    for (int c = 1; c <= 5; ++c) {
        runState.categoryCount[c] = counts[c];
        runState.categoryBytes[c] = bytes[c];
    }
    runState.freeBytes[3] = 2500000;
    runState.freeBytes[4] = 1999;
    CurrentAttribute = 0x42;
    ShowSummary();

    const uint8_t heading = Pick(0x4F, 0x0F);
    const uint8_t figure = Pick(0x7F, 0x0F);
    ExpectText(53, 3, "3.11", heading);
    ExpectText(69, 3, "02/11/89", heading);
    for (int c = 1; c <= 5; ++c) {
        ExpectText(FieldColumn[c], 11, std::to_string(counts[c]) + " FILES", figure);
        ExpectText(FieldColumn[c], 12, std::to_string(bytes[c]) + " bytes", figure);
    }
    ExpectText(12, 20, "C:\\WORK\\", Pick(0x1E, 0x07));
    ExpectText(22, 20, "(2500k Free)", Pick(0x1F, 0x07));
    ExpectText(12, 21, "D:\\", Pick(0x1E, 0x07));
    ExpectText(17, 21, "(1k Free)", Pick(0x1F, 0x07));
    // The labels of the screen itself are left standing around the figures.
    EXPECT_EQ(HeadlessText(2, 20, 9), " Drive 1-");
    EXPECT_EQ(HeadlessText(3, 14, 11), "SHOW  FILES");
    EXPECT_EQ(CurrentAttribute, Pick(0x0F, 0x07));
}

TEST_F(ShowSummaryTest, FreeSpaceIsInWholeThousandsOfBytes) {
    struct Case {
        int64_t freeBytes;
        const char* text;
    };
    const Case cases[] = {
        {999, "(0k Free)"},
        {1000, "(1k Free)"},
        {-1, "(0k Free)"},  // an invalid drive
        {5000000000000LL, "(5000000000k Free)"},
    };
    for (const Case& c : cases) {
        HeadlessStart(MonoBuild);
        runState.path1 = MakeText("C:\\");
        runState.path2 = MakeText("C:\\");
        runState.freeBytes[3] = c.freeBytes;
        ShowSummary();
        // A three-character path puts its "(" at column 17; both lines show the same drive.
        ExpectText(17, 20, c.text, Pick(0x1F, 0x07));
        ExpectText(17, 21, c.text, Pick(0x1F, 0x07));
    }
}

TEST_F(ShowSummaryTest, FiguresTooWideForTheirFieldTakeAUnit) {
    runState.categoryBytes[1] = 10000000;               // 8 digits in a 13-wide field
    runState.categoryBytes[3] = 5LL * 1024 * 1024 * 1024;  // 10 digits in a 12-wide field
    ShowSummary();
    ExpectText(4, 12, "10000k bytes", Pick(0x7F, 0x0F));
    ExpectText(37, 12, "5368M bytes", Pick(0x7F, 0x0F));
    // The next box's frame line is untouched.
    EXPECT_EQ(HeadlessChar(49, 12), 0xB3);
}

// Each box's two fields up to and including the frame line after them: the widest figure
// written in full fills the field exactly, one digit more takes a unit, and neither
// touches the frame (13, 13, 12, 12 and 13 columns from 4, 21, 37, 52 and 67).
TEST_F(ShowSummaryTest, EachFieldHoldsItsWidestFigureAndStopsBeforeTheFrame) {
    struct Box {
        int category;
        int column;
        int64_t widest, oneDigitMore;
        const char* widestCount;  // the text on row 11; row 12 has " bytes" for " FILES"
        const char* unitCount;
    };
    const Box boxes[] = {
        {1, 4, 1234567, 12345678, "1234567 FILES\xB3", "12345k FILES \xB3"},
        {2, 21, 1234567, 12345678, "1234567 FILES\xBA", "12345k FILES \xBA"},
        {3, 37, 123456, 1234567, "123456 FILES\xB3", "1234k FILES \xB3"},
        {4, 52, 123456, 1234567, "123456 FILES\xB3", "1234k FILES \xB3"},
        {5, 67, 1234567, 12345678, "1234567 FILES\xBA", "12345k FILES \xBA"},
    };
    for (bool wider : {false, true}) {
        SetUp();
        for (const Box& box : boxes) {
            const int64_t value = wider ? box.oneDigitMore : box.widest;
            runState.categoryCount[box.category] = static_cast<int32_t>(value);
            runState.categoryBytes[box.category] = value;
        }
        ShowSummary();
        for (const Box& box : boxes) {
            SCOPED_TRACE("category " + std::to_string(box.category) + (wider ? ", one digit more" : ""));
            std::string count = wider ? box.unitCount : box.widestCount;
            std::string bytes = count;
            bytes.replace(bytes.find(" FILES"), 6, " bytes");
            const int cells = static_cast<int>(count.size());
            EXPECT_EQ(HeadlessText(box.column, 11, cells), count);
            EXPECT_EQ(HeadlessText(box.column, 12, cells), bytes);
        }
    }
}

TEST(FigureTextTest, PlainWhenItFitsOtherwiseTheSmallestUnitThatDoes) {
    struct Case {
        int64_t value;
        int width;
        const char* text;
    };
    const Case cases[] = {
        {0, 13, "0 bytes"},
        {9999999, 13, "9999999 bytes"},
        {10000000, 13, "10000k bytes"},
        {999999, 12, "999999 bytes"},
        {1000000, 12, "1000k bytes"},
        {1999999999, 12, "1999M bytes"},
        {5LL * 1024 * 1024 * 1024, 13, "5368M bytes"},
        {INT64_MAX, 12, "9223P bytes"},
        {INT64_MAX, 8, "9E bytes"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextToString(FigureText(c.value, " bytes", c.width)), c.text) << c.value;
    }
}

TEST_F(ShowSummaryTest, ALongPathIsCutInTheMiddleSoTheFreeSpaceFitsTheLine) {
    std::string longPath = "C:\\";
    for (int k = 0; k < 20; ++k) longPath += "DIR" + std::to_string(k) + "\\";
    runState.path1 = MakeText(longPath.c_str());
    runState.freeBytes[3] = 123456000;
    ShowSummary();
    const std::string free = "(123456k Free)";
    const int freeColumn = 80 - static_cast<int>(free.size());  // ends at column 79
    ExpectText(freeColumn, 20, free, Pick(0x1F, 0x07));
    int shownLength = freeColumn - 2 - 12;
    std::string shown = HeadlessText(12, 20, shownLength);
    EXPECT_EQ(shown.substr(0, 4), "C:\\\xAF");
    EXPECT_EQ(shown.substr(4), longPath.substr(longPath.size() - (shownLength - 4)));
    EXPECT_EQ(HeadlessText(80, 20, 1), "\xB3");
}

TEST_F(ShowSummaryTest, ControlCharactersOfAPathShowAsQuestionMarks) {
    runState.path1 = MakeText("C:\\A\nB\\");
    ShowSummary();
    EXPECT_EQ(HeadlessText(12, 20, 7), "C:\\A?B\\");
}

TEST(ReadAndCompareTest, AFailedReadDrawsNothingAndNamesTheSide) {
    TempTree tree;
    tree.Directory("ONE");
    std::string message;
    ASSERT_TRUE(DosInitWith(("D=" + tree.Root()).c_str(), tree.Root(), message)) << message;
    ASSERT_TRUE(ReadStartDirectory());
    HeadlessStart(MonoBuild);
    runState.path1 = MakeText("D:\\ONE\\");
    runState.path2 = MakeText("D:\\MISSING\\");
    ReadAndCompare();
    EXPECT_EQ(runState.scanFailed, 1);
    EXPECT_EQ(TextToString(runState.scanFailure).rfind("Drive 2: ", 0), 0u)
        << TextToString(runState.scanFailure);
    EXPECT_EQ(HeadlessText(1, 1, 80), std::string(80, ' '));

    runState.path2 = runState.path1;
    ReadAndCompare();
    EXPECT_EQ(runState.scanFailed, 0);
    EXPECT_EQ(HeadlessText(4, 11, 7), "0 FILES");
}

}  // namespace
