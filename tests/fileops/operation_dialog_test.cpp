// The operation dialog as the menu runs it: All, Tag, Quit, the delete-all question, Esc
// in the middle of a batch, the free-space stop, the read-only question, the question
// before deleting an identical file whose size differs from its partner's, the refusals that
// keep one file seen from both sides, progress, and the comparison afterwards.
#include <unistd.h>

#include <deque>

#include "fileops/fileops_support.h"
#include "support/small_disk.h"

namespace {

class DialogTest : public FileOpsTest {
protected:
    SmallDisk disk;  // declared after the tree: unmounted before the tree is removed

    // Keys answered one per key wait, in order; before each, rows 10 to 19 of the box are
    // kept in waits. Esc is "\x1b".
    std::function<void()> Answer(const std::string& keys) {
        std::vector<HeadlessKey> script;
        for (char key : keys) script.push_back(HeadlessKey{static_cast<uint8_t>(key), TextKey});
        return AnswerKeys(script);
    }
    // The same with keys as the BIOS gives them: extended keys as (0, scan code).
    std::function<void()> AnswerKeys(const std::vector<HeadlessKey>& keys) {
        answers = std::deque<HeadlessKey>(keys.begin(), keys.end());
        waits.clear();
        return [this] {
            waits.push_back(BoxRows());
            if (answers.empty()) return;
            const HeadlessKey key = answers.front();
            answers.pop_front();
            if (key.character == EscKey) {
                HeadlessPushKey(EscKey, EscScan);
            } else if (key.scan == TextKey) {
                HeadlessPushText(std::string(1, static_cast<char>(key.character)));
            } else {
                HeadlessPushKey(key.character, key.scan);
            }
        };
    }
    static constexpr uint8_t TextKey = 0xFF;  // a character whose scan code the US layout gives
    static constexpr HeadlessKey Down{0, 0x50}, Space{' ', TextKey}, Enter{'\r', TextKey}, Esc{EscKey, EscScan};
    static HeadlessKey Key(char c) { return HeadlessKey{static_cast<uint8_t>(c), TextKey}; }
    // The box's rows 10 to 19, columns 21 to 59, one string.
    static std::string BoxRows() {
        std::string rows;
        for (int row = 10; row <= 19; ++row) rows += Field(21, row, 39) + "\n";
        return rows;
    }
    bool SawAtWait(const std::string& text) const {
        return std::any_of(waits.begin(), waits.end(), [&](const std::string& w) { return w.find(text) != std::string::npos; });
    }
    // The box as it stood when "Reading and Comparing" was shown after the batch.
    void KeepLastBatchBox() {
        HeadlessOnPresent([this] {
            if (Field(22, 18, 37).find("Reading and Comparing") != std::string::npos) {
                lastBox = BoxRows();
                countField = Field(42, 13, 8);
                tagCountField = Field(22, 13, 9);
                bytesField = Field(24, 14, 26);
            }
        });
    }
    void MakeFiles(const char* directory, int count, int size) {
        for (int k = 1; k <= count; ++k) {
            char name[32];
            std::snprintf(name, sizeof name, "%s/f%02d.txt", directory, k);
            Put(name, Pattern(static_cast<std::size_t>(size), k), "2020-01-02 03:04:05");
        }
    }

    std::deque<HeadlessKey> answers;
    std::vector<std::string> waits;
    std::string lastBox, countField, tagCountField, bytesField;
};

TEST_F(DialogTest, AllCopiesTheCategoryAndNothingElseAndComparesAfresh) {
    Put("one/a.txt", Pattern(10), "2020-01-02 03:04:05");
    Put("one/b.txt", Pattern(20), "2020-01-02 03:04:07");
    Put("one/c.txt", Pattern(30), "2020-01-02 03:04:09");
    Put("one/n.txt", "newer", "2021-01-01 10:00:00");
    Put("two/n.txt", "older", "2020-01-01 10:00:00");
    Put("two/z.txt", "only on two", "2020-01-01 10:00:00");
    KeepLastBatchBox();
    HeadlessOutcome outcome = RunCell(3, 16, Answer("a"));
    EXPECT_FALSE(outcome.ended);
    EXPECT_TRUE(SawAtWait("COPY Files From Drive 1 to Drive 2"));
    EXPECT_TRUE(SawAtWait("Total in Category"));
    EXPECT_NE(lastBox.find("Completed:"), std::string::npos);
    EXPECT_EQ(countField, "       3");
    EXPECT_EQ(bytesField, "      60 Bytes   \xB3      60") << "the category's bytes, then those done";
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        EXPECT_TRUE(Contents(std::string("two/") + name) == Contents(std::string("one/") + name)) << name;
        EXPECT_EQ(TimeNs(std::string("two/") + name), TimeNs(std::string("one/") + name)) << name;
    }
    EXPECT_EQ(Contents("two/n.txt"), "older") << "another category's file is never touched";
    EXPECT_EQ(runState.categoryCount[1], 0);
    EXPECT_EQ(runState.categoryCount[5], 3);
    EXPECT_EQ(Field(4, 11, 7), "0 FILES") << "the summary is drawn afresh";
    EXPECT_EQ(runState.changingPaths, 0);
}

