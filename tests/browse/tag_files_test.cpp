// The tag selector inside the operation box, run on scripted keys.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "browse/category_menu.h"
#include "browse/tag_files.h"
#include "host/dos.h"
#include "key_script.h"

namespace {

constexpr uint8_t KeyAttribute = Pick(0x1E, 0x07);
constexpr uint8_t WordAttribute = Pick(0x14, 0x07);
constexpr uint8_t EntryAttribute = Pick(0x1F, 0x07);

struct Entry {
    std::string name;
    int64_t size;
    uint8_t status;
};

// A table in name order, as the comparison leaves it, and the dialog's tag array.
struct Selection {
    // Entries go in at indexes 1 to count in the order given, so tags is sized count + 1 and
    // tags[i] belongs to entry i, with index 0 unused.
    TestTable table;
    std::vector<uint8_t> tags;
    int32_t count = 0;
    // keepGoing starts true and taggedCount at -1, which is not a count, so a test finding 0 or
    // more knows TagFiles wrote it.
    bool keepGoing = true;
    int32_t taggedCount = -1;

    explicit Selection(const std::vector<Entry>& entries) {
        for (const Entry& e : entries) SetEntry(*table, ++count, e.name, e.size, DosStamp(1990, 5, 6, 7, 8, 0), e.status);
        tags.assign(static_cast<size_t>(count) + 1, 0);
    }
    ScriptRun Run(const std::vector<HeadlessKey>& script, const Text& path = MakeText("D:\\")) {
        // The operation box is drawn first, since TagFiles draws inside it; the lambda runs before
        // RunWithKeys returns, so capturing by reference holds.
        ShowScreen(BuiltInLibrary, "KELVCOPY");
        return RunWithKeys([&] { TagFiles(count, OnlyHere, path, *table, tags.data(), keepGoing, taggedCount); },
                           script);
    }
};

// Row 16 from column 23: the mark, the name padded to its field, the size and " bytes".
std::string EntryLine(bool tagged, const std::string& name, const std::string& size) {
    // Mark cells, the name padded to 17, the size right-aligned in 7 and " bytes": 3 + 17 + 7 + 6
    // = 33 cells, columns 23 to 55. A name over 17 or a size over 7 characters would make the
    // padding length wrap, so callers stay within them.
    std::string line = tagged ? "\xAF\xAF " : "   ";
    line += name + std::string(17 - name.size(), ' ');
    return line + std::string(7 - size.size(), ' ') + size + " bytes";
}
std::string Figure(const std::string& digits) { return std::string(7 - digits.size(), ' ') + digits; }

void ExpectShown(const PageCopy& page, bool tagged, const std::string& name, const std::string& size,
                 const std::string& count, const std::string& bytes) {
    // Counts on row 13 and bytes on row 14 end at column 55, like the entry line; column 59 is the
    // frame on each of those rows.
    EXPECT_EQ(TextOf(page, 23, 16, 33), EntryLine(tagged, name, size));
    EXPECT_EQ(TextOf(page, 43, 13, 13), Figure(count) + " Files");
    EXPECT_EQ(TextOf(page, 43, 14, 13), Figure(bytes) + " Bytes");
    for (int c = 23; c <= 55; ++c) ASSERT_EQ(AttrOf(page, c, 16), EntryAttribute) << c;
    for (int row : {13, 14, 16}) EXPECT_EQ(TextOf(page, 59, row, 1), "\xBA") << row;  // the frame
}

}  // namespace

