// The path line editor on the title screen: its keys, overtype and insert with their
// cursor shapes, sideways scrolling, host lines, the full line, and F1, F2, Esc.
#include "paths/enter_paths.h"
#include "paths_support.h"

namespace {

constexpr uint8_t LineAttr = Pick(0x7F, 0x07);

class EditorTest : public PathsTest {
protected:
    Text line{};
    bool goUp = false;
    HeadlessOutcome outcome{};

    void SetUp() override {
        tree.Directory("d/WORK/DATA");
        Start("D=@/d", "d");
        ShowScreen(BuiltInLibrary, "KELV-1");
    }
    void Edit(const std::string& start, const std::vector<HeadlessKey>& keys,
              const std::function<void(int)>& look = nullptr, int row = 12) {
        line = StringToText(start);
        goUp = false;
        outcome = RunWithKeys([&] { EditPathLine(line, goUp, row); }, keys, look);
    }
};

TEST_F(EditorTest, KeysOfTheEditor) {
    struct Case {
        const char* start;
        std::vector<HeadlessKey> keys;
        const char* line;
        int cursorColumn;  // before the last key, Enter
    };
    const Case cases[] = {
        // Typed in upper case; the blank and "{" are not taken on a DOS line.
        {"", Typed("c:\\w or{k"), "C:\\WORK", 29},
        {"A:\\", Typed("x"), "A:\\X", 26},
        {"AB", Keys{Ext(ScanHome)} + Keys{{0x08, 0x0E}} + Keys{Ext(ScanEnd), Ext(ScanDel)}, "AB", 24},
        {"ABC", {{0x7F, 0x0E}, Ext(ScanEnd), Ext(ScanRight)}, "", 22},
        {"ABC", Keys{Ext(ScanHome), Ext(ScanRight)} + Typed("x"), "AXC", 24},
        {"ABC", Keys{Ext(ScanIns), Ext(ScanHome), Ext(ScanRight)} + Typed("x"), "AXBC", 24},
        {"ABC", {Ext(ScanLeft), Ext(ScanLeft), {0x08, 0x0E}}, "BC", 22},
        {"ABC", {Ext(ScanLeft), Ext(ScanDel), Ext(ScanRight), Ext(ScanRight)}, "AB", 24},
        // A host line keeps its case and takes every printable character.
        {"/srv", Typed("/My Data{|}~"), "/srv/My Data{|}~", 38},
        {"", Typed("/a b"), "/a b", 26},
        // A character of a picked host name is one cell and one step, whatever its bytes.
        {"D:\\caf\xC3\xA9", Keys{Ext(ScanLeft), Ext(ScanLeft)} + Typed("x"), "D:\\caX\xC3\xA9", 28},
        {"D:\\caf\xC3\xA9", {{0x08, 0x0E}}, "D:\\caf", 28},
        {"D:\\caf\xC3\xA9", Keys{Ext(ScanLeft)} + Typed("E"), "D:\\cafE", 29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        int column = 0;
        Edit(c.start, c.keys + Keys{Enter},
             [&](int wait) { column = CursorPageColumn(); (void)wait; });
        EXPECT_EQ(TextToString(line), c.line);
        EXPECT_EQ(column, c.cursorColumn);
        EXPECT_FALSE(goUp);
        EXPECT_FALSE(outcome.ended);
    }
}

TEST_F(EditorTest, WhatThePageShows) {
    // Insert mode repaints the tail; Ctrl+Backspace blanks the field in its own attribute.
    Edit("ABC", Keys{Ext(ScanIns), Ext(ScanHome), Ext(ScanRight)} + Typed("x") + Keys{{0x7F, 0x0E}, Enter},
         [&](int wait) {
             if (wait == 5) {
                 EXPECT_EQ(At(22, 12, 5), "AXBC ");
                 EXPECT_EQ(HeadlessAttr(25, 12), LineAttr);
                 EXPECT_EQ(CursorPageColumn(), 24);
             } else if (wait == 6) {
                 EXPECT_EQ(At(22, 12, 48), std::string(48, ' '));
                 EXPECT_EQ(HeadlessAttr(22, 12), Pick(0x70, 0x00));
                 EXPECT_EQ(HeadlessAttr(69, 12), Pick(0x70, 0x00));
                 EXPECT_EQ(CursorPageColumn(), 22);
             }
         });
}

TEST_F(EditorTest, InsertShowsTheTallerCursorAndInsTwiceGoesBack) {
    const uint8_t start = runState.normalCursorStart, end = runState.normalCursorEnd;
    std::vector<std::pair<uint8_t, uint8_t>> shapes;
    Edit("AB", {Ext(ScanIns), Ext(ScanIns), Enter}, [&](int) {
        uint8_t s = 0, e = 0;
        BiosGetCursorShape(s, e);
        shapes.emplace_back(s, e);
    });
    EXPECT_EQ(shapes, (std::vector<std::pair<uint8_t, uint8_t>>{
                          {start, end}, {static_cast<uint8_t>(start - 4), end}, {start, end}}));
}

TEST_F(EditorTest, UpLeavesWithGoUpAndTheLineAsTyped) {
    Edit("D:", Typed("x") + Keys{Ext(ScanUp)});
    EXPECT_TRUE(goUp);
    EXPECT_EQ(TextToString(line), "D:X");
}

// A line longer than the field scrolls inside columns 22 to 69 so that the cursor shows;
// nothing is written beside the field or on the other line.
TEST_F(EditorTest, ALongLineScrollsInsideItsField) {
    std::string text = "C:";
    for (int k = 0; k < 12; ++k) text += "\\DIR" + std::to_string(k);  // 2 + 12 * 5 = 62
    const std::string row13 = PageRowText(13);
    const std::string right = At(70, 12, 11);
    Edit(text, {Ext(ScanHome), Ext(ScanEnd), Enter}, [&](int wait) {
        EXPECT_EQ(PageRowText(13), row13);
        EXPECT_EQ(At(70, 12, 11), right);
        if (wait == 1 || wait == 3) {  // at the end: the last 47 characters, the cursor after them
            EXPECT_EQ(At(22, 12, 47), text.substr(text.size() - 47));
            EXPECT_EQ(CursorPageColumn(), 69);
        } else {  // Home: the first 48
            EXPECT_EQ(At(22, 12, 48), text.substr(0, 48));
            EXPECT_EQ(CursorPageColumn(), 22);
        }
    });
    // Left as it stands when not edited: the summary's rule, its start kept.
    EXPECT_EQ(At(22, 12, 4), "C:\\\xAF");
}

TEST_F(EditorTest, AFullLineRefusesAnotherCharacterWithTheBell) {
    const std::string full(255, 'A');
    HeadlessClearLogs();
    Edit(full, Typed("b") + Keys{Ext(ScanIns), Ext(ScanHome)} + Typed("c") +
                   Keys{Ext(ScanIns)} + Typed("d") + Keys{Enter});
    EXPECT_EQ(TextToString(line), "D" + full.substr(1));  // overtype still replaces
    EXPECT_EQ(HeadlessBells(), 2);
}

TEST_F(EditorTest, HelpShowsUntilAKeyAndEditingGoesOn) {
    Edit("AB", Keys{Ext(ScanIns), Ext(ScanLeft), Ext(ScanF1), {'z', 0x2C}} + Typed("x") + Keys{Enter},
         [&](int wait) {
             if (wait == 4) {
                 EXPECT_EQ(At(31, 5, 15), "DIRECTORY ENTRY");
                 uint8_t s = 0, e = 0;
                 BiosGetCursorShape(s, e);
                 EXPECT_FALSE(s <= e && s < 20) << "the cursor is hidden under the help";
             } else if (wait == 5) {
                 EXPECT_EQ(At(13, 12, 8), "Drive 1-");
                 EXPECT_EQ(CursorPageColumn(), 23);
             }
         });
    EXPECT_EQ(TextToString(line), "AXB");  // still in insert mode
}

TEST_F(EditorTest, F2GivesThePickedPathOrAnEmptyLine) {
    Edit("OLD", Keys{Ext(ScanF2)} + Typed("d") + Keys{Enter, Ext(ScanDown), Ext(ScanDown), Enter});
    EXPECT_EQ(TextToString(line), "D:\\WORK\\DATA\\");
    EXPECT_FALSE(goUp);
    EXPECT_EQ(At(22, 12, 13), "D:\\WORK\\DATA\\");
    EXPECT_EQ(At(13, 12, 8), "Drive 1-");  // the title screen is back

    Edit("OLD", {Ext(ScanF2), Esc});
    EXPECT_EQ(TextToString(line), "");
    EXPECT_EQ(At(22, 12, 3), "   ");
}

TEST_F(EditorTest, EscEndsTheProgramWithTheFarewell) {
    ::testing::internal::CaptureStdout();
    Edit("AB", {Esc});
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(At(26, 13, 33), "Thank you for using --> KELVARIN!");
    EXPECT_EQ(HeadlessAttr(26, 13), Pick(0x0F, 0x07));
    EXPECT_EQ(CursorPageColumn(), 1);
    EXPECT_EQ(CursorPageRow(), 1);
    EXPECT_EQ(out, "Thank you for using --> KELVARIN!\n");
}

}  // namespace
