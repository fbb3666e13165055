// Finding screens by name and decoding records onto the page: the search over the real
// library and over made-up directories of 1 and 99 entries, the not-found message, the
// tokens of the cell stream, full screens and the mode-control value.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/console.h"
#include "host/headless.h"
#include "screen/screen_display.h"
#include "screens_support.h"
#include "support/headless_support.h"

namespace {

std::string PageSnapshot() { return std::string(reinterpret_cast<const char*>(Page), PageBytes); }

class ShowScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartHeadless();
        InitScreenDisplay();
        FillPageWithSentinel();
    }
};

// The page as the named entry's record draws it, found by reading the directory in order.
std::string DrawnByLinearLookup(const uint8_t* library, const char* key8) {
    FillPageWithSentinel();
    const int count = library[22] | library[23] << 8;
    for (int e = 0; e < count; ++e) {
        const uint8_t* entry = library + 46 + 15 * e;
        if (std::memcmp(entry, key8, 8) == 0) {
            const uint8_t* bcd = entry + 8;
            int offset = 0;
            for (int k = 0; k < 3; ++k) offset = offset * 100 + (bcd[k] >> 4) * 10 + (bcd[k] & 0x0F);
            DrawScreenRecord(library + offset);
        }
    }
    return PageSnapshot();
}

TEST_F(ShowScreenTest, FindsEveryScreenWhateverTheCaseSpacesOrExtraCharacters) {
    struct Case {
        const char* asCalled;
        const char* key;
    };
    const Case cases[] = {
        {"entrdriv", "ENTRDRIV"},     {"ErrorScr", "ERRORSCR"}, {"KELV-1", "KELV-1  "},  {"kelv-2  ", "KELV-2  "},
        {"KELVCOPY", "KELVCOPY"},     {"kelvhelp", "KELVHELP"}, {"NewDirec", "NEWDIREC"}, {"NOFILES ", "NOFILES "},
        {"showoff1", "SHOWOFF1"},     {"SHOWONE ", "SHOWONE "}, {"showtwo", "SHOWTWO "}, {"subdir1", "SUBDIR1 "},
        {"VIEWFILE.TXT", "VIEWFILE"},
    };
    for (const Case& c : cases) {
        const std::string expected = DrawnByLinearLookup(BuiltInLibrary, c.key);
        FillPageWithSentinel();
        ShowScreen(BuiltInLibrary, c.asCalled);
        EXPECT_TRUE(displayState.screenShown) << c.asCalled;
        EXPECT_TRUE(PageSnapshot() == expected) << c.asCalled << " did not draw " << c.key;
    }
    // The counted-string form takes the same path.
    FillPageWithSentinel();
    ShowScreen(BuiltInLibrary, MakeText("Subdir1 "));
    EXPECT_TRUE(displayState.screenShown);
    EXPECT_EQ(HeadlessText(1, 1, 4), Cp437("╔══╡"));
}

TEST_F(ShowScreenTest, UnknownNamesWriteTheMessageAndDrawNothing) {
    const char* const names[] = {"AAAA", "zzzz", "KELV-3", "SHOWONE-", "", "SHOWTWOX", "VIEWFILF"};
    for (const char* name : names) {
        FillPageWithSentinel();
        SetViewport(1, 1, 80, 25);
        CurrentAttribute = 0x1E;
        MoveCursor(5, 3);
        ShowScreen(BuiltInLibrary, name);
        EXPECT_FALSE(displayState.screenShown) << name;
        std::string key = name;
        for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        key = key.substr(0, 8);
        key.resize(8, ' ');
        const std::string message = "Screen: " + key + " not found in linked library!";
        EXPECT_EQ(HeadlessText(5, 3, static_cast<int>(message.size())), message);
        EXPECT_EQ(PageAttrs(5, 3, static_cast<int>(message.size())), std::string(message.size(), '\x1E'));
        EXPECT_EQ(CursorPageColumn(), 1);
        EXPECT_EQ(CursorPageRow(), 4);
        int changed = 0;
        for (int row = 1; row <= 25; ++row) {
            for (int column = 1; column <= 80; ++column) changed += IsSentinel(column, row) ? 0 : 1;
        }
        EXPECT_EQ(changed, static_cast<int>(message.size())) << name << ": only the message changes the page";
    }
}