TEST(TagFiles, LegendAndTotalsFollowEveryTagAndUntag) {
    StartBrowseTest();
    Selection s({{"ALPHA.TXT", 100, OnlyHere},
                 {"BETA.TXT", 7, Identical},
                 {"GAMMA.TXT", 2000, OnlyHere},
                 {"OMEGA.TXT", 30, NewerHere}});
    struct Step {
        HeadlessKey key;  // pressed on the page that shows the rest of the step
        bool tagged;
        const char* name;
        const char* size;
        const char* count;
        const char* bytes;
    };
    // Each step is the page shown when its key is asked for: Space tags ALPHA (1 file, 100 bytes),
    // Down skips BETA to GAMMA, Space makes 2 files and 100 + 2000 = 2100 bytes, Up returns to the
    // tagged ALPHA, Space untags it leaving 2000, and Down comes back to GAMMA before Enter.
    const std::vector<Step> steps = {
        {keys::Space, false, "ALPHA.TXT", "100", "0", "0"},
        {keys::Down, true, "ALPHA.TXT", "100", "1", "100"},
        {keys::Space, false, "GAMMA.TXT", "2000", "1", "100"},  // BETA.TXT is another category's
        {keys::Up, true, "GAMMA.TXT", "2000", "2", "2100"},
        {keys::Space, true, "ALPHA.TXT", "100", "2", "2100"},
        {keys::Down, false, "ALPHA.TXT", "100", "1", "2000"},
        {keys::Enter, true, "GAMMA.TXT", "2000", "1", "2000"},
    };
    std::vector<HeadlessKey> script;
    for (const Step& step : steps) script.push_back(step.key);
    ScriptRun run = s.Run(script);
    ASSERT_FALSE(run.outcome.outOfKeys);
    ASSERT_EQ(run.pages.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectShown(run.pages[i], steps[i].tagged, steps[i].name, steps[i].size, steps[i].count, steps[i].bytes);
    }
    // GAMMA, entry 3, holds the only tag left; OMEGA was never reached.
    EXPECT_EQ(s.tags, (std::vector<uint8_t>{0, 0, 0, 1, 0}));
    EXPECT_EQ(s.taggedCount, 1);
    EXPECT_TRUE(s.keepGoing);
    EXPECT_EQ(HeadlessBells(), 0);

    const PageCopy& p = run.pages[0];
    EXPECT_EQ(TextOf(p, 44, 12, 12), "Total Tagged");
    EXPECT_EQ(AttrOf(p, 44, 12), KeyAttribute);
    EXPECT_EQ(AttrOf(p, 51, 13), KeyAttribute);
    EXPECT_EQ(TextOf(p, 23, 18, 34), "Select\x18\x19  Tag/Untag<Space>   \x11\xC4\xD9Go");
    // One letter per legend cell, w for WordAttribute and k for KeyAttribute; the 13 k cells cover
    // <Space>, the three blanks after it and the three cells before Go.
    const std::string legendAttrs = std::string(6, 'w') + "kk" + std::string(11, 'w') + std::string(13, 'k') + "ww";
    for (int i = 0; i < 34; ++i) {
        ASSERT_EQ(AttrOf(p, 23 + i, 18), legendAttrs[static_cast<size_t>(i)] == 'k' ? KeyAttribute : WordAttribute) << i;
    }
    const std::string prompt = "F1 to VIEW This File,  <ESC> to ABORT";
    // The 37-character prompt sits between 20 and 21 blanks, filling 78 cells from column 2.
    EXPECT_EQ(TextOf(p, 2, 24, 78), std::string(20, ' ') + prompt + std::string(21, ' '));
    EXPECT_EQ(AttrOf(p, 2, 24), PromptLineAttribute);
}

// Up and Down stay within the category, stepping over the other categories' entries in
// either direction, and ring the bell where it ends.
TEST(TagFiles, StepsOverOtherCategoriesAndRingsAtTheEnds) {
    struct Case {
        std::vector<Entry> entries;
        std::vector<HeadlessKey> keys;
        std::vector<std::string> shown;  // the name on show at each key
        int bells;
    };
    // In case 0 one entry is in the category, so Up and Down both ring and ONLY stays shown. In
    // case 1 Down goes from A over X and Y to B, a second Down rings at the end, Up returns to A
    // and a second Up rings.
    const std::vector<Case> cases = {
        {{{"X", 1, Identical}, {"ONLY", 5, OnlyHere}, {"Y", 1, NewerHere}},
         {keys::Up, keys::Down, keys::Space, keys::Enter},
         {"ONLY", "ONLY", "ONLY", "ONLY"},
         2},
        {{{"W", 1, Identical}, {"A", 1, OnlyHere}, {"X", 1, Identical}, {"Y", 1, OlderHere},
          {"B", 2, OnlyHere}, {"Z", 1, Identical}},
         {keys::Down, keys::Down, keys::Up, keys::Up, keys::Enter},
         {"A", "B", "B", "A", "A"},
         2},
    };
    for (size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE(c);
        StartBrowseTest();
        Selection s(cases[c].entries);
        ScriptRun run = s.Run(cases[c].keys);
        ASSERT_FALSE(run.outcome.outOfKeys);
        ASSERT_EQ(run.pages.size(), cases[c].shown.size());
        for (size_t i = 0; i < run.pages.size(); ++i) {
            const std::string& name = cases[c].shown[i];
            // Column 26 is the name field, three cells after the mark at 23.
            EXPECT_EQ(TextOf(run.pages[i], 26, 16, 17), name + std::string(17 - name.size(), ' ')) << i;
        }
        EXPECT_EQ(HeadlessBells(), cases[c].bells);
        EXPECT_TRUE(s.keepGoing);
    }
}

