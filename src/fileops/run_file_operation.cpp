#include <cstdlib>

#include "browse/category_menu.h"
#include "browse/tag_files.h"
#include "compare/read_and_compare.h"
#include "compare/show_summary.h"
#include "errors/error_screen.h"
#include "fileops/file_operation.h"
#include "fileops/one_file.h"
#include "host/console.h"
#include "host/dos.h"
#include "paths/enter_paths.h"
#include "screen/direct_output.h"
#include "screen/keys.h"
#include "screen/screen_display.h"
#include "shell/run_state.h"

namespace {

// The batch is shown about this often, not for every file, so showing never slows it.
constexpr int PresentEveryMs = 100;

// The progress figures of a batch: after All in the box's right panel, after Tag (whose
// totals stand there) in the left one.
struct ProgressPlace {
    int numberColumn;  // where the count's three columns start
    int panelLeft;     // the first blank cell a longer count may grow into
};

int CategoryOf(uint16_t status, int fromSide) {
    switch (status) {
        case Identical: return 5;
        case OnlyHere: return fromSide == 1 ? 1 : 2;
        case NewerHere: return fromSide == 1 ? 3 : 4;
        default: return fromSide == 1 ? 4 : 3;
    }
}

const char* OperationName(FileOperation operation) {
    switch (operation) {
        case OperationDelete: return "DELETE";
        case OperationCopy: return "COPY";
        default: return "MOVE";
    }
}

Text RightAligned(const Text& text, int width) {
    Text field = CharText(' ', text.length < width ? width - text.length : 0);
    AppendText(field, text);
    return field;
}

// A figure in its field of width columns, then its unit text in the label attribute.
void WriteFigure(int64_t value, int width, int column, int row, const char* unit) {
    MoveCursor(column, row);
    CurrentAttribute = BoxValueAttribute;
    WriteAtCursor(RightAligned(FigureText(value, "", width), width));
    CurrentAttribute = BoxLabelAttribute;
    WriteAtCursor(MakeText(unit));
}

void WriteTitle(FileOperation operation, int fromSide, int toSide) {
    Text title = MakeText(operation == OperationDelete ? "     DELETE Files From Drive "
                          : operation == OperationCopy ? "COPY Files From Drive "
                                                       : "MOVE Files From Drive ");
    AppendText(title, IntegerText(fromSide));
    if (operation != OperationDelete) {
        AppendChars(title, " to Drive ");
        AppendText(title, IntegerText(toSide));
    }
    MoveCursor(23, 10);
    CurrentAttribute = BoxLabelAttribute;
    WriteAtCursor(title);
}

// The count in full, right-aligned at its three columns and growing to the left over the
// blank cells of its panel; a count wider than the panel by the compact rule.
void WriteProcessed(const ProgressPlace& place, int32_t count, int64_t bytes) {
    const int right = place.numberColumn + 2;
    Text figure = IntegerText(count);
    if (figure.length > right - place.panelLeft + 1) figure = FigureText(count, "", right - place.panelLeft + 1);
    const int width = figure.length > 3 ? figure.length : 3;
    WriteAt(RightAligned(figure, width), right - width + 1, 13, BoxValueAttribute);
    WriteAt(RightAligned(FigureText(bytes, "", 7), 7), place.numberColumn - 4, 14, BoxValueAttribute);
}

ProgressPlace DrawProgressLabels(bool tagged) {
    if (tagged) {
        WriteCentred(MakeText("  Completed:"), 22, 12, 18, BoxLabelAttribute, BoxLabelAttribute);
        WriteCentred(MakeText("         Files"), 22, 13, 17, BoxLabelAttribute, BoxLabelAttribute);
        WriteCentred(MakeText("         Bytes"), 22, 14, 17, BoxLabelAttribute, BoxLabelAttribute);
    } else {
        WriteAt(MakeText("Completed:"), 45, 12, BoxLabelAttribute);
        WriteAt(MakeText("Files"), 51, 13, BoxLabelAttribute);
        WriteAt(MakeText("Bytes"), 51, 14, BoxLabelAttribute);
    }
    WritePadded(MakeText("   NAME:"), 22, 16, 37, BoxLabelAttribute);
    WritePadded(MakeText(" STATUS:"), 22, 18, 37, BoxLabelAttribute);
    return tagged ? ProgressPlace{28, 22} : ProgressPlace{47, 42};
}

// A refusal before anything is done: the reason in the box, the aborted message, the
// screen as it was.
void Refuse(const char* reason, FileOperation operation) {
    WriteCentred(MakeText(reason), 22, 16, 37, BoxValueAttribute, BoxValueAttribute);
    ReportAborted(MakeText(OperationName(operation)));
    RestoreScreen(1);
}

// Drive 1 and Drive 2 are one directory (however they were named): every file is its own
// partner, and deleting "one side" would delete both.
bool BothSidesOneDirectory() {
    DosFileFacts one{}, two{};
    return DosGetDirectoryFacts(runState.path1, one) == 0 && DosGetDirectoryFacts(runState.path2, two) == 0 &&
           one.device == two.device && one.inode == two.inode;
}

// A rename is a move only within one file system; otherwise the batch copies and deletes.
bool SameFileSystem(const Text& sourcePath, const Text& targetPath) {
    if (TextChar(sourcePath, 1) != TextChar(targetPath, 1)) return false;
    DosFileFacts source{}, target{};
    return DosGetDirectoryFacts(sourcePath, source) == 0 && DosGetDirectoryFacts(targetPath, target) == 0 &&
           source.device == target.device;
}

struct Batch {
    const Text& sourcePath;
    const Text& targetPath;
    const Text& otherPath;  // the other side's directory, also for a delete
    const FileTable& sourceTable;
    const FileTable& otherTable;
    int32_t otherCount;
    uint16_t status;
    FileOperation operation;
    bool renames;  // a move within one file system
};

enum StepEnd {
    StepGoOn,
    StepNoRoomBefore,  // the file does not fit: it is not tried, and the batch ends
    StepNoRoomAfter,   // a write failed and the file no longer fits: the batch ends after it
};

// Small copies are closed as a group: one wait for the disk for many files instead of one
// each. A copy of the group takes its name when the group is closed.
constexpr int GroupFiles = 32;
constexpr int64_t GroupFileBytes = int64_t{1} << 20;  // larger files are closed at once
constexpr int64_t GroupBytes = int64_t{16} << 20;

struct PendingCopy {
    int32_t index;
    bool hasPartner;
    SeenFile partner;
};
struct CopyGroup {
    PendingCopy files[GroupFiles];
    int count;
    int64_t bytes;
};

// The copy of a copy or of a move between file systems.
StepEnd CopyStep(const Batch& b, int32_t i, const Text& name, const SeenFile& seen, const SeenFile* partner,
                 CopyGroup* group, bool& keepGoing, FileOutcome& outcome) {
    const CopyRoom room = CheckFreeSpace(seen.size, b.targetPath, partner != nullptr ? partner->size : 0);
    if (room == NoRoom) {
        if (b.operation == OperationCopy) ShowNameField(name, FieldWidth);
        ReportInsufficientSpace();
        return StepNoRoomBefore;
    }
    const bool inGroup = group != nullptr && room == RoomBeside && seen.size < GroupFileBytes && group->count < GroupFiles;
    const int waiting = DosGroupFiles();
    outcome = CopyOneFile(b.sourcePath, b.targetPath, name, seen, partner, room, inGroup, keepGoing);
    if (inGroup && DosGroupFiles() > waiting) {
        group->files[group->count++] = PendingCopy{i, partner != nullptr, partner != nullptr ? *partner : SeenFile{}};
        group->bytes += seen.size;
    }
    return outcome == FileNoRoom ? StepNoRoomAfter : StepGoOn;
}

// Names the group's copies. A copy that failed at its close (the disk could not take its
// data, or a file took its name meanwhile) is told as any failed close is: retry copies it
// again, and when the disk is full the batch ends. False then.
bool CloseCopyGroup(const Batch& b, CopyGroup& group, bool& keepGoing) {
    int codes[GroupFiles];
    const int count = DosCloseGroup(codes, GroupFiles);
    bool roomLeft = true;
    for (int k = 0; k < count && roomLeft; ++k) {
        if (codes[k] == 0) continue;
        const PendingCopy& pending = group.files[k];
        const FileEntry& entry = b.sourceTable.entries[pending.index];
        const Text name = EntryName(b.sourceTable, pending.index);
        const SeenFile seen{entry.size, entry.stamp};
        const SeenFile* partner = pending.hasPartner ? &pending.partner : nullptr;
        ShowNameField(name, FieldWidth);
        bool retry = false;
        ShowErrorScreen(codes[k], retry);
        if (retry) {
            roomLeft = CopyOneFile(b.sourcePath, b.targetPath, name, seen, partner, RoomBeside, false, keepGoing) != FileNoRoom;
        } else if (codes[k] != DosReadFault) {
            roomLeft = CheckFreeSpace(seen.size, b.targetPath, partner != nullptr ? partner->size : 0) != NoRoom;
        }
    }
    group.count = 0;
    group.bytes = 0;
    return roomLeft;
}

StepEnd ProcessOne(const Batch& b, int32_t i, const SeenFile* partner, CopyGroup& group, bool& keepGoing) {
    const FileEntry& entry = b.sourceTable.entries[i];
    const Text name = EntryName(b.sourceTable, i);
    const SeenFile seen{entry.size, entry.stamp};
    const Text noPartner = MakeText("");
    FileOutcome outcome = FileLeft;
    switch (b.operation) {
        case OperationDelete:
            DeleteOneFile(b.sourcePath, name, entry.attr, seen, partner != nullptr ? b.otherPath : noPartner,
                          b.status == Identical, keepGoing);
            return StepGoOn;
        case OperationCopy:
            return CopyStep(b, i, name, seen, partner, &group, keepGoing, outcome);
        case OperationMove:
            break;
    }
    if (b.renames) {
        // The older file of the same name goes first (a rename never replaces); the
        // read-only question follows the source's attribute, as it always has. When it
        // stays, so does the source.
        if (partner != nullptr &&
            DeleteOneFile(b.targetPath, name, entry.attr, *partner, b.sourcePath, false, keepGoing) != FileDone)
            return StepGoOn;
        MoveOneFile(b.sourcePath, b.targetPath, name, keepGoing);
        return StepGoOn;
    }
    // Between file systems: the source goes only after its copy is complete, closed, and
    // its name durable (a crash must not take back the copy but keep the delete).
    const StepEnd end = CopyStep(b, i, name, seen, partner, nullptr, keepGoing, outcome);
    if (outcome == FileDone && WithRetry([&] { return DosCommitDirectory(b.targetPath); }) == 0) {
        DeleteOneFile(b.sourcePath, name, entry.attr, seen, b.targetPath, false, keepGoing);
    } else if (outcome == FileDone || outcome == FileLeft) {
        ReportLeftAlone("NOT MOVED: SOURCE KEPT", "MOVE", keepGoing);
    }
    return end;
}

void RunBatch(const Batch& b, const uint8_t* tags, int32_t sourceCount, const ProgressPlace& place,
              bool& keepGoing) {
    int32_t processedCount = 0;
    int64_t processedBytes = 0;
    int32_t j = 1;  // the partner walk: both tables are in name order
    CopyGroup group{};
    for (int32_t i = 1; i <= sourceCount; ++i) {
        if (tags[i] == 0 || !keepGoing) continue;
        const SeenFile* partner = nullptr;
        SeenFile partnerSeen{};
        if (b.status != OnlyHere) {
            while (j <= b.otherCount && CompareEntryNames(b.otherTable, j, b.sourceTable, i) < 0) ++j;
            if (j <= b.otherCount && CompareEntryNames(b.otherTable, j, b.sourceTable, i) == 0) {
                partnerSeen = SeenFile{b.otherTable.entries[j].size, b.otherTable.entries[j].stamp};
                partner = &partnerSeen;
            }
        }
        StepEnd end = ProcessOne(b, i, partner, group, keepGoing);
        if (end == StepNoRoomBefore) break;
        // Counted whatever the outcome: done, declined or failed.
        ++processedCount;
        processedBytes += b.sourceTable.entries[i].size;
        WriteProcessed(place, processedCount, processedBytes);
        if ((group.count == GroupFiles || group.bytes >= GroupBytes) && !CloseCopyGroup(b, group, keepGoing))
            end = StepNoRoomAfter;
        if (end == StepNoRoomAfter) {
            ReportInsufficientSpace();
            break;
        }
    }
    // The copies still in the group are complete: they take their names, whatever ended the
    // batch.
    if (group.count > 0 && !CloseCopyGroup(b, group, keepGoing)) ReportInsufficientSpace();
}

}  // namespace