// Small copies take their names together, after one wait for the disk: a copy that fails
// then is told with its name, and nothing of it is left; retry copies it again.
TEST_F(DialogTest, ACopyThatFailsWhenItsGroupIsNamedIsToldAndCanBeRetried) {
    for (bool retry : {false, true}) {
        SCOPED_TRACE(retry ? "retry" : "abort");
        std::filesystem::remove_all(tree.HostPath("two"));
        tree.Directory("two");
        Put("one/a.txt", Pattern(100, 1), "2020-01-02 03:04:05");
        Put("one/b.txt", Pattern(200, 2), "2020-01-02 03:04:05");
        Put("one/c.txt", Pattern(300, 3), "2020-01-02 03:04:05");
        // Each file closes its source and hands its copy in (two closes), then the group
        // closes the three copies: the eighth close is b's.
        DosInjectFailure(SvcClose, DosWriteFault, 1, 7);
        RunCell(3, 16, Answer(retry ? "ax" : "a\x1b"));
        ASSERT_GE(waits.size(), 2u) << "no error box for the failed close";
        EXPECT_NE(waits[1].find("Disk Write Error...Disk Full?"), std::string::npos) << waits[1];
        EXPECT_NE(waits[1].find("b.txt"), std::string::npos) << "the NAME field names the file";
        EXPECT_EQ(Names("two"), retry ? (std::vector<std::string>{"a.txt", "b.txt", "c.txt"})
                                      : (std::vector<std::string>{"a.txt", "c.txt"}));
        for (const std::string& name : Names("two")) EXPECT_TRUE(Contents("two/" + name) == Contents("one/" + name));
    }
}

TEST_F(DialogTest, QuitOrNoAtTheDeleteQuestionChangesNothing) {
    Put("one/a.txt", "a", "2020-01-02 03:04:05");
    Put("one/b.txt", "b", "2020-01-02 03:04:05");
    for (const char* keys : {"q", "an"}) {
        SCOPED_TRACE(keys);
        HeadlessOutcome outcome = RunCell(3, 15, Answer(keys));
        EXPECT_FALSE(outcome.outOfKeys);
        EXPECT_EQ(Field(1, 1, 80 * 25), summaryBefore) << "the screen exactly as it was";
        EXPECT_EQ(Names("one"), (std::vector<std::string>{"a.txt", "b.txt"}));
    }
    EXPECT_TRUE(SawAtWait(" DELETE ALL FILES IN THIS CATEGORY "));
    EXPECT_TRUE(SawAtWait("ARE YOU SURE? <Y/N>"));
    EXPECT_TRUE(SawAtWait("     DELETE Files From Drive 1"));
}

TEST_F(DialogTest, DeleteAllAsksAndDeletesOnlyTheCategory) {
    Put("one/a.txt", "a", "2020-01-02 03:04:05");
    Put("one/b.txt", "b", "2020-01-02 03:04:05");
    Put("one/same.txt", "s", "2020-01-02 03:04:05");
    Put("two/same.txt", "s", "2020-01-02 03:04:05");
    RunCell(3, 15, Answer("ay"));
    EXPECT_EQ(Names("one"), (std::vector<std::string>{"same.txt"}));
    EXPECT_EQ(Names("two"), (std::vector<std::string>{"same.txt"}));
    EXPECT_EQ(runState.categoryCount[1], 0);
}