// A library of 1x1 screens, entry k drawing character '!' + k at page cell k.
std::vector<uint8_t> SmallLibrary(const std::vector<std::string>& names) {
    std::vector<uint8_t> lib(46 + 1500, 0);
    lib[0] = 2;
    lib[1] = 'S';
    lib[2] = 'L';
    lib[3] = 2;
    lib[22] = static_cast<uint8_t>(names.size());
    lib[27] = 46;
    lib[28] = 0xDC;
    lib[29] = 0x05;
    for (std::size_t k = 0; k < names.size(); ++k) {
        std::string key = names[k];
        key.resize(8, ' ');
        uint8_t* entry = &lib[46 + 15 * k];
        std::memcpy(entry, key.data(), 8);
        const int offset = static_cast<int>(lib.size());
        entry[8] = static_cast<uint8_t>((offset / 100000 % 10) << 4 | offset / 10000 % 10);
        entry[9] = static_cast<uint8_t>((offset / 1000 % 10) << 4 | offset / 100 % 10);
        entry[10] = static_cast<uint8_t>((offset / 10 % 10) << 4 | offset % 10);
        entry[11] = 14;
        const auto row = static_cast<uint8_t>(1 + k / 80), column = static_cast<uint8_t>(1 + k % 80);
        const uint8_t record[14] = {'S', 3, row, column, row, column, 0, 0, 0x29, 0, 0, 0,
                                    static_cast<uint8_t>('!' + k), 0x1E};
        lib.insert(lib.end(), record, record + 14);
    }
    return lib;
}

void ExpectFoundAt(const std::vector<uint8_t>& lib, const std::string& name, int k) {
    FillPageWithSentinel();
    ShowScreen(lib.data(), name.c_str());
    EXPECT_TRUE(displayState.screenShown) << name;
    EXPECT_EQ(HeadlessChar(1 + k % 80, 1 + k / 80), '!' + k) << name;
}

void ExpectNotFound(const std::vector<uint8_t>& lib, const std::string& name) {
    FillPageWithSentinel();
    MoveCursor(1, 25);
    ShowScreen(lib.data(), name.c_str());
    EXPECT_FALSE(displayState.screenShown) << name;
}

TEST_F(ShowScreenTest, SearchesADirectoryOfOneEntry) {
    const auto lib = SmallLibrary({"ONLY"});
    ExpectFoundAt(lib, "only", 0);
    ExpectNotFound(lib, "A");
    ExpectNotFound(lib, "ONLY1");
    ExpectNotFound(lib, "Z");
}

TEST_F(ShowScreenTest, SearchesADirectoryOfNinetyNineEntries) {
    std::vector<std::string> names;
    for (int k = 0; k < 99; ++k) names.push_back("N" + std::to_string(10 + k));  // N10 .. N108
    std::sort(names.begin(), names.end());
    const auto lib = SmallLibrary(names);
    for (int k = 0; k < 99; ++k) ExpectFoundAt(lib, names[static_cast<std::size_t>(k)], k);
    ExpectNotFound(lib, "M");        // before all
    ExpectNotFound(lib, "N");        // a prefix of the first
    ExpectNotFound(lib, "N105A");    // between two entries
    ExpectNotFound(lib, "N99A");     // after all
    ExpectNotFound(lib, "\xFF");
}

// Tokens of one box row: a run of count 0, a literal block whose cells carry the token
// attributes, a run of a cell with attribute 00h; the next row starts with the next token.
TEST_F(ShowScreenTest, DecodesEveryKindOfToken) {
    const uint8_t record[] = {
        'S', 3, 5, 11, 6, 15, 0, 0, 0x29, 0, 0, 0,
        // row 5: run of 0 (nothing), literal block of 2, run of 3 cells with attribute 00h
        0, 0xFF, 'Z', 0x1E,  2, 0x00, 'A', 0x00, 'B', 0xFF,  3, 0xFF, 'C', 0x00,
        // row 6: two ordinary cells, an empty literal block, a run of 3 cells with attribute FFh
        'D', 0x1E, 'E', 0x70,  0, 0x00,  3, 0xFF, 'F', 0xFF,
    };
    DrawScreenRecord(record);
    EXPECT_EQ(HeadlessText(11, 5, 5), "ABCCC");
    EXPECT_EQ(PageAttrs(11, 5, 5), std::string("\x00\xFF\x00\x00\x00", 5));
    EXPECT_EQ(HeadlessText(11, 6, 5), "DEFFF");
    EXPECT_EQ(PageAttrs(11, 6, 5), std::string("\x1E\x70\xFF\xFF\xFF", 5));
    for (int row : {4, 5, 6, 7}) {
        EXPECT_TRUE(IsSentinel(10, row));
        EXPECT_TRUE(IsSentinel(16, row));
    }
    for (int column = 11; column <= 15; ++column) {
        EXPECT_TRUE(IsSentinel(column, 4));
        EXPECT_TRUE(IsSentinel(column, 7));
    }
}

