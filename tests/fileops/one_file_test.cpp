// One file at a time, under every fault the DOS layer can be made to show: whatever
// fails, the old target (or no file) stays, the source is untouched, and no temporary is
// left behind. A copy is complete, byte for byte and to the nanosecond of its time.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "fileops/fileops_support.h"
#include "support/small_disk.h"

namespace {

class OneFileTest : public FileOpsTest {
protected:
    SmallDisk disk;  // declared after the tree: unmounted before the tree is removed

    SeenFile Seen(const char* dosName) {
        DosFileFacts facts{};
        EXPECT_EQ(DosGetFileFacts(MakeText(dosName), facts), DosOk) << dosName;
        return SeenFile{facts.size, facts.stamp};
    }
    // Runs a routine in the box; at each key wait the box's STATUS row is noted and answer
    // pushed (Esc, or any other key).
    HeadlessOutcome InBox(const std::function<void()>& routine, uint8_t answer = 'x') {
        DrawBox();
        notes.clear();
        HeadlessOnKeyWait([this, answer] {
            notes.push_back(Field(22, 18, 37));
            notes.push_back(Field(22, 19, 37));
            HeadlessPushKey(answer, answer == EscKey ? EscScan : 0x2D);
        });
        return HeadlessRun(routine);
    }
    bool Noted(const std::string& text) const {
        return std::any_of(notes.begin(), notes.end(),
                           [&](const std::string& n) { return n.find(text) != std::string::npos; });
    }
    std::vector<std::string> notes;
    bool keepGoing = true;
};

TEST_F(OneFileTest, ACopyKeepsEveryByteAndTheExactTimeAndAReadOnlySourceCanBeCopied) {
    Put("one/new.dat", Pattern(200000), "2021-03-04 05:06:07");
    SetTime("one/new.dat", "2021-03-04 05:06:07", 123456789);
    chmod(tree.HostPath("one/new.dat").c_str(), 0444);
    Put("one/empty", "", "2020-01-01 00:00:01");
    Put("one/rep.dat", Pattern(5000, 1), "2021-01-01 10:00:00");
    Put("two/rep.dat", "old", "2019-01-01 10:00:00");
    const SeenFile replaced = Seen("D:\\TWO\\rep.dat");
    FileOutcome outcomes[3] = {};
    InBox([&] {
        outcomes[0] = CopyOneFile(runState.path1, runState.path2, MakeText("new.dat"), Seen("D:\\ONE\\new.dat"),
                                  nullptr, RoomBeside, false, keepGoing);
        EXPECT_EQ(Field(31, 16, 27), "new.dat        200000 bytes");
        outcomes[1] = CopyOneFile(runState.path1, runState.path2, MakeText("empty"), Seen("D:\\ONE\\empty"),
                                  nullptr, RoomBeside, false, keepGoing);
        outcomes[2] = CopyOneFile(runState.path1, runState.path2, MakeText("rep.dat"), Seen("D:\\ONE\\rep.dat"),
                                  &replaced, RoomBeside, false, keepGoing);
    });
    for (FileOutcome outcome : outcomes) EXPECT_EQ(outcome, FileDone);
    EXPECT_TRUE(notes.empty()) << "nothing to tell";
    for (const char* name : {"new.dat", "empty", "rep.dat"}) {
        EXPECT_TRUE(Contents(std::string("two/") + name) == Contents(std::string("one/") + name)) << name;
        EXPECT_EQ(TimeNs(std::string("two/") + name), TimeNs(std::string("one/") + name)) << name;
    }
    EXPECT_EQ(Names("two"), (std::vector<std::string>{"empty", "new.dat", "rep.dat"}));
    EXPECT_EQ(DosGetVerify(), 1) << "copies are written through to the disk";
    EXPECT_TRUE(keepGoing);
}

// The create fails: a name that appeared since the comparison (never replaced), or a
// refusal of the disk. The error box tells it; nothing changes.
TEST_F(OneFileTest, AFailedCreateLeavesBothFilesAsTheyWere) {
    Put("one/x.txt", "source", "2021-01-01 10:00:00");
    const SeenFile source = Seen("D:\\ONE\\x.txt");
    Put("two/x.txt", "appeared meanwhile", "2021-06-01 10:00:00");
    FileOutcome outcome = FileDone;
    InBox([&] { outcome = CopyOneFile(runState.path1, runState.path2, MakeText("x.txt"), source, nullptr, RoomBeside, false, keepGoing); });
    EXPECT_EQ(outcome, FileLeft);
    EXPECT_TRUE(Noted("File Access Denied"));
    EXPECT_EQ(Contents("two/x.txt"), "appeared meanwhile");

    const SeenFile replaced = Seen("D:\\TWO\\x.txt");
    DosInjectFailure(SvcCreate, DosWriteProtected);
    InBox([&] { outcome = CopyOneFile(runState.path1, runState.path2, MakeText("x.txt"), source, &replaced, RoomBeside, false, keepGoing); },
          EscKey);
    EXPECT_EQ(outcome, FileLeft);
    EXPECT_TRUE(Noted("Disk Is Write-Protected"));
    EXPECT_EQ(Contents("two/x.txt"), "appeared meanwhile");
    EXPECT_EQ(Contents("one/x.txt"), "source");
    EXPECT_EQ(Names("two"), (std::vector<std::string>{"x.txt"}));
}

// A read, a write or the close fails in the middle of the copy: the error box with its
// code; abort leaves the old target (or none), retry copies the file again from its start.
TEST_F(OneFileTest, AFailureInTheMiddleLeavesTheOldTargetAndRetryStartsAgain) {
    struct Fault {
        DosService service;
        int code;
        int after;
        const char* message;
    };
    const Fault faults[] = {
        {SvcWrite, DosWriteFault, 3, "Disk Write Error...Disk Full?"},
        {SvcWrite, DosWriteProtected, 1, "Disk Is Write-Protected"},
        {SvcRead, DosReadFault, 5, "Disk Read Error"},
        {SvcClose, DosWriteFault, 1, "Disk Write Error...Disk Full?"},  // the source's close first
    };
    copyStepBytes = 4096;
    const std::string bytes = Pattern(64 * 1024);
    Put("one/data.bin", bytes, "2021-01-01 10:00:00");
    const SeenFile source = Seen("D:\\ONE\\data.bin");
    for (const Fault& fault : faults) {
        for (bool replacing : {true, false}) {
            for (bool retry : {false, true}) {
                SCOPED_TRACE(::testing::Message() << fault.message << " after " << fault.after
                                                  << (replacing ? ", replacing" : ", new") << (retry ? ", retry" : ", abort"));
                if (replacing) Put("two/data.bin", "old", "2019-01-01 10:00:00");
                const SeenFile replaced = replacing ? Seen("D:\\TWO\\data.bin") : SeenFile{};
                DosInjectFailure(fault.service, fault.code, 1, fault.after);
                FileOutcome outcome = FileDone;
                keepGoing = true;
                InBox([&] {
                    outcome = CopyOneFile(runState.path1, runState.path2, MakeText("data.bin"), source,
                                          replacing ? &replaced : nullptr, RoomBeside, false, keepGoing);
                }, retry ? 'x' : EscKey);
                EXPECT_TRUE(Noted(fault.message));
                EXPECT_TRUE(Contents("one/data.bin") == bytes) << "the source is untouched";
                if (retry) {
                    EXPECT_EQ(outcome, FileDone);
                    EXPECT_TRUE(Contents("two/data.bin") == bytes);
                } else {
                    EXPECT_EQ(outcome, FileLeft);
                    EXPECT_EQ(Exists("two/data.bin"), replacing);
                    if (replacing) {
                        EXPECT_EQ(Contents("two/data.bin"), "old");
                    }
                }
                EXPECT_EQ(Names("two").size(), retry || replacing ? 1u : 0u) << "no temporary";
                std::filesystem::remove(tree.HostPath("two/data.bin"));
                DosClearFailures();
            }
        }
    }
}

// What was compared is what is copied: a source that changed since, or changes while it is
// read, is not copied, and the user is told.
TEST_F(OneFileTest, ASourceThatChangesIsNeverCopied) {
    enum Change { Before, Shrinks, Grows, RewrittenSameSize };
    copyStepBytes = 4096;
    for (Change change : {Before, Shrinks, Grows, RewrittenSameSize}) {
        SCOPED_TRACE(change);
        Put("one/log.txt", Pattern(64 * 1024), "2021-01-01 10:00:00");
        Put("two/log.txt", "old", "2019-01-01 10:00:00");
        const SeenFile source = Seen("D:\\ONE\\log.txt");
        const SeenFile replaced = Seen("D:\\TWO\\log.txt");
        const std::string path = tree.HostPath("one/log.txt");
        if (change == Before) Put("one/log.txt", Pattern(64 * 1024 + 1), "2021-01-01 10:00:00");
        bool changed = change == Before;
        // Each step of the copy takes 100 ms, so the percentage is shown (and seen) at each.
        HeadlessClockStep(100);
        HeadlessOnPresent([&] {
            if (changed) return;
            changed = true;
            if (change == Shrinks) (void)!truncate(path.c_str(), 1000);
            if (change == Grows) std::ofstream(path, std::ios::binary | std::ios::app) << "more";
            if (change == RewrittenSameSize) {
                std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
                f.seekp(10);
                f << "XYZ";
            }
        });
        FileOutcome outcome = FileDone;
        InBox([&] { outcome = CopyOneFile(runState.path1, runState.path2, MakeText("log.txt"), source, &replaced, RoomBeside, false, keepGoing); });
        HeadlessOnPresent(nullptr);
        HeadlessClockStep(0);
        EXPECT_TRUE(changed);
        EXPECT_EQ(outcome, FileLeft);
        EXPECT_TRUE(Noted("SOURCE CHANGED: NOT COPIED"));
        EXPECT_TRUE(Noted("Any Key"));
        EXPECT_EQ(Contents("two/log.txt"), "old");
        EXPECT_EQ(Names("two"), (std::vector<std::string>{"log.txt"}));
    }
}

// Nothing the comparison did not see is overwritten: a target written or removed since,
// or one that is the source itself under another name.
TEST_F(OneFileTest, ATargetThatIsNoLongerTheOneComparedIsNeverReplaced) {
    enum Change { Rewritten, Removed, LinkToSource };
    for (Change change : {Rewritten, Removed, LinkToSource}) {
        SCOPED_TRACE(change);
        Put("one/t.txt", "newer", "2021-01-01 10:00:00");
        std::filesystem::remove(tree.HostPath("two/t.txt"));
        if (change == LinkToSource) {
            tree.Symlink(tree.HostPath("one/t.txt"), "two/t.txt");
        } else {
            Put("two/t.txt", "older", "2019-01-01 10:00:00");
        }
        const SeenFile source = Seen("D:\\ONE\\t.txt");
        const SeenFile replaced = Seen("D:\\TWO\\t.txt");
        if (change == Rewritten) Put("two/t.txt", "edited since", "2021-02-02 10:00:00");
        if (change == Removed) std::filesystem::remove(tree.HostPath("two/t.txt"));
        FileOutcome outcome = FileDone;
        InBox([&] { outcome = CopyOneFile(runState.path1, runState.path2, MakeText("t.txt"), source, &replaced, RoomBeside, false, keepGoing); });
        EXPECT_EQ(outcome, FileLeft);
        EXPECT_TRUE(Noted(change == LinkToSource ? "SAME FILE ON BOTH: KEPT" : "TARGET CHANGED: NOT COPIED"));
        EXPECT_EQ(Contents("one/t.txt"), "newer");
        if (change == Rewritten) {
            EXPECT_EQ(Contents("two/t.txt"), "edited since");
        }
        if (change == Removed) {
            EXPECT_FALSE(Exists("two/t.txt"));
        }
    }
}

// A real full disk: a write fails with no room (the disk filled after the check); the old
// target stays, nothing is left on the disk, and as the file no longer fits the batch ends.
TEST_F(OneFileTest, AFullDiskLeavesTheOldTargetAndEndsTheBatch) {
    MOUNT_SMALL_DISK_OR_SKIP(disk, tree.HostPath("two"), 256 * 1024);
    Put("two/big.dat", "old", "2019-01-01 10:00:00");
    Put("one/big.dat", Pattern(1024 * 1024), "2021-01-01 10:00:00");
    const SeenFile replaced = Seen("D:\\TWO\\big.dat");
    const int64_t freeBefore = DosFreeSpaceOf(runState.path2);
    FileOutcome outcome = FileDone;
    InBox([&] {
        outcome = CopyOneFile(runState.path1, runState.path2, MakeText("big.dat"), Seen("D:\\ONE\\big.dat"), &replaced,
                              RoomBeside, false, keepGoing);
    }, EscKey);
    EXPECT_TRUE(Noted("Disk Write Error...Disk Full?"));
    EXPECT_EQ(outcome, FileNoRoom);
    EXPECT_EQ(Contents("two/big.dat"), "old");
    EXPECT_EQ(Names("two"), (std::vector<std::string>{"big.dat"}));
    EXPECT_EQ(DosFreeSpaceOf(runState.path2), freeBefore) << "the unfinished copy gave its room back";
}

// A replacement with room only in place of the old file is written over it.
TEST_F(OneFileTest, AReplacementThatFitsOnlyInPlaceIsWrittenOverTheOldFile) {
    MOUNT_SMALL_DISK_OR_SKIP(disk, tree.HostPath("two"), 256 * 1024);
    Put("two/big.dat", Pattern(160 * 1024, 3), "2019-01-01 10:00:00");
    const std::string bytes = Pattern(150 * 1024);
    Put("one/big.dat", bytes, "2021-01-01 10:00:00");
    const SeenFile replaced = Seen("D:\\TWO\\big.dat");
    const SeenFile source = Seen("D:\\ONE\\big.dat");
    DrawBox();
    const CopyRoom room = CheckFreeSpace(source.size, runState.path2, replaced.size);
    ASSERT_EQ(room, RoomInPlace) << DosFreeSpaceOf(runState.path2);
    FileOutcome outcome = FileLeft;
    InBox([&] { outcome = CopyOneFile(runState.path1, runState.path2, MakeText("big.dat"), source, &replaced, room, false, keepGoing); });
    EXPECT_EQ(outcome, FileDone);
    EXPECT_TRUE(Contents("two/big.dat") == bytes) << "the old file's longer tail is cut";
    EXPECT_EQ(TimeNs("two/big.dat"), TimeNs("one/big.dat"));
}

// kill -9 in the middle of a copy: afterwards only the old target is there, or at most a
// hidden temporary of the program's own (on file systems without unnamed files), which
// the next reading of the directory removes.
TEST_F(OneFileTest, KillNineInTheMiddleOfACopyLeavesTheOldTarget) {
    copyStepBytes = 64 * 1024;
    Put("one/big.dat", Pattern(4 * 1024 * 1024), "2021-01-01 10:00:00");
    Put("one/new.dat", Pattern(4 * 1024 * 1024, 5), "2021-01-01 10:00:00");
    for (bool named : {false, true}) {
        for (bool replacing : {true, false}) {
            SCOPED_TRACE(::testing::Message() << (named ? "named" : "unnamed") << (replacing ? " replacing" : " new"));
            const char* name = replacing ? "big.dat" : "new.dat";
            Put("two/big.dat", "old", "2019-01-01 10:00:00");
            const SeenFile replaced = Seen("D:\\TWO\\big.dat");
            const SeenFile source = Seen(replacing ? "D:\\ONE\\big.dat" : "D:\\ONE\\new.dat");
            DosUseNamedTemporaries(named);
            int ready[2];
            ASSERT_EQ(pipe(ready), 0);
            pid_t child = fork();
            if (child == 0) {
                // The copy runs until its first progress shows, says so, and waits to be killed.
                HeadlessClockStep(100);
                HeadlessOnPresent([&] {
                    (void)!write(ready[1], "!", 1);
                    for (;;) pause();
                });
                InBox([&] { CopyOneFile(runState.path1, runState.path2, MakeText(name), source, replacing ? &replaced : nullptr, RoomBeside, false, keepGoing); });
                _exit(1);
            }
            close(ready[1]);  // so that a child that ends without a word ends the read
            char byte = 0;
            const ssize_t got = read(ready[0], &byte, 1);
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            close(ready[0]);
            ASSERT_EQ(got, 1) << "the copy never got going";
            std::vector<std::string> names = Names("two");
            EXPECT_EQ(Contents("two/big.dat"), "old");
            EXPECT_EQ(names.size(), named ? 2u : 1u);
            if (named && names.size() == 2) {
                EXPECT_EQ(names[0].rfind(".kelvarin-" + std::to_string(child) + "-", 0), 0u) << names[0];
            }
            Compare();  // the next reading of the directory
            EXPECT_EQ(Names("two"), (std::vector<std::string>{"big.dat"}));
        }
    }
}

// Esc while a long file is copied stops that file too; the old target stays. A copy in
// place (no old file is left to keep) is finished first.
TEST_F(OneFileTest, EscDuringALongFileAbandonsItsCopy) {
    copyStepBytes = 4096;
    const std::string bytes = Pattern(1024 * 1024);
    Put("one/long.dat", bytes, "2021-01-01 10:00:00");
    for (CopyRoom room : {RoomBeside, RoomInPlace}) {
        SCOPED_TRACE(room);
        Put("two/long.dat", "old", "2019-01-01 10:00:00");
        const SeenFile replaced = Seen("D:\\TWO\\long.dat");
        HeadlessClockStep(20);
        HeadlessPushKey(EscKey, EscScan);
        keepGoing = true;
        FileOutcome outcome = FileDone;
        InBox([&] { outcome = CopyOneFile(runState.path1, runState.path2, MakeText("long.dat"), Seen("D:\\ONE\\long.dat"), &replaced, room, false, keepGoing); });
        HeadlessClockStep(0);
        EXPECT_FALSE(keepGoing);
        EXPECT_TRUE(Noted(">> COPY ABORTED <<"));
        if (room == RoomBeside) {
            EXPECT_EQ(outcome, FileStopped);
            EXPECT_EQ(Contents("two/long.dat"), "old");
            EXPECT_LT(HeadlessClock(), 2000) << "stopped soon after the first second";
        } else {
            EXPECT_EQ(outcome, FileDone);
            EXPECT_TRUE(Contents("two/long.dat") == bytes);
        }
        EXPECT_EQ(Names("two"), (std::vector<std::string>{"long.dat"}));
    }
}

// A file that is also the other side's (a link, either way, or a second hard link) is
// never deleted; nor one that changed since the comparison.
TEST_F(OneFileTest, DeleteLeavesAFileThatChangedOrIsAlsoTheOtherSides) {
    // PartnerGone: the other side's copy, which the comparison saw, is gone by the time of
    // the delete; deleting this one would lose the file's last copy.
    enum Case { Changed, LinkOnTwo, LinkOnOne, HardLink, PartnerGone };
    for (Case c : {Changed, LinkOnTwo, LinkOnOne, HardLink, PartnerGone}) {
        SCOPED_TRACE(c);
        std::filesystem::remove(tree.HostPath("one/f.txt"));
        std::filesystem::remove(tree.HostPath("two/f.txt"));
        Put(c == LinkOnOne ? "two/f.txt" : "one/f.txt", "the only copy", "2021-01-01 10:00:00");
        if (c == Changed) Put("two/f.txt", "other", "2021-01-01 10:00:00");
        if (c == LinkOnTwo) tree.Symlink(tree.HostPath("one/f.txt"), "two/f.txt");
        if (c == LinkOnOne) tree.Symlink(tree.HostPath("two/f.txt"), "one/f.txt");
        if (c == HardLink) {
            ASSERT_EQ(link(tree.HostPath("one/f.txt").c_str(), tree.HostPath("two/f.txt").c_str()), 0);
        }
        const SeenFile seen = Seen("D:\\ONE\\f.txt");
        if (c == Changed) Put("one/f.txt", "the only copy, edited", "2021-01-01 10:00:00");
        FileOutcome outcome = FileDone;
        InBox([&] { outcome = DeleteOneFile(runState.path1, MakeText("f.txt"), 0, seen, runState.path2, true, keepGoing); });
        EXPECT_EQ(outcome, FileLeft);
        EXPECT_TRUE(Noted(c == Changed       ? "FILE CHANGED: NOT DELETED"
                          : c == PartnerGone ? "OTHER COPY GONE: KEPT"
                                             : "SAME FILE ON BOTH: KEPT"));
        EXPECT_TRUE(Exists("one/f.txt"));
        EXPECT_EQ(Contents("one/f.txt"), c == Changed ? "the only copy, edited" : "the only copy");
    }
}

TEST_F(OneFileTest, AMoveNeverRenamesOverAFileThatAppeared) {
    Put("one/m.txt", "moving", "2021-01-01 10:00:00");
    Put("two/m.txt", "appeared meanwhile", "2021-01-01 10:00:00");
    FileOutcome outcome = FileDone;
    InBox([&] { outcome = MoveOneFile(runState.path1, runState.path2, MakeText("m.txt"), keepGoing); });
    EXPECT_EQ(outcome, FileLeft);
    EXPECT_TRUE(Noted("File Access Denied"));
    EXPECT_EQ(Contents("one/m.txt"), "moving");
    EXPECT_EQ(Contents("two/m.txt"), "appeared meanwhile");
}

}  // namespace