// Tag: only the tagged files are copied, in name order, with the progress in the box's
// left panel (the tag totals stand in the right one).
TEST_F(DialogTest, TagCopiesOnlyTheTaggedFiles) {
    MakeFiles("one", 5, 100);
    Put("one/f02a.txt", "newer", "2021-01-01 10:00:00");  // another category's file between
    Put("two/f02a.txt", "older", "2020-01-01 10:00:00");
    KeepLastBatchBox();
    RunCell(3, 16, AnswerKeys({Key('t'), Space, Down, Down, Space, Down, Space, Down, Enter}));
    EXPECT_EQ(Names("two"), (std::vector<std::string>{"f01.txt", "f02a.txt", "f03.txt", "f04.txt"}));
    EXPECT_EQ(Contents("two/f02a.txt"), "older");
    EXPECT_NE(lastBox.find("Completed:"), std::string::npos);
    EXPECT_EQ(tagCountField, "        3") << lastBox;
    EXPECT_NE(lastBox.find("Total Tagged"), std::string::npos);
    EXPECT_EQ(runState.categoryCount[1], 2);
}

// Esc in the selector abandons the operation: nothing is done and "NO FILES TAGGED" is not
// shown; Enter with nothing tagged says so. Either way the screen comes back as it was.
TEST_F(DialogTest, TagEndedWithEscOrWithNothingTaggedChangesNothing) {
    MakeFiles("one", 3, 100);
    for (bool esc : {true, false}) {
        SCOPED_TRACE(esc ? "Esc" : "Enter");
        HeadlessOutcome outcome = RunCell(3, 16, AnswerKeys({Key('t'), Space, Space, esc ? Esc : Enter, Key('x')}));
        EXPECT_FALSE(outcome.outOfKeys);
        EXPECT_EQ(SawAtWait("NO FILES TAGGED"), !esc);
        EXPECT_TRUE(SawAtWait(">> TAG ABORTED <<"));
        EXPECT_EQ(Field(1, 1, 80 * 25), summaryBefore);
        EXPECT_TRUE(Names("two").empty());
    }
}

TEST_F(DialogTest, EscInTheMiddleOfABatchStopsItAfterTheCurrentFile) {
    MakeFiles("one", 5, 100);
    KeepLastBatchBox();
    // Typed ahead: the first poll after a file eats x, the second finds Esc; then a key for
    // the message.
    HeadlessPushText("ax");
    HeadlessPushKey(EscKey, EscScan);
    RunCell(3, 16, Answer("x"));
    EXPECT_TRUE(SawAtWait(">> COPY ABORTED <<"));
    EXPECT_EQ(Names("two"), (std::vector<std::string>{"f01.txt", "f02.txt"}));
    EXPECT_EQ(countField, "       2");
    EXPECT_EQ(runState.categoryCount[1], 3) << "compared again after the stop";
}

// The third of five files does not fit: the first two are copied, the count shows 2, and
// the last three are not tried. Once with the free space made to fail at the third check,
// once on a real small disk.
TEST_F(DialogTest, InsufficientSpaceStopsAtTheThirdOfFive) {
    for (bool realDisk : {false, true}) {
        SCOPED_TRACE(realDisk ? "real disk" : "injected");
        if (realDisk) {
            std::filesystem::remove_all(tree.HostPath("two"));
            tree.Directory("two");
            MOUNT_SMALL_DISK_OR_SKIP(disk, tree.HostPath("two"), 1024 * 1024);
            MakeFiles("one", 5, 400 * 1024);
        } else {
            MakeFiles("one", 5, 100);
            DosInjectFailure(SvcFreeSpaceOf, DosDriveNotReady, 1, 2);
        }
        KeepLastBatchBox();
        RunCell(3, 16, Answer("ax"));
        ASSERT_FALSE(waits.empty());
        const std::string& stop = waits.back();
        EXPECT_NE(stop.find("INSUFFICIENT SPACE FOR FILE"), std::string::npos) << stop;
        EXPECT_NE(stop.find("f03.txt"), std::string::npos) << "the NAME field names the file";
        EXPECT_NE(stop.find("Any Key"), std::string::npos);
        EXPECT_EQ(countField, "       2");
        EXPECT_EQ(Names("two"), (std::vector<std::string>{"f01.txt", "f02.txt"}));
        EXPECT_TRUE(Contents("two/f02.txt") == Contents("one/f02.txt"));
    }
}