TEST(TagFiles, EscReportsTheAbortAndEnterWithNothingTaggedCountsNone) {
    struct Case {
        std::vector<HeadlessKey> keys;
        bool keepGoing;
        int32_t taggedCount;
        std::vector<uint8_t> tags;
    };
    // Esc after one tag keeps that tag, reporting taggedCount 1 and keepGoing false; Space twice
    // tags then untags, so Enter reports none.
    const std::vector<Case> cases = {
        // The aborted message waits for a key of its own.
        {{keys::Space, keys::Esc, keys::LetterX}, false, 1, {0, 1, 0}},
        {{keys::Esc, keys::LetterX}, false, 0, {0, 0, 0}},
        {{keys::Space, keys::Space, keys::Enter}, true, 0, {0, 0, 0}},
        {{keys::Enter}, true, 0, {0, 0, 0}},
    };
    for (size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE(c);
        StartBrowseTest();
        Selection s({{"ONE", 1, OnlyHere}, {"TWO", 2, OnlyHere}});
        ScriptRun run = s.Run(cases[c].keys);
        ASSERT_FALSE(run.outcome.outOfKeys);
        // The LetterX that answers the abort message is itself a key wait, so the number of pages
        // equals the number of keys in every case.
        ASSERT_EQ(run.pages.size(), cases[c].keys.size());
        EXPECT_EQ(s.keepGoing, cases[c].keepGoing);
        EXPECT_EQ(s.taggedCount, cases[c].taggedCount);
        EXPECT_EQ(s.tags, cases[c].tags);
        const PageCopy& last = run.pages.back();
        const bool aborted = !cases[c].keepGoing;
        // The abort message on row 18 and its Any Key tag on row 19 must show exactly when the
        // dialog was aborted.
        EXPECT_EQ(TextOf(last, 22, 18, 37) == std::string(9, ' ') + "  >> TAG ABORTED <<" + std::string(9, ' '),
                  aborted);
        EXPECT_EQ(TextOf(last, 36, 19, 11) == "\xB5 Any Key \xC6", aborted);
    }
}

// Sizes and totals too wide for their seven columns are shown in whole units of 1000,
// and a long name is cut where its field ends, so nothing runs into the frame.
TEST(TagFiles, HugeFiguresAndLongNamesStayInTheirFields) {
    StartBrowseTest();
    const std::string longName = "a_very_long_file_name_for_the_line.txt";
    // 5368709120 is ten digits and 5368709k still eight cells, so it shows as 5368M; 9000000000000
    // shows as 9000G, and their sum 9005368709120 as 9005G.
    Selection s({{longName, 5368709120LL, OnlyHere}, {"B", 9000000000000LL, OnlyHere}});
    ScriptRun run = s.Run({keys::Space, keys::Down, keys::Space, keys::Enter});
    ASSERT_EQ(run.pages.size(), 4u);
    // The 38-character name keeps 15 characters plus the cut mark, and the 17th cell of its field,
    // column 42, stays blank before the size.
    ExpectShown(run.pages[1], true, "a_very_long_fil\xAF", "5368M", "1", "5368M");
    EXPECT_EQ(TextOf(run.pages[1], 42, 16, 1), " ");
    ExpectShown(run.pages[3], true, "B", "9000G", "2", "9005G");
    EXPECT_EQ(s.taggedCount, 2);
}