TEST_F(ShowScreenTest, EachBoxRowStartsAtItsLeftColumnWithTheNextToken) {
    // A box three wide whose first row's run writes five cells: the run is written whole,
    // and the second row still starts at the box's left column with the next token.
    const uint8_t record[] = {'S', 3, 10, 20, 11, 22, 0, 0, 0x29, 0, 0, 0,
                              5, 0xFF, 'X', 0x1E,  'a', 0x1E, 'b', 0x1E, 'c', 0x1E};
    DrawScreenRecord(record);
    EXPECT_EQ(HeadlessText(20, 10, 5), "XXXXX");
    EXPECT_EQ(HeadlessText(20, 11, 3), "abc");
    EXPECT_TRUE(IsSentinel(23, 11));
}

std::vector<uint8_t> FullScreenRecord(int top, int left, uint8_t border, uint8_t modeControl) {
    // 80 x 24 cells as eight runs that cross rows: 7 of 255 cells and one of 135.
    std::vector<uint8_t> record = {'S', 3, static_cast<uint8_t>(top), static_cast<uint8_t>(left),
                                   static_cast<uint8_t>(top + 23), static_cast<uint8_t>(left + 79),
                                   border, 0, modeControl, 0, 0, 0};
    for (int k = 0; k < 8; ++k) {
        record.insert(record.end(), {static_cast<uint8_t>(k < 7 ? 255 : 135), 0xFF, static_cast<uint8_t>('a' + k), 0x1E});
    }
    return record;
}

TEST_F(ShowScreenTest, FullScreenFillsRowsTwoToTwentyFiveAndBlanksRowOne) {
    const auto record = FullScreenRecord(1, 1, 0, 0x29);  // where the header puts it does not matter
    DrawScreenRecord(record.data());
    for (int k = 0; k < 1920; ++k) {
        const int column = 1 + k % 80, row = 2 + k / 80;
        ASSERT_EQ(HeadlessChar(column, row), 'a' + k / 255) << column << "," << row;
        ASSERT_EQ(HeadlessAttr(column, row), 0x1E);
    }
    EXPECT_EQ(PageRowText(1), std::string(80, ' '));
    EXPECT_EQ(PageAttrs(1, 1, 80), std::string(80, '\x07'));
}

TEST_F(ShowScreenTest, RowOneTakesTheBorderColourWhenSnowIsChecked) {
    displayState.snowCheck = true;
    const auto record = FullScreenRecord(2, 1, 3, 0x29);
    DrawScreenRecord(record.data());
    EXPECT_EQ(PageAttrs(1, 1, 80), std::string(80, '\x30'));
    displayState.snowCheck = false;
}

TEST_F(ShowScreenTest, ModeControlValueGoesToTheAdapterAsIsOrAs29h) {
    struct Case {
        uint8_t header;
        uint8_t written;
    };
    for (const Case c : {Case{0x09, 0x09}, Case{0x29, 0x29}, Case{0x00, 0x29}, Case{0x2D, 0x29}, Case{0x08, 0x29}}) {
        BiosSetModeControl(0x55);
        const uint8_t record[] = {'S', 3, 1, 1, 1, 1, 0, 0, c.header, 0, 0, 0, 'x', 0x07};
        DrawScreenRecord(record);
        EXPECT_EQ(BiosModeControl(), c.written) << std::hex << int(c.header);
    }
}

}  // namespace
