// The tree picker on the headless console: the drive prompt, the rows and their
// connectors, the bar and its keys, scrolling, the path on the border, kept trees.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "paths/directory_tree.h"
#include "paths/tree_window.h"
#include "paths_support.h"

namespace {

constexpr uint8_t ListAttr = Pick(0x4F, 0x07);
constexpr uint8_t RootBar = Pick(0x1F, 0x0F);
constexpr uint8_t Bar = Pick(0x71, 0x0F);

class PickerTest : public PathsTest {
protected:
    Text result{};
    HeadlessOutcome outcome{};

    // Runs the picker with what is queued, then one of keys at each key wait; look sees
    // the page at wait n (1-based) before the n-th key is given.
    void Pick(const std::vector<HeadlessKey>& keys = {}, const std::function<void(int)>& look = nullptr) {
        result = Text{};
        outcome = RunWithKeys([&] { PickDirectory(result); }, keys, look);
    }
    static void ChooseDrive(const char* letter) {
        HeadlessPushText(letter);
        PushEnter();
    }
};

// The page row of list row r, and where a name of depth d starts on it.
int ScreenRow(int listRow) { return listRow + 1; }
int NameColumn(int depth) { return 5 * depth + 2; }

TEST_F(PickerTest, EscOrAnEmptyDrivePromptReturnsAtOnce) {
    tree.Directory("d/X");
    Start("D=@/d", "d");
    for (bool esc : {true, false}) {
        if (esc) {
            HeadlessPushText("d");
            PushEsc();
        } else {
            PushEnter();
        }
        Pick();
        EXPECT_FALSE(outcome.outOfKeys);
        EXPECT_EQ(result.length, 0);
        EXPECT_EQ(At(28, 24, 19), "Enter Drive Letter:");
        EXPECT_NE(At(1, 1, 1), "\xC9");  // SUBDIR1 never showed
    }
}

TEST_F(PickerTest, ARefusedDriveShowsTheErrorBoxAndRetries) {
    tree.Directory("d/X");
    Start("D=@/d", "d");
    ChooseDrive("q");  // no drive Q: error 15, which offers a retry
    bool sawBox = false;
    Pick({{'r', 0x13}, {'d', 0x20}, Enter, Enter}, [&](int wait) {
        if (wait == 1) sawBox = At(29, 18, 20) == "Invalid Drive Number";
    });
    EXPECT_TRUE(sawBox);
    EXPECT_EQ(TextToString(result), "D:\\");
}

// ROOT, DOS and UTIL, where UTIL holds BIN: the rows, their connectors and columns, and
// the path Enter gives.
TEST_F(PickerTest, RowsConnectorsAndTheChosenPath) {
    for (const char* d : {"d/DOS", "d/UTIL/BIN"}) tree.Directory(d);
    Start("D=@/d", "d");
    ChooseDrive("d");
    std::vector<HeadlessKey> keys = Repeated(ScanDown, 3);
    keys.push_back(Enter);
    Pick(keys, [&](int wait) {
        if (wait != 1) return;
        EXPECT_EQ(At(4, 2, 7), "\xC3\xC4\xC4ROOT");
        EXPECT_EQ(At(4, 3, 6), "\xC3\xC4\xC4" "DOS");
        EXPECT_EQ(At(4, 4, 7), "\xC0\xC4\xC4UTIL");
        EXPECT_EQ(At(2, 5, 13), "       \xC0\xC4\xC4" "BIN");
        EXPECT_EQ(HeadlessAttr(7, 2), RootBar);
        EXPECT_EQ(HeadlessAttr(10, 2), RootBar);
        EXPECT_EQ(HeadlessAttr(11, 2), ListAttr);
        EXPECT_EQ(HeadlessAttr(4, 2), ListAttr);
        EXPECT_EQ(HeadlessAttr(12, 5), ListAttr);
        EXPECT_EQ(At(26, 11, 10), "          ");  // the reading message is gone
        EXPECT_NE(PageRowText(25).find("\xB5 D:\\ \xC6"), std::string::npos) << PageRowText(25);
    });
    EXPECT_EQ(TextToString(result), "D:\\UTIL\\BIN\\");
    EXPECT_EQ(HeadlessAttr(12, 5), Bar);
    EXPECT_EQ(HeadlessAttr(7, 4), ListAttr);
    EXPECT_NE(PageRowText(25).find("\xB5 D:\\UTIL\\BIN\\ \xC6"), std::string::npos) << PageRowText(25);
}

TEST_F(PickerTest, ADriveWithoutDirectoriesShowsRootAlone) {
    tree.Directory("d");
    Start("D=@/d", "d");
    ChooseDrive("d");
    std::vector<uint8_t> bars;
    Pick({Ext(ScanDown), Ext(ScanPgDn), Ext(ScanEnd), Enter}, [&](int) { bars.push_back(HeadlessAttr(7, 2)); });
    EXPECT_EQ(bars, (std::vector<uint8_t>{RootBar, RootBar, Bar, Bar}));
    EXPECT_EQ(At(4, 3, 10), "          ");
    EXPECT_EQ(TextToString(result), "D:\\");
}

// Thirty entries: ROOT and D01 .. D29.
class ThirtyEntries : public PickerTest {
protected:
    void SetUp() override {
        for (int k = 1; k <= 29; ++k) tree.Directory("d/D" + std::string(k < 10 ? "0" : "") + std::to_string(k));
        Start("D=@/d", "d");
        ChooseDrive("d");
    }
    // Which entry stands on a list row: "ROOT" or the directory's name.
    static std::string RowName(int listRow) { return At(NameColumn(1), ScreenRow(listRow), 4); }
    static uint8_t RowBar(int listRow) { return HeadlessAttr(NameColumn(1), ScreenRow(listRow)); }
};

TEST_F(ThirtyEntries, DownScrollsOneLineAtTheBottom) {
    std::vector<HeadlessKey> keys = Repeated(ScanDown, 23);
    keys.push_back(Ext(ScanUp));
    keys.push_back(Enter);
    Pick(keys, [&](int wait) {
        if (wait == 23) {  // after 22 Downs: the bar on row 23, nothing scrolled yet
            EXPECT_EQ(RowName(1), "ROOT");
            EXPECT_EQ(RowName(23), "D22 ");
            EXPECT_EQ(RowBar(23), Bar);
        } else if (wait == 24) {  // one more: one line up, D23 drawn on the last row
            EXPECT_EQ(RowName(1), "D01 ");
            EXPECT_EQ(RowName(23), "D23 ");
            EXPECT_EQ(RowBar(23), Bar);
            EXPECT_EQ(RowBar(22), ListAttr);
            EXPECT_EQ(At(4, ScreenRow(23), 3), "\xC3\xC4\xC4");
        } else if (wait == 25) {  // Up moves the bar only
            EXPECT_EQ(RowName(1), "D01 ");
            EXPECT_EQ(RowBar(22), Bar);
        }
    });
    EXPECT_EQ(TextToString(result), "D:\\D22\\");
}

TEST_F(ThirtyEntries, EndHomeAndPages) {
    const std::vector<HeadlessKey> keys = {
        Ext(ScanEnd), Ext(ScanHome),
        Ext(ScanPgDn),  // the bar to the last row shown
        Ext(ScanPgDn),  // then up to 24 lines on, where the list ends first
        Ext(ScanPgUp),  // the bar to the first row shown
        Ext(ScanPgUp),  // then back to ROOT
        Ext(ScanUp),    // nothing is above ROOT
        Enter,
    };
    Pick(keys, [&](int wait) {
        switch (wait) {
            case 2:  // End: entries 8 to 30, the bar on entry 30 on row 23
                EXPECT_EQ(RowName(1), "D07 ");
                EXPECT_EQ(RowName(23), "D29 ");
                EXPECT_EQ(RowBar(23), Bar);
                EXPECT_EQ(At(4, ScreenRow(23), 3), "\xC0\xC4\xC4");
                EXPECT_NE(PageRowText(25).find("D:\\D29\\"), std::string::npos);
                break;
            case 3:  // Home: the first screen, the bar on ROOT
                EXPECT_EQ(RowName(1), "ROOT");
                EXPECT_EQ(RowName(23), "D22 ");
                EXPECT_EQ(RowBar(1), RootBar);
                EXPECT_EQ(RowBar(23), ListAttr);
                break;
            case 4:
                EXPECT_EQ(RowName(1), "ROOT");
                EXPECT_EQ(RowBar(23), Bar);
                EXPECT_EQ(RowBar(1), ListAttr);
                break;
            case 5:
                EXPECT_EQ(RowName(1), "D07 ");
                EXPECT_EQ(RowBar(23), Bar);
                break;
            case 6:
                EXPECT_EQ(RowName(1), "D07 ");
                EXPECT_EQ(RowBar(1), Bar);
                break;
            case 7:
            case 8:
                EXPECT_EQ(RowName(1), "ROOT");
                EXPECT_EQ(RowBar(1), RootBar);
                break;
            default:
                break;
        }
    });
    EXPECT_EQ(TextToString(result), "D:\\");
}

// A directory really named ROOT is itself, not the drive's root.
TEST_F(PickerTest, ADirectoryNamedRootIsItself) {
    tree.Directory("d/ROOT");
    Start("D=@/d", "d");
    ChooseDrive("d");
    Pick({Ext(ScanDown), Enter});
    EXPECT_EQ(TextToString(result), "D:\\ROOT\\");
}

// Rows deeper or longer than the window show their start and a cut mark in column 79;
// nothing runs onto the next row. The border shows the whole path, its start cut.
TEST_F(PickerTest, DeepAndLongRowsAreCutNotWrapped) {
    std::string deep = "d";
    for (int level = 1; level <= 17; ++level) deep += "/Level" + std::to_string(level);
    tree.Directory(deep);
    tree.Directory("d/" + std::string(90, 'w'));
    Start("D=@/d", "d");
    ChooseDrive("d");
    std::vector<HeadlessKey> keys = Repeated(ScanDown, 17);  // onto Level17, at depth 17
    keys.push_back(Enter);
    Pick(keys, [&](int wait) {
        if (wait != 18) return;
        for (int row = 2; row <= 24; ++row) {
            EXPECT_EQ(At(1, row, 1), "\xBA") << row;
            EXPECT_EQ(At(80, row, 1), "\xBA") << row;
        }
        // Level14 fits (its name from column 72); Level15 from 77 is cut; Level16 and
        // Level17 show only the start of their connectors.
        EXPECT_EQ(At(72, 16, 7), "Level14");
        EXPECT_EQ(At(77, 17, 3), "Le\xAF");
        EXPECT_EQ(At(79, 18, 1), "\xAF");
        EXPECT_EQ(At(79, 19, 1), "\xAF");
        EXPECT_EQ(HeadlessAttr(79, 19), Bar);  // the bar on the cut mark
        EXPECT_EQ(At(2, 20, 8), "  \xC0\xC4\xC4www");  // the next row is its own
        EXPECT_EQ(At(79, 20, 1), "\xAF");
        const std::string border = PageRowText(25);
        EXPECT_EQ(border.substr(2, 6), "\xB5 D:\\\xAF");
        EXPECT_NE(border.find("\\Level16\\Level17\\ \xC6"), std::string::npos) << border;
    });
    std::string expected = "D:";
    for (int level = 1; level <= 17; ++level) expected += "\\Level" + std::to_string(level);
    EXPECT_EQ(TextToString(result), expected + "\\");
}

// Trees are read once per drive and run; a new directory made on the drive reads it again.
TEST_F(PickerTest, KeptTreesAndTheReadingMessage) {
    tree.Directory("d/OLD");
    Start("D=@/d", "d");
    std::vector<std::string> presented;
    HeadlessOnPresent([&] { presented.push_back(At(26, 11, 33)); });
    const std::string reading = "Reading Subdirectory Structure...";
    auto pickRoot = [&] {
        presented.clear();
        ChooseDrive("d");
        PushEnter();
        Pick();
        return std::find(presented.begin(), presented.end(), reading) != presented.end();
    };
    EXPECT_TRUE(pickRoot());
    tree.Directory("d/NEW");
    EXPECT_FALSE(pickRoot());  // the kept tree, without NEW
    EXPECT_EQ(At(NameColumn(1), 3, 3), "OLD");
    MarkTreeOutOfDate(4);
    EXPECT_TRUE(pickRoot());
    EXPECT_EQ(At(NameColumn(1), 3, 3), "NEW");
}

// A read stopped with Esc shows what was found, says so, and is not kept.
TEST_F(PickerTest, EscWhileReadingStopsTheRead) {
    for (int k = 0; k < 40; ++k) tree.Directory("d/D" + std::to_string(100 + k) + "/inner");
    Start("D=@/d", "d");
    ChooseDrive("d");
    PushEsc();  // typed while the tree is read
    Pick({Enter}, [&](int wait) {
        if (wait == 1) {
            EXPECT_NE(PageRowText(25).find("Reading stopped"), std::string::npos) << PageRowText(25);
        }
    });
    EXPECT_EQ(TextToString(result), "D:\\");
}

// A few thousand directories, some read-only, some deeper than the window is wide, and
// some hidden ones, which are left out: the tree holds them all in display order (the
// depth-first walk with siblings in byte order of their names), the keys take the bar
// where they should, and Enter gives the directory under it. (One test, as removing a
// tree this size is slow on some file systems.)
TEST_F(PickerTest, AThousandsStrongTree) {
    namespace fs = std::filesystem;
    for (int top = 0; top < 40; ++top) {
        for (int sub = 0; sub < 75; ++sub) {
            tree.Directory("d/T" + std::to_string(top + 10) + "/s" + std::to_string(sub + 10));
        }
    }
    std::string deep = "d/deep";
    for (int level = 0; level < 20; ++level) deep += "/level" + std::to_string(level);
    tree.Directory(deep);
    tree.Directory("d/T25/.hidden/inside");
    tree.Directory("d/.hidden");
    chmod(tree.HostPath("d/T12").c_str(), 0555);
    chmod(tree.HostPath("d/T30/s20").c_str(), 0555);

    std::vector<std::string> expected;  // found independently of the program
    std::function<void(const fs::path&, const std::string&)> walk = [&](const fs::path& dir, const std::string& path) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            if (name[0] != '.' && entry.is_directory() && !entry.is_symlink()) names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            expected.push_back(path + "\\" + name);
            walk(dir / name, path + "\\" + name);
        }
    };
    walk(tree.HostPath("d"), "");
    ASSERT_EQ(expected.size(), 40u * 76 + 21);

    Start("D=@/d", "d");
    DirectoryTree read{};
    ReadDirectoryTree(read, MaxTreeDirectories, 4, nullptr);
    std::vector<std::string> forwards, backwards;
    for (int32_t k = 1; k != 0; k = NextNode(read, k)) forwards.push_back(TextToString(NodePath(read, k)));
    for (int32_t k = LastNode(read); k != 0; k = PreviousNode(read, k)) backwards.insert(backwards.begin(), TextToString(NodePath(read, k)));
    EXPECT_EQ(forwards, expected);
    EXPECT_EQ(backwards, expected);

    struct Case {
        std::vector<HeadlessKey> keys;
        std::string path;
    };
    // Entry 1 is ROOT, then T10 and its 75 subdirectories, T11 and its, and so on (the
    // block of T1n starts at entry 2 + 76 * (n - 10)), then deep and its 20 levels.
    std::string deepest = "D:\\deep";
    for (int level = 0; level < 20; ++level) deepest += "\\level" + std::to_string(level);
    const Case cases[] = {
        {{Ext(ScanEnd)}, deepest + "\\"},
        {{Ext(ScanEnd), Ext(ScanUp), Ext(ScanUp)}, deepest.substr(0, deepest.size() - 16) + "\\"},
        {Repeated(ScanPgDn, 3), "D:\\T10\\s78\\"},  // entry 23, then 24 on each: 71
        {Repeated(ScanPgDn, 4), "D:\\T11\\s26\\"},  // 95
        {Repeated(ScanPgDn, 7), "D:\\T12\\s22\\"},  // 167, in the read-only T12
        {{Ext(ScanEnd), Ext(ScanPgUp), Ext(ScanPgUp)}, "D:\\T49\\s59\\"},  // 3040, then 3016
        {{Ext(ScanPgDn), Ext(ScanPgDn), Ext(ScanHome), Ext(ScanDown)}, "D:\\T10\\"},
    };
    for (const Case& c : cases) {
        ChooseDrive("d");
        Pick(c.keys + Keys{Enter});
        EXPECT_EQ(TextToString(result), c.path);
    }
    chmod(tree.HostPath("d/T12").c_str(), 0755);
    chmod(tree.HostPath("d/T30/s20").c_str(), 0755);
}

}  // namespace
