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

void Fail(const Text& reason, int32_t& count, int16_t& scanFailed) {
    // A side that was not read completely is never compared: nothing of it stays counted.
    count = 0;
    scanFailed = 1;
    runState.scanFailure = reason;
}

}  // namespace

int PathDriveNumber(const Text& path) {
    int drive = DriveLetterNumber(path);
    if (drive == 0) drive = DriveLetterNumber(runState.startDirectory);
    return drive;
}

void ReadDirectory(Text path, FileTable& table, int32_t& count, int16_t& scanFailed) {
    scanFailed = 0;
    runState.scanFailure = Text{};
    count = 0;

    int drive = PathDriveNumber(path);
    if (drive != 0) runState.freeBytes[drive] = DosFreeSpace(drive);

    int code = DosChangeDirectory(runState.startDirectory);
    if (code != 0) RunTimeStop(code, "ReadDirectory");

    if (path.length == 0) {
        Fail(MakeText("no directory given"), count, scanFailed);
        return;
    }
    // The search pattern is the directory, a backslash and "*.*" ("*" names every file
    // too, one character shorter). A pattern that does not fit is never cut.
    Text pattern = path;
    if (pattern.chars[pattern.length - 1] != '\\') AppendChar(pattern, '\\');
    if (pattern.length <= MaxTextLength - 3) {
        AppendChars(pattern, "*.*");
    } else if (pattern.length < MaxTextLength && pattern.chars[pattern.length - 1] == '\\') {
        AppendChar(pattern, '*');
    } else {
        Fail(MakeText("path too long to search"), count, scanFailed);
        return;
    }

    ResetTable(table);
    SearchRecord record{};
    code = DosFindFirst(pattern, 0, record);
    if (code == DosNoMoreFiles) return;  // an empty side
    int32_t stored = 0;
    while (code == 0) {
        bool dotEntry = record.attr == AttrDirectory && record.name.length <= 3;
        if (!dotEntry) {
            if (stored == entryLimit) {
                DosEndSearch(record);
                Text reason = MakeText("more than ");
                AppendText(reason, IntegerText(entryLimit));
                AppendChars(reason, " files, the most one side can hold");
                Fail(reason, count, scanFailed);
                return;
            }
            if (!StoreEntry(table, stored + 1, record.name.chars, record.name.length, record.stamp,
                            record.size, record.attr)) {
                DosEndSearch(record);
                Fail(MakeText("not enough memory to hold its files"), count, scanFailed);
                return;
            }
            ++stored;
        }
        code = DosFindNext(record);
    }
    if (code != DosNoMoreFiles) {
        if (record.searchId != 0) DosEndSearch(record);
        Fail(DirectoryFailureReason(code, "cannot be read"), count, scanFailed);
        return;
    }
    count = stored;
}
