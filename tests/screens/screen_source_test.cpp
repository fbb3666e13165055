// The screen sources' reader: a small valid source in both builds, and the faults that must
// stop the builder with the file and line named.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "screens_support.h"

namespace {

namespace fs = std::filesystem;
using screensource::Build;

// The box (10,5)-(13,6) is four columns by two rows, so every chars and attrs row holds four cells
// between its bars. Each legend letter gives a colour byte and a mono byte: row 6's "ttzt" puts
// 4Bh (mono 0Fh) at column 13 and 00h at column 12. The mono-only patch replaces the 'b' at (11,6)
// with 'B'.
const std::string ValidSource =
    "# a test screen\n"
    "screen TEST\n"
    "box (10,5)-(13,6)\n"
    "mode colour 29\n"
    "mode mono 09\n"
    "border 0\n"
    "chars\n"
    " 5 |╔═¤╗|\n"
    " 6 |Ab c|\n"
    "attrs\n"
    " 5 |ffff|\n"
    " 6 |ttzt|\n"
    "legend colour mono\n"
    "f 40 07 frame\n"
    "t 4B 0F text\n"
    "z 00 00 blank\n"
    "patch mono (11,6) \"B\"\n";

class ScreenSourceTest : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        // The process id keeps concurrent runs of the test binary out of each other's directories,
        // and the removal clears anything an earlier run left behind.
        dir = fs::temp_directory_path() / ("screen_source_test_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Binary mode writes the '\n' endings and UTF-8 bytes exactly as given, so the line numbers
    // the reader reports count the same lines as the test strings.
    void Write(const std::string& text) { std::ofstream(dir / "test.scr", std::ios::binary) << text; }
};

TEST_F(ScreenSourceTest, ReadsBothBuildsOfAValidSource) {
    Write(ValidSource);
    const auto colour = screensource::LoadScreens(dir.string(), Build::Colour);
    ASSERT_EQ(colour.size(), 1u);
    const auto& c = colour[0];
    EXPECT_EQ(c.name, "TEST");
    EXPECT_EQ(c.left, 10);
    EXPECT_EQ(c.bottom, 6);
    EXPECT_EQ(c.modeControl, 0x29);
    EXPECT_EQ(c.At(10, 5).character, 0xC9);
    EXPECT_EQ(c.At(12, 5).character, 0x00);  // ¤
    EXPECT_EQ(c.At(12, 5).attribute, 0x40);
    EXPECT_EQ(c.At(11, 6).character, 'b');
    EXPECT_EQ(c.At(12, 6).attribute, 0x00);
    EXPECT_EQ(c.At(13, 6).attribute, 0x4B);

    // The same file read for the other build picks the mode mono value, the legend's second column
    // and the mono patch.
    const auto mono = screensource::LoadScreens(dir.string(), Build::Mono);
    EXPECT_EQ(mono[0].modeControl, 0x09);
    EXPECT_EQ(mono[0].At(11, 6).character, 'B');  // the patch
    EXPECT_EQ(mono[0].At(13, 6).attribute, 0x0F);
}

TEST_F(ScreenSourceTest, FaultsNameTheFileAndLine) {
    struct Case {
        const char* what;
        std::string from, to;
        int line;
    };
    const Case cases[] = {
        {"row too wide", " 6 |Ab c|", " 6 |Ab cd|", 9},
        {"row too narrow", " 5 |ffff|", " 5 |fff|", 11},
        {"wrong row number", " 6 |ttzt|", " 7 |ttzt|", 12},
        {"letter without a value", " 6 |ttzt|", " 6 |ttqt|", 12},
        {"glyph outside code page 437", " 6 |Ab c|", " 6 |A€ c|", 9},
        {"row missing", " 6 |Ab c|\n", "", 7},
        {"bad hex value", "t 4B 0F text", "t 4G 0F text", 15},
        {"patch outside the box", "patch mono (11,6) \"B\"", "patch mono (13,6) \"BB\"", 17},
        {"unknown line", "border 0", "bordr 0", 6},
        {"invalid UTF-8", " 6 |Ab c|", " 6 |A\xC3 c|", 9},
    };
    for (const Case& c : cases) {
        std::string text = ValidSource;
        const std::size_t at = text.find(c.from);
        // Stops the test if ValidSource no longer contains the fragment, rather than testing an
        // unchanged source.
        ASSERT_NE(at, std::string::npos) << c.what;
        text.replace(at, c.from.size(), c.to);
        Write(text);
        // Both builds are read, so a fault that only one build rejects still throws; ADD_FAILURE
        // is reached only if neither does.
        try {
            screensource::LoadScreens(dir.string(), Build::Colour);
            screensource::LoadScreens(dir.string(), Build::Mono);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const screensource::SourceError& error) {
            const std::string expected = (dir / "test.scr").string() + ":" + std::to_string(c.line) + ":";
            // rfind at position 0 is a prefix test: the message must start with "path:line:".
            EXPECT_EQ(std::string(error.what()).rfind(expected, 0), 0u) << c.what << ": " << error.what();
        }
    }
}

TEST_F(ScreenSourceTest, EachBuildNeedsItsBoxModeAndLayers) {
    std::string text = ValidSource;
    // 13 is the length of "mode mono 09\n", so the whole line goes and later lines move up by one.
    text.replace(text.find("mode mono 09\n"), 13, "");
    Write(text);
    EXPECT_NO_THROW(screensource::LoadScreens(dir.string(), Build::Colour));
    // Without its mode line the mono build is refused, while the colour build above still loads.
    EXPECT_THROW(screensource::LoadScreens(dir.string(), Build::Mono), screensource::SourceError);
}

}  // namespace
