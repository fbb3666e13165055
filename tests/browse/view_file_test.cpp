// The file viewer on real files of a temporary directory mapped as drive D.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "browse/view_file.h"
#include "host/dos.h"
#include "key_script.h"

namespace {

constexpr uint8_t TextAttribute = Pick(0x4F, 0x07);
constexpr uint8_t TitleAttribute = Pick(0x4E, 0x07);
constexpr uint8_t FrameAttribute = Pick(0x40, 0x07);
const std::string AnyKeyTag = "\xB5 Any Key \xC6";
const std::string PagePrompt = "\xB5 Q TO QUIT ... any other key for MORE \xC6";

std::string Line(int n) { return "line " + std::to_string(n); }
std::string Lines(int from, int to) {
    std::string text;
    for (int n = from; n <= to; ++n) text += Line(n) + "\r\n";
    return text;
}
// The 76 cells of a text row of the viewer (absolute row), with the text given padded.
std::string Row(const std::string& text) { return text + std::string(76 - text.size(), ' '); }

class ViewFileTest : public ::testing::Test {
protected:
    TempTree tree;

    void SetUp() override {
        std::string message;
        ASSERT_TRUE(DosInitWith(("D=" + tree.Root()).c_str(), tree.Root(), message)) << message;
        DosClearFailures();
        StartBrowseTest();
    }
    void TearDown() override { DosClearFailures(); }

    ScriptRun View(const std::string& contents, const std::vector<HeadlessKey>& script) {
        std::ofstream(tree.HostPath("F.TXT"), std::ios::binary) << contents;
        ScriptRun run = RunWithKeys([] { ViewFile(MakeText("D:\\F.TXT")); }, script);
        EXPECT_FALSE(run.outcome.outOfKeys);
        EXPECT_FALSE(run.outcome.ended);
        return run;
    }

    static void ExpectLeftWithTheWholeScreen() {
        MoveCursor(80, 25);
        EXPECT_EQ(CursorColumn(), 80);
        EXPECT_EQ(CursorRow(), 25);
    }
};

void ExpectAnyKeyTag(const PageCopy& page) {
    EXPECT_EQ(TextOf(page, 38, 25, 11), AnyKeyTag);
    EXPECT_EQ(AttrOf(page, 38, 25), Pick(0x40, 0x07));
    EXPECT_EQ(AttrOf(page, 40, 25), Pick(0xCE, 0x87));
}

}  // namespace