TEST_F(DialogTest, AReadOnlyFileIsDeletedOnlyWhenTheUserSaysSo) {
    Put("one/longreadonlyname.txt", "keep me", "2020-01-02 03:04:05");
    Put("one/ro.txt", "read only", "2020-01-02 03:04:05");
    Put("one/rw.txt", "writable", "2020-01-02 03:04:05");
    chmod(tree.HostPath("one/longreadonlyname.txt").c_str(), 0444);
    chmod(tree.HostPath("one/ro.txt").c_str(), 0444);
    HeadlessOutcome outcome = RunCell(3, 15, Answer("ayny"));
    EXPECT_FALSE(outcome.outOfKeys);
    ASSERT_GE(waits.size(), 4u);
    // The long name is cut so that the question ends inside the box.
    EXPECT_EQ(waits[2].substr(40 * 6 + 10, 29), "longrea\xAFis Marked READ ONLY!\xBA") << waits[2];
    EXPECT_NE(waits[2].find("DELETE Anyway??? <Y/N> "), std::string::npos);
    EXPECT_NE(waits[3].find("ro.txtis Marked READ ONLY!"), std::string::npos) << waits[3];
    EXPECT_EQ(Names("one"), (std::vector<std::string>{"longreadonlyname.txt"}));
}

// "Identical" is the same name and date-time; a pair whose sizes differ is not one file in
// two places, and deleting either side asks first, file by file: N keeps the file, Y
// deletes it. The other pairs go without a question, and the batch counts and compares
// as any other. In category 3 the sizes differ as a rule, and nothing asks.
TEST_F(DialogTest, DeletingIdenticalFilesAsksWhereTheSizesDiffer) {
    const char* when = "2020-01-02 03:04:05";
    for (char answer : {'n', 'y'}) {
        SCOPED_TRACE(answer);
        for (const char* name : {"a.txt", "c.txt", "e.txt"}) {
            Put(std::string("one/") + name, name, when);
            Put(std::string("two/") + name, name, when);
        }
        Put("one/b.txt", "the whole text", when);
        Put("two/b.txt", "the who", when);
        Put("one/d.txt", "cut", when);
        Put("two/d.txt", "cut short there", when);
        KeepLastBatchBox();
        HeadlessOutcome outcome = RunCell(67, 15, Answer(std::string("ay") + answer + answer));
        EXPECT_FALSE(outcome.outOfKeys);
        ASSERT_EQ(waits.size(), 4u) << "All, are you sure, then one question for each of b and d";
        // The name, a blank and the warning, inside the box.
        EXPECT_EQ(waits[2].substr(40 * 6 + 10, 29), "b.txt SIZE DIFFERS!         \xBA") << waits[2];
        EXPECT_EQ(waits[2].substr(40 * 8 + 10, 23), "DELETE Anyway??? <Y/N> ") << waits[2];
        EXPECT_NE(waits[3].find("d.txt SIZE DIFFERS!"), std::string::npos) << waits[3];
        EXPECT_EQ(Names("one"), answer == 'n' ? (std::vector<std::string>{"b.txt", "d.txt"})
                                              : (std::vector<std::string>{}));
        EXPECT_EQ(Names("two").size(), 5u);
        EXPECT_EQ(Contents("one/b.txt") + Contents("two/b.txt"), answer == 'n' ? "the whole textthe who" : "the who");
        EXPECT_EQ(countField, "       5") << "a file kept counts as done";
        EXPECT_EQ(runState.categoryCount[5], answer == 'n' ? 2 : 0);
        EXPECT_EQ(runState.categoryCount[2], answer == 'n' ? 3 : 5);
        EXPECT_EQ(Field(67, 11, 7), answer == 'n' ? "2 FILES" : "0 FILES") << "the summary is drawn afresh";
        std::filesystem::remove_all(tree.HostPath("two"));
        tree.Directory("two");
    }
    Put("one/n.txt", "newer, longer", "2021-01-01 10:00:00");
    Put("two/n.txt", "older", "2020-01-01 10:00:00");
    HeadlessOutcome outcome = RunCell(37, 15, Answer("ay"));
    EXPECT_FALSE(outcome.outOfKeys) << "category 3 asked about its sizes";
    EXPECT_FALSE(Exists("two/n.txt"));
}

