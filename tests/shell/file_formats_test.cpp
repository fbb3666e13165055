#include <gtest/gtest.h>

#include "browse/file_formats.h"
#include "support/temp_tree.h"

namespace {

TEST(FileFormatsTest, PadNumberPadsOnlyBelowTen) {
    EXPECT_EQ(TextToString(PadNumber(0, '0')), "00");
    EXPECT_EQ(TextToString(PadNumber(9, ' ')), " 9");
    EXPECT_EQ(TextToString(PadNumber(10, ' ')), "10");
    EXPECT_EQ(TextToString(PadNumber(65535, '0')), "65535");
}

TEST(FileFormatsTest, DatesAndTimesOfTheFileLists) {
    struct Case {
        uint32_t stamp;
        const char* date;
        const char* time;
    };
    const Case cases[] = {
        {DosStamp(1989, 2, 11, 13, 38, 0), " 2-11-89", " 1:38pm"},
        {DosStamp(1991, 12, 5, 0, 5, 58), "12-05-91", "12:05am"},
        {DosStamp(1991, 3, 5, 12, 0, 0), " 3-05-91", "12:00pm"},
        {DosStamp(2001, 10, 31, 11, 59, 0), "10-31-01", "11:59am"},
        {DosStamp(2107, 12, 31, 23, 59, 58), "12-31-07", "11:59pm"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextToString(FormatFileDate(c.stamp)), c.date);
        EXPECT_EQ(TextToString(FormatFileTime(c.stamp)), c.time);
    }
}

}  // namespace
