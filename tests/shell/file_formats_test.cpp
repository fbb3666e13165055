#include <gtest/gtest.h>

#include "browse/file_formats.h"

namespace {

TEST(FileFormatsTest, PadNumberPadsOnlyBelowTen) {
    EXPECT_EQ(TextToString(PadNumber(0, '0')), "00");
    EXPECT_EQ(TextToString(PadNumber(9, ' ')), " 9");
    EXPECT_EQ(TextToString(PadNumber(10, ' ')), "10");
    EXPECT_EQ(TextToString(PadNumber(65535, '0')), "65535");
}

// The stamps are packed by hand (date word (year - 1980) << 9 | month << 5 | day, time
// word hours << 11 | minutes << 5 | seconds / 2), so the lists' stamps made with
// DosStamp are checked against these too.
TEST(FileFormatsTest, DatesAndTimesOfTheFileLists) {
    struct Case {
        uint32_t stamp;
        const char* date;
        const char* time;
    };
    const Case cases[] = {
        {0x124B6CC0, " 2-11-89", " 1:38pm"},
        {0x178500BD, "12-05-91", "12:05am"},
        {0x16656000, " 3-05-91", "12:00pm"},
        {0x2B5F5F60, "10-31-01", "11:59am"},
        {0xFF9FBF7D, "12-31-07", "11:59pm"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextToString(FormatFileDate(c.stamp)), c.date) << std::hex << c.stamp;
        EXPECT_EQ(TextToString(FormatFileTime(c.stamp)), c.time) << std::hex << c.stamp;
    }
}

}  // namespace
