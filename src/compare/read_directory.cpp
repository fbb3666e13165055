#include "compare/read_directory.h"

#include "host/console.h"
#include "host/dos.h"
#include "shell/run_state.h"

namespace {

int DriveLetterNumber(const Text& path) {
    if (path.length < 2 || path.chars[1] != ':') return 0;
    unsigned char letter = static_cast<unsigned char>(path.chars[0]);
    if (letter >= 'a' && letter <= 'z') letter = static_cast<unsigned char>(letter - 0x20);
    if (letter < 'A' || letter > 'Z') return 0;
    return letter - 0x40;
}

void RecordFreeSpace(const Text& path) {
    int drive = PathDriveNumber(path);
    if (drive != 0) runState.freeBytes[drive] = DosFreeSpace(drive);
}

// The directory as a search would name it: the path with its trailing backslash, where
// "*.*" (or "*", which names every file too and is one character shorter) still fits in
// a DOS string. A path too long for that is never cut: reason says why it is not read.
bool SearchDirectory(const Text& path, Text& directory, Text& reason) {
    directory = path;
    if (path.length == 0) {
        reason = MakeText("no directory given");
        return false;
    }
    if (directory.chars[directory.length - 1] != '\\') AppendChar(directory, '\\');
    if (directory.length >= MaxTextLength || directory.chars[directory.length - 1] != '\\') {
        reason = MakeText("path too long to search");
        return false;
    }
    return true;
}

Text OutcomeReason(const ListingResult& result) {
    switch (result.outcome) {
        case ListingFailed: return DirectoryFailureReason(result.code, "cannot be read");
        case ListingTooMany: {
            Text reason = MakeText("more than ");
            AppendText(reason, IntegerText(entryLimit));
            AppendChars(reason, " files, the most one side can hold");
            return reason;
        }
        case ListingNoMemory: return MakeText("not enough memory to hold its files");
        case ListingTooLarge: return MakeText("a file of 32 PiB or more, too large to count");
        case ListingDone: break;
    }
    return Text{};
}

// A side that was not read completely is never compared: nothing of it stays counted.
int Fail(int side, const Text& reason) {
    (side == 1 ? runState.count1 : runState.count2) = 0;
    runState.scanFailed = 1;
    runState.scanFailure = reason;
    return side;
}

}  // namespace

int PathDriveNumber(const Text& path) {
    int drive = DriveLetterNumber(path);
    if (drive == 0) drive = DriveLetterNumber(runState.startDirectory);
    return drive;
}

int ReadDirectories() {
    RunState& s = runState;
    s.scanFailed = 0;
    s.scanFailure = Text{};
    s.count1 = 0;
    s.count2 = 0;
    RecordFreeSpace(s.path1);
    RecordFreeSpace(s.path2);

    int code = DosChangeDirectory(s.startDirectory);
    if (code != 0) RunTimeStop(code, "ReadDirectories");

    Text directory1{}, directory2{}, reason1{}, reason2{};
    bool usable1 = SearchDirectory(s.path1, directory1, reason1);
    bool usable2 = usable1 && SearchDirectory(s.path2, directory2, reason2);
    ListingResult result1{}, result2{};
    DosReadListings(usable1 ? directory1 : Text{}, usable2 ? directory2 : Text{}, entryLimit, s.table1,
                    s.table2, result1, result2);
    if (!usable1) return Fail(1, reason1);
    if (result1.outcome != ListingDone) return Fail(1, OutcomeReason(result1));
    s.count1 = result1.count;
    if (!usable2) return Fail(2, reason2);
    if (result2.outcome != ListingDone) return Fail(2, OutcomeReason(result2));
    s.count2 = result2.count;
    return 0;
}