// The sizes as they are at the delete decide, not those the comparison saw. Tagged files
// ask as All does; a read-only file whose size differs asks once; Esc at the question
// keeps the file and stops the batch.
TEST_F(DialogTest, TheQuestionFollowsTheSizesAtTheDeleteAndEscThereStopsTheBatch) {
    const char* when = "2020-01-02 03:04:05";
    Put("one/a.txt", "aaaa", when);
    Put("two/a.txt", "aaaa", when);  // alike when compared, longer at the delete: asks
    Put("one/b.txt", "bbbb", when);
    Put("two/b.txt", "bb", when);  // unlike when compared, alike at the delete: no question
    Put("one/c.txt", "cccc", when);
    Put("two/c.txt", "cc", when);
    chmod(tree.HostPath("one/c.txt").c_str(), 0444);
    Put("one/d.txt", "dddd", when);
    Put("two/d.txt", "d", when);
    Put("one/e.txt", "eeee", when);
    Put("two/e.txt", "e", when);
    KeepLastBatchBox();
    const std::function<void()> answer =
        AnswerKeys({Key('t'), Space, Down, Space, Down, Space, Down, Space, Down, Space, Enter,
                    Key('n'), Key('y'), Esc, Key('x')});
    bool changed = false;
    HeadlessOutcome outcome = RunCell(67, 15, [&] {
        if (!changed) {
            changed = true;
            Put("two/a.txt", "aaaaa", when);
            Put("two/b.txt", "bbbb", when);
        }
        answer();
    });
    EXPECT_FALSE(outcome.outOfKeys);
    std::vector<std::string> questions;
    for (const std::string& w : waits) {
        if (w.find("DELETE Anyway??? <Y/N> ") != std::string::npos) questions.push_back(w.substr(40 * 6 + 10, 29));
    }
    EXPECT_EQ(questions, (std::vector<std::string>{"a.txt SIZE DIFFERS!         \xBA",
                                                   "c.\xAF READ ONLY, SIZE DIFFERS!\xBA",
                                                   "d.txt SIZE DIFFERS!         \xBA"}));
    EXPECT_TRUE(SawAtWait(">> DELETE ABORTED <<"));
    EXPECT_EQ(Names("one"), (std::vector<std::string>{"a.txt", "d.txt", "e.txt"}));
    EXPECT_EQ(Contents("one/d.txt"), "dddd");
    EXPECT_EQ(Names("two").size(), 5u);
    EXPECT_EQ(tagCountField, "        4") << "the batch stopped at d";
}

// Drive 1 and Drive 2 are one directory, here named twice: every file is "identical on
// both", and deleting either side would delete both. Refused, nothing deleted.
TEST_F(DialogTest, OneDirectoryOnBothSidesIsNeverCleaned) {
    Put("one/a.txt", "a", "2020-01-02 03:04:05");
    Put("one/b.txt", "b", "2020-01-02 03:04:05");
    std::filesystem::remove_all(tree.HostPath("two"));
    tree.Symlink(tree.HostPath("one"), "two");
    for (int row : {15, 16}) {
        RunCell(67, row, Answer("xx"));
        EXPECT_EQ(runState.categoryCount[5], 2) << "one directory: every file identical";
        EXPECT_TRUE(SawAtWait("BOTH DRIVES ARE ONE DIRECTORY"));
        EXPECT_TRUE(SawAtWait(">> DELETE ABORTED <<"));
        EXPECT_EQ(Field(1, 1, 80 * 25), summaryBefore);
        EXPECT_EQ(Names("one"), (std::vector<std::string>{"a.txt", "b.txt"}));
    }
}

// Drive 2 holds a link to Drive 1's file: the pair is one file and stays; the batch goes
// on with the next file.
TEST_F(DialogTest, ALinkOnOneSideToTheOtherSidesFileIsNeverDeleted) {
    Put("one/linked.txt", "the only copy", "2020-01-02 03:04:05");
    tree.Symlink(tree.HostPath("one/linked.txt"), "two/linked.txt");
    Put("one/plain.txt", "p", "2020-01-02 03:04:05");
    Put("two/plain.txt", "p", "2020-01-02 03:04:05");
    RunCell(67, 15, Answer("ayx"));
    EXPECT_TRUE(SawAtWait("SAME FILE ON BOTH: KEPT"));
    EXPECT_EQ(Contents("one/linked.txt"), "the only copy");
    EXPECT_FALSE(Exists("one/plain.txt"));
    EXPECT_EQ(Contents("two/plain.txt"), "p");
}

// The page is shown about every 100 ms while a batch runs, not for every file.
TEST_F(DialogTest, ProgressIsShownEveryHundredMillisecondsNotForEveryFile) {
    MakeFiles("one", 60, 1);
    for (int step : {0, 10}) {
        SCOPED_TRACE(step);
        MakeFiles("one", 60, 1);
        HeadlessClockStep(step);
        HeadlessClearLogs();
        RunCell(3, 15, Answer("ay"));
        const int64_t elapsed = HeadlessClock();
        EXPECT_LE(HeadlessPresents(), 6 + elapsed / 100) << "60 files in " << elapsed << " ms";
        EXPECT_TRUE(Names("one").empty());
        HeadlessClockStep(0);
    }
}