// 22 short lines fill a page; the 23rd waits behind the page-end prompt. A long line
// that would reach the bottom border waits for the next page too.
TEST_F(ViewFileTest, PagesHoldTwentyTwoLinesAndNeverWriteIntoTheBorder) {
    const std::string wide(240, 'w');
    struct Case {
        std::string contents;
        int firstPageLines;
        std::string firstOfSecondPage;  // the start of row 2 on the second page, if any
        int secondPageRows;
    };
    const std::vector<Case> cases = {
        {Lines(1, 22), 22, "", 0},
        {Lines(1, 23), 22, Line(23), 1},
        // Both would run from row 22 onto the border at row 25.
        {Lines(1, 20) + wide + "\r\n", 20, wide.substr(0, 76), 4},
        {Lines(1, 21) + std::string(30, '\t') + "x\r\n", 21, std::string(76, ' '), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstOfSecondPage.substr(0, 8));
        StartBrowseTest();
        ScriptRun run = View(c.contents, {keys::LetterX, keys::LetterX});
        const bool onePage = c.secondPageRows == 0;
        ASSERT_EQ(run.pages.size(), onePage ? 1u : 2u);
        const PageCopy& first = run.pages[0];
        for (int n = 1; n <= c.firstPageLines; ++n) {
            ASSERT_EQ(TextOf(first, 3, n + 1, 76), Row(Line(n))) << n;
            ASSERT_EQ(AttrOf(first, 3, n + 1), TextAttribute) << n;
        }
        for (int row = c.firstPageLines + 2; row <= 24; ++row) ASSERT_EQ(TextOf(first, 3, row, 76), Row("")) << row;
        EXPECT_EQ(TextOf(first, 2, 25, 22), "\xC8" + std::string(21, '\xCD'));  // the border stays
        EXPECT_EQ(TextOf(first, 64, 25, 16), std::string(15, '\xCD') + "\xBC");
        if (onePage) {
            ExpectAnyKeyTag(first);
            continue;
        }
        EXPECT_EQ(TextOf(first, 24, 25, 40), PagePrompt);
        EXPECT_EQ(AttrOf(first, 24, 25), FrameAttribute);
        EXPECT_EQ(AttrOf(first, 26, 25), TitleAttribute);
        EXPECT_EQ(AttrOf(first, 63, 25), FrameAttribute);
        const PageCopy& second = run.pages[1];
        EXPECT_EQ(TextOf(second, 3, 2, 76), Row(c.firstOfSecondPage));
        for (int row = 2 + c.secondPageRows; row <= 24; ++row) {
            ASSERT_EQ(TextOf(second, 3, row, 76), Row("")) << row;
            ASSERT_EQ(AttrOf(second, 3, row), FrameAttribute) << row;
        }
        EXPECT_EQ(TextOf(second, 24, 25, 14), std::string(14, '\xCD'));  // the prompt is gone
        EXPECT_EQ(TextOf(second, 49, 25, 15), std::string(15, '\xCD'));
        ExpectAnyKeyTag(second);
    }
    ExpectLeftWithTheWholeScreen();
}

// At a page end Q, q and PgDn (whose scan code is the code of Q) leave at once, without
// "Any Key"; any other key shows the next page.
TEST_F(ViewFileTest, QuitAtAPageEnd) {
    struct Case {
        HeadlessKey key;
        bool quits;
    };
    for (const Case& c : {Case{keys::UpperQ, true}, Case{keys::LowerQ, true}, Case{keys::PgDn, true},
                          Case{keys::LetterX, false}, Case{keys::Down, false}}) {
        SCOPED_TRACE(c.key.scan);
        StartBrowseTest();
        ScriptRun run = View(Lines(1, 30), {c.key, keys::LetterX});
        ASSERT_EQ(run.pages.size(), c.quits ? 1u : 2u);
        if (c.quits) {
            // Gone at once: the prompt has been taken off the border again, and no tag drawn.
            EXPECT_EQ(TextOf(CopyPage(), 24, 25, 40), std::string(40, '\xCD'));
        } else {
            EXPECT_EQ(TextOf(run.pages[1], 3, 9, 76), Row(Line(30)));
            ExpectAnyKeyTag(run.pages[1]);
        }
        ExpectLeftWithTheWholeScreen();
    }
}

TEST_F(ViewFileTest, AnEmptyFileShowsAnEmptyPage) {
    ScriptRun run = View("", {keys::LetterX});
    ASSERT_EQ(run.pages.size(), 1u);
    for (int row = 2; row <= 24; ++row) ASSERT_EQ(TextOf(run.pages[0], 3, row, 76), Row("")) << row;
    ExpectAnyKeyTag(run.pages[0]);
    EXPECT_EQ(TextOf(run.pages[0], 18, 1, 10), "D:\\F.TXT \xC6");
    EXPECT_EQ(AttrOf(run.pages[0], 18, 1), TitleAttribute);
    EXPECT_EQ(AttrOf(run.pages[0], 26, 1), FrameAttribute);
}