bool RunFileOperation(const Text& sourcePath, const Text& targetPath, const FileTable& sourceTable,
                      const FileTable& targetTable, int32_t sourceCount, int32_t targetCount, uint16_t status,
                      FileOperation operation, int fromSide, int toSide) {
    int32_t taggedCount = 1;  // only the tag selector can make it 0
    SaveScreen(1);
    char answer = 'N';
    bool keepGoing = true;

    ShowPromptLine(0);
    ShowScreen(BuiltInLibrary, "KELVCOPY");
    const int category = CategoryOf(status, fromSide);
    WriteAt(MakeText("Total in Category"), 23, 12, BoxLabelAttribute);
    WriteFigure(runState.categoryCount[category], 7, 25, 13, " Files");
    WriteFigure(runState.categoryBytes[category], 7, 25, 14, " Bytes");
    WriteTitle(operation, fromSide, toSide);

    if (operation == OperationDelete && status != OnlyHere && BothSidesOneDirectory()) {
        Refuse("BOTH DRIVES ARE ONE DIRECTORY", operation);
        return true;
    }
    // The tags live only here, one byte an entry; the tables are never written.
    uint8_t* tags = static_cast<uint8_t*>(std::calloc(static_cast<std::size_t>(sourceCount) + 1, 1));
    if (tags == nullptr) {
        Refuse("NOT ENOUGH MEMORY TO MARK THE FILES", operation);
        return true;
    }

    const uint8_t key = ReadKeyInSet(MakeText("aAqQtT"), MakeText(""));
    const bool tagging = key == 't' || key == 'T';
    if (key == 'a' || key == 'A') {
        for (int32_t i = 1; i <= sourceCount; ++i) {
            if (sourceTable.entries[i].status == status) tags[i] = 1;
        }
        answer = 'Y';
    } else if (tagging) {
        TagFiles(sourceCount, status, sourcePath, sourceTable, tags, keepGoing, taggedCount);
        answer = 'Y';
    }

    if ((key == 'a' || key == 'A') && operation == OperationDelete) {
        WriteAt(MakeText(" DELETE ALL FILES IN THIS CATEGORY "), 23, 16, BoxLabelAttribute);
        WriteCentred(MakeText("ARE YOU SURE? <Y/N>"), 23, 18, 35, BoxWarningAttribute, BoxWarningAttribute);
        uint8_t sure = 0;
        do {
            sure = ReadKeyCode();
            if (sure >= 'a' && sure <= 'z') sure = static_cast<uint8_t>(sure - 0x20);
        } while (sure != 'Y' && sure != 'N');
        answer = static_cast<char>(sure);
        HideCursor();
    }

    if (taggedCount == 0 && keepGoing) {
        WriteCentred(MakeText("NO FILES TAGGED"), 22, 16, 37, BoxValueAttribute, BoxValueAttribute);
        ReportAborted(MakeText("TAG"));
        answer = 'N';
    }

    ShowPromptLine(7);
    if (answer != 'Y' || !keepGoing) {
        std::free(tags);
        RestoreScreen(1);
        return true;
    }

    const ProgressPlace place = DrawProgressLabels(tagging);
    const Text& otherPath = fromSide == 1 ? runState.path2 : runState.path1;
    const Batch batch{sourcePath, targetPath, otherPath, sourceTable, targetTable, targetCount, status, operation,
                      operation == OperationMove && SameFileSystem(sourcePath, targetPath)};
    ConsolePresent();
    ConsolePacePresents(PresentEveryMs);
    RunBatch(batch, tags, sourceCount, place, keepGoing);
    ConsolePacePresents(0);
    std::free(tags);
    // What the batch wrote is on the disk when it ends, names included.
    if (operation != OperationDelete) WithRetry([&] { return DosCommitDirectory(targetPath); });

    ClearBox(22, 16, 58, 16, BoxBlankAttribute);
    WriteCentred(MakeText("Reading and Comparing"), 22, 18, 35, BoxValueAttribute, BoxValueAttribute);
    ConsolePresent();
    // The tables the batch read from are rebuilt here; nothing of them is used after this.
    const int failedSide = ReadAndCompare();
    if (runState.scanFailed == 0) return true;
    // As at start: the box says which directory and why, then the title step takes over.
    ShowPathFailure(failedSide == 2 ? runState.path2 : runState.path1, runState.scanFailure);
    return false;
}