// Counts and bytes that outgrow their fields: the count in full, growing to the left over
// the blank cells of its panel; bytes and totals by the summary's compact rule.
TEST_F(DialogTest, WideFiguresStayInsideTheirFields) {
    MakeFiles("one", 99, 1);
    for (int k = 100; k < 1234; ++k) Put("one/g" + std::to_string(k), "", "2020-01-02 03:04:05");
    tree.SparseFile("one/huge.iso", 20000000000, "2020-01-02 03:04:05");
    KeepLastBatchBox();
    RunCell(3, 15, Answer("ay"));
    EXPECT_TRUE(SawAtWait("   1234 Files"));
    EXPECT_TRUE(SawAtWait(" 20000M Bytes"));
    EXPECT_EQ(countField, "    1234");
    EXPECT_EQ(bytesField, "  20000M Bytes   \xB3  20000M");
    EXPECT_TRUE(Names("one").empty());
}

// A comparison after the batch that fails (a directory vanished meanwhile) goes back to
// the title step, as a failed start does.
TEST_F(DialogTest, AComparisonThatFailsAfterwardsGoesBackToTheTitleStep) {
    Put("one/a.txt", "a", "2020-01-02 03:04:05");
    HeadlessOnPresent([this] {
        if (Field(22, 16, 8) == "   NAME:") std::filesystem::remove_all(tree.HostPath("two"));
    });
    HeadlessOutcome outcome = RunCell(3, 15, Answer("ayx"));
    EXPECT_FALSE(outcome.outOfKeys);
    EXPECT_TRUE(SawAtWait("D:\\TWO\\")) << "the box names the directory that could not be read";
    EXPECT_EQ(runState.changingPaths, 1);
    EXPECT_NE(TextToString(runState.scanFailure).find("Drive 2"), std::string::npos);
    EXPECT_FALSE(Exists("one/a.txt"));
}

// Between two file systems a move is the batch's own copy, then the delete: the source goes
// only when its copy is complete; a copy that failed keeps it, and the user is told.
TEST_F(DialogTest, AMoveBetweenFileSystemsDeletesTheSourceOnlyAfterACompleteCopy) {
    std::filesystem::remove_all(tree.HostPath("two"));
    tree.Directory("two");
    MOUNT_SMALL_DISK_OR_SKIP(disk, tree.HostPath("two"), 4 * 1024 * 1024);
    Put("one/a.txt", Pattern(5000), "2020-01-02 03:04:05");
    Put("one/b.txt", Pattern(7000), "2020-01-02 03:04:07");
    const std::string b = Contents("one/b.txt");
    // The first file's copy fails in its first write; Esc at the error box gives up on it.
    DosInjectFailure(SvcWrite, DosWriteFault, 1);
    RunCell(3, 17, Answer("a\x1bxx"));
    EXPECT_TRUE(SawAtWait("Disk Write Error...Disk Full?"));
    EXPECT_TRUE(SawAtWait("NOT MOVED: SOURCE KEPT"));
    EXPECT_EQ(Names("one"), (std::vector<std::string>{"a.txt"}));
    EXPECT_EQ(Names("two"), (std::vector<std::string>{"b.txt"}));
    EXPECT_TRUE(Contents("two/b.txt") == b);

    // The copy is complete but its name cannot be made durable: the source stays too.
    DosInjectFailure(SvcCommitDirectory, DosDriveNotReady, 1);
    RunCell(3, 17, Answer("a\x1bx"));
    EXPECT_TRUE(SawAtWait("Drive Not Ready...Door Open?"));
    EXPECT_TRUE(SawAtWait("NOT MOVED: SOURCE KEPT"));
    EXPECT_EQ(Names("one"), (std::vector<std::string>{"a.txt"}));
    EXPECT_TRUE(Contents("two/a.txt") == Contents("one/a.txt"));
}

// Within one file system a move renames: the very file arrives. In category 3 the older
// file of the same name goes first.
TEST_F(DialogTest, AMoveWithinOneFileSystemRenamesOverTheOlderFile) {
    Put("one/n.txt", "newer", "2021-01-01 10:00:00");
    Put("two/n.txt", "older", "2020-01-01 10:00:00");
    struct stat before{};
    stat(tree.HostPath("one/n.txt").c_str(), &before);
    RunCell(37, 17, Answer("a"));
    struct stat after{};
    ASSERT_EQ(stat(tree.HostPath("two/n.txt").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(Contents("two/n.txt"), "newer");
    EXPECT_FALSE(Exists("one/n.txt"));
}

}  // namespace