// Line ends CR LF, CR and LF; tabs to the next multiple of 8; a line cut at 255
// characters with the next line read normally; nothing after a Ctrl-Z.
TEST_F(ViewFileTest, LinesTabsLongLinesAndCtrlZ) {
    std::string longLine;
    for (int i = 0; i < 300; ++i) longLine += static_cast<char>('a' + i % 26);
    const std::string contents = "a\tb\tc\r\n" + longLine + "\n" + "after\r" + "\r\n" + "\tx\x1Ay\r\nhidden\r\n";
    ScriptRun run = View(contents, {keys::LetterX});
    ASSERT_EQ(run.pages.size(), 1u);
    const PageCopy& p = run.pages[0];
    EXPECT_EQ(TextOf(p, 3, 2, 76), Row("a       b       c"));
    for (int part = 0; part < 3; ++part) EXPECT_EQ(TextOf(p, 3, 3 + part, 76), longLine.substr(76 * part, 76));
    EXPECT_EQ(TextOf(p, 3, 6, 76), Row(longLine.substr(228, 27)));
    EXPECT_EQ(TextOf(p, 3, 7, 76), Row("after"));
    EXPECT_EQ(TextOf(p, 3, 8, 76), Row(""));
    EXPECT_EQ(TextOf(p, 3, 9, 76), Row("        x"));
    for (int row = 10; row <= 24; ++row) ASSERT_EQ(TextOf(p, 3, row, 76), Row("")) << row;
}

// Today's UTF-8 text and old code-page-437 text both read as text; control characters
// show as "?" and never act (no bell, no backspace).
TEST_F(ViewFileTest, UtfEightCodePageBytesAndControlCharacters) {
    struct Case {
        std::string bytes;
        std::string cells;
    };
    const std::vector<Case> cases = {
        // U+25CB's cell is 09h, and it is not a tab.
        {"caf\xC3\xA9 \xE2\x80\xA2 \xE2\x86\x92 \xE2\x97\x8B \xE2\x82\xAC \xF0\x9F\x98\x80.",
         "caf\x82 \x07 \x1A \x09 ? ?."},
        {"\x84\x94\x81 \xB0\xB1 \xE9t\xE9", "\x84\x94\x81 \xB0\xB1 \xE9t\xE9"},
        {"a\x01\x07\x08\x0B\x0C\x1B[31m\x7F" "b", "a??????[31m?b"},
    };
    std::string contents;
    for (const Case& c : cases) contents += c.bytes + "\r\n";
    ScriptRun run = View(contents, {keys::LetterX});
    ASSERT_EQ(run.pages.size(), 1u);
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(TextOf(run.pages[0], 3, 2 + static_cast<int>(i), 76), Row(cases[i].cells)) << i;
    }
    EXPECT_EQ(HeadlessBells(), 0);
}

TEST_F(ViewFileTest, AFileThatCannotBeOpenedIsSaidSo) {
    const std::string name = "D:\\" + std::string(70, 'N') + "\\MISSING.TXT";
    ScriptRun run = RunWithKeys([&] { ViewFile(MakeText(name.c_str())); }, {keys::LetterX});
    ASSERT_FALSE(run.outcome.outOfKeys);
    ASSERT_EQ(run.pages.size(), 1u);
    const PageCopy& p = run.pages[0];
    EXPECT_EQ(TextOf(p, 3, 2, 19), "UNABLE TO OPEN FILE");
    // The name is shown as the summary shows a path too long for its line: the drive,
    // the cut mark and the end, closed before the frame's corner.
    EXPECT_EQ(TextOf(p, 18, 1, 62), "D:\\\xAF" + name.substr(name.size() - 55) + " \xC6\xBB");
    ExpectLeftWithTheWholeScreen();
}

TEST_F(ViewFileTest, AReadFailureStopsTheProgram) {
    std::ofstream(tree.HostPath("F.TXT"), std::ios::binary) << Lines(1, 3);
    DosInjectFailure(SvcRead, DosReadFault);
    HeadlessOutcome outcome = HeadlessRun([] { ViewFile(MakeText("D:\\F.TXT")); });
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.exitCode, 100);
    EXPECT_EQ(outcome.message, "Runtime error 100 at ViewFile.");
}