// F1 opens the viewer over the box; the box comes back exactly as it was, with the same
// entry, its tag and the totals.
class TagFilesViewing : public ::testing::Test {
protected:
    TempTree tree;

    void SetUp() override {
        std::string message;
        ASSERT_TRUE(DosInitWith(("D=" + tree.Root()).c_str(), tree.Root(), message)) << message;
    }
    void Write(const std::string& relative, const std::string& contents) {
        std::ofstream(tree.HostPath(relative), std::ios::binary) << contents;
    }
};

TEST_F(TagFilesViewing, F1ShowsTheFileAndComesBackToTheSameEntry) {
    tree.Directory("ONE");
    Write("ONE/GAMMA.TXT", "gamma's text\r\n");
    StartBrowseTest();
    Selection s({{"ALPHA.TXT", 100, OnlyHere}, {"BETA.TXT", 7, Identical}, {"GAMMA.TXT", 2000, OnlyHere}});
    // Down moves over BETA to GAMMA, Space tags it, F1 opens the viewer and LetterX leaves it;
    // pages[2] is the box just before F1 and pages[4] the box afterwards, which must match it
    // exactly.
    ScriptRun run = s.Run({keys::Down, keys::Space, keys::F1, keys::LetterX, keys::Enter},
                          MakeText("D:\\ONE\\"));
    ASSERT_FALSE(run.outcome.outOfKeys);
    ASSERT_EQ(run.pages.size(), 5u);
    // The viewer titles itself with the full path and shows the text without its CR LF.
    EXPECT_EQ(TextOf(run.pages[3], 18, 1, 16), "D:\\ONE\\GAMMA.TXT");
    EXPECT_EQ(TextOf(run.pages[3], 3, 2, 14), "gamma's text  ");
    EXPECT_TRUE(run.pages[4] == run.pages[2]);
    ExpectShown(run.pages[4], true, "GAMMA.TXT", "2000", "1", "2000");
    EXPECT_EQ(s.tags, (std::vector<uint8_t>{0, 0, 0, 1}));
    EXPECT_EQ(s.taggedCount, 1);
}

// A full name longer than 255 characters is never opened cut short: here the cut name
// is a file too, which must not be shown in its place.
TEST_F(TagFilesViewing, AFullNameTooLongForTheProgramIsNeverOpenedShortened) {
    // D:, a backslash, 240 D's and a backslash make 244 characters; the 16-character name brings
    // the full name to 260, the 11-character one to exactly 255.
    const std::string directory(240, 'D');
    tree.Directory(directory);
    Write(directory + "/ABCDEFGHIJKLMNOP", "the whole name\n");
    Write(directory + "/ABCDEFGHIJK", "the name cut at 255\n");
    const Text path = MakeText(("D:\\" + directory + "\\").c_str());
    ASSERT_EQ(path.length, 244);
    struct Case {
        std::string name;
        std::string shown;  // on the first text row of the viewer
    };
    // Cut to 255, the 260-character name would name the second file, so seeing that file's text in
    // the first case would mean the name was opened shortened.
    const std::vector<Case> cases = {
        {"ABCDEFGHIJKLMNOP", "UNABLE TO OPEN FILE"},  // 260 characters
        {"ABCDEFGHIJK", "the name cut at 255"},       // exactly 255
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartBrowseTest();
        Selection s({{c.name, 15, OnlyHere}});
        ScriptRun run = s.Run({keys::F1, keys::LetterX, keys::Enter}, path);
        ASSERT_FALSE(run.outcome.outOfKeys);
        ASSERT_EQ(run.pages.size(), 3u);
        EXPECT_EQ(TextOf(run.pages[1], 3, 2, static_cast<int>(c.shown.size())), c.shown);
        // Leaving the viewer must restore the box exactly as it was before F1.
        EXPECT_TRUE(run.pages[2] == run.pages[0]);
    }
}
