#include <algorithm>

#include "compare/show_summary.h"
#include "fileops/one_file.h"
#include "host/console.h"
#include "host/dos.h"
#include "screen/direct_output.h"
#include "shell/verify_flag.h"

int64_t copyStepBytes = int64_t{8} << 20;

namespace {

// Room for the name before the size that is written at column 45, with a blank between.
constexpr int CopyNameWidth = 13;
constexpr int64_t ShowEveryMs = 100;
// A file that takes longer than this can be stopped by Esc before it is complete.
constexpr int64_t LongCopyMs = 1000;

enum AttemptEnd { AttemptDone, AttemptLeft, AttemptStopped, AttemptFailed };

// How an attempt failed: the DOS code, and whether the target had been created (the
// failure was a read, a write or the close of the copy).
struct AttemptFailure {
    int code;
    bool inTransfer;
};

void ShowPercent(int64_t copied, int64_t size) {
    Text status = MakeText("COPYING FILE  ");
    AppendText(status, IntegerText(copied * 100 / size));
    AppendChar(status, '%');
    WritePadded(status, FieldColumn, 18, FieldWidth, BoxValueAttribute);
    ConsolePresent();
}

bool SameFile(const DosFileFacts& a, const DosFileFacts& b) { return a.device == b.device && a.inode == b.inode; }

// The target is still the file the comparison saw, and not the source under another name.
AttemptEnd CheckTarget(const Text& to, const SeenFile* replaced, const DosFileFacts& source, bool& keepGoing,
                       AttemptFailure& failure) {
    if (replaced == nullptr) return AttemptDone;
    DosFileFacts target{};
    const int code = DosGetFileFacts(to, target);
    if (code == DosFileNotFound || (code == 0 && (target.size != replaced->size || target.stamp != replaced->stamp))) {
        ReportLeftAlone("TARGET CHANGED: NOT COPIED", "COPY", keepGoing);
        return AttemptLeft;
    }
    if (code != 0) {
        failure = {code, false};
        return AttemptFailed;
    }
    if (SameFile(source, target)) {
        ReportLeftAlone("SAME FILE ON BOTH: KEPT", "COPY", keepGoing);
        return AttemptLeft;
    }
    return AttemptDone;
}

// One go at the file from its first byte. On every way out but AttemptDone the target is
// as it was (except a copy in place, which has no old file left to keep) and both files
// are closed.
AttemptEnd CopyAttempt(const Text& from, const Text& to, const SeenFile& source, const SeenFile* replaced,
                       CopyRoom room, bool closeInGroup, bool& keepGoing, AttemptFailure& failure) {
    // Read only: a file the user may not write can still be copied.
    int input = 0;
    if (int code = DosOpen(from, OpenRead, input)) {
        failure = {code, false};
        return AttemptFailed;
    }
    // What is copied is what was compared: the file opened is still the one the comparison
    // saw, and the one it replaces too.
    DosFileFacts before{};
    int code = DosGetHandleFacts(input, before);
    if (code == 0 && (before.size != source.size || before.stamp != source.stamp)) {
        DosClose(input);
        ReportLeftAlone("SOURCE CHANGED: NOT COPIED", "COPY", keepGoing);
        return AttemptLeft;
    }
    if (code != 0) {
        DosClose(input);
        failure = {code, false};
        return AttemptFailed;
    }
    const AttemptEnd checked = CheckTarget(to, replaced, before, keepGoing, failure);
    if (checked != AttemptDone) {
        DosClose(input);
        return checked;
    }
    int output = 0;
    if (room == RoomInPlace) code = DosOpen(to, OpenWrite, output);
    else if (replaced != nullptr) code = DosCreate(to, output);
    else code = DosCreateNew(to, output);  // a name that appeared meanwhile is not replaced
    if (code != 0) {
        DosClose(input);
        failure = {code, false};
        return AttemptFailed;
    }

    const int64_t startMs = ConsoleMilliseconds();
    int64_t shownMs = startMs, polledMs = startMs;
    int64_t copied = 0;
    while (copied < source.size) {
        int64_t got = 0;
        code = DosCopyData(input, output, std::min(copyStepBytes, source.size - copied), got);
        copied += got;
        if (code != 0 || got == 0) break;  // got 0: the source ended early
        const int64_t now = ConsoleMilliseconds();
        if (now - shownMs >= ShowEveryMs) {
            shownMs = now;
            ShowPercent(copied, source.size);
        }
        // Written in place, the old file is gone already: finishing is the better end.
        if (room != RoomInPlace && now - startMs >= LongCopyMs && now - polledMs >= ShowEveryMs) {
            polledMs = now;
            if (EscapePressed()) {
                DosDiscardFile(output);
                DosClose(input);
                ReportAborted(MakeText("COPY"));
                keepGoing = false;
                return AttemptStopped;
            }
        }
    }
    // What was copied is what was compared: the source did not change while it was read.
    DosFileFacts after{};
    if (code == 0) code = DosGetHandleFacts(input, after);
    if (code != 0) {
        DosDiscardFile(output);
        DosClose(input);
        failure = {code, true};
        return AttemptFailed;
    }
    if (copied != source.size || after.size != before.size || after.modifiedNs != before.modifiedNs ||
        after.changedNs != before.changedNs) {
        DosDiscardFile(output);
        DosClose(input);
        ReportLeftAlone(room == RoomInPlace ? "SOURCE CHANGED DURING COPY" : "SOURCE CHANGED: NOT COPIED", "COPY",
                        keepGoing);
        return AttemptLeft;
    }
    if (room == RoomInPlace) {
        // A write of nothing cuts the old file's tail when the new one is shorter.
        int32_t none = 0;
        code = DosWrite(output, "", 0, none);
    }
    DosSetFileTime(output, before.modifiedNs);  // as the date-time call, its code is not looked at
    DosClose(input);
    if (code != 0) {
        DosDiscardFile(output);
    } else {
        code = closeInGroup ? DosCloseLater(output) : DosClose(output);
    }
    if (code != 0) {
        failure = {code, true};
        return AttemptFailed;
    }
    return AttemptDone;
}

Text SizeText(int64_t size) {
    const Text figure = FigureText(size, "", 7);
    Text field = CharText(' ', 7 - figure.length);
    AppendText(field, figure);
    return field;
}

}  // namespace

FileOutcome CopyOneFile(const Text& sourceDirectory, const Text& targetDirectory, const Text& name,
                        const SeenFile& source, const SeenFile* replaced, CopyRoom room, bool closeInGroup,
                        bool& keepGoing) {
    SetVerifyFlag(1);
    CurrentAttribute = BoxValueAttribute;
    ShowStatusField("COPYING FILE");
    ShowNameField(name, CopyNameWidth);
    MoveCursor(45, 16);
    WriteAtCursor(SizeText(source.size));
    WriteAtCursor(MakeText(" bytes"));
    Text from{}, to{};
    if (!FullName(sourceDirectory, name, from) || !FullName(targetDirectory, name, to)) {
        ReportLeftAlone("NAME TOO LONG: LEFT ALONE", "COPY", keepGoing);
        return FileLeft;
    }
    for (;;) {
        AttemptFailure failure{};
        switch (CopyAttempt(from, to, source, replaced, room, closeInGroup, keepGoing, failure)) {
            case AttemptDone: CheckEscape("COPY", keepGoing); return FileDone;
            case AttemptLeft: return FileLeft;
            case AttemptStopped: return FileStopped;
            case AttemptFailed: break;
        }
        bool retry = false;
        ShowErrorScreen(failure.code, retry);
        if (retry) {
            ShowStatusField("COPYING FILE");  // again from its first byte
            continue;
        }
        // A write that failed may have met a disk filled meanwhile: if the file no longer
        // fits, the batch ends as it does when the check comes first.
        if (failure.inTransfer && failure.code != DosReadFault &&
            CheckFreeSpace(source.size, targetDirectory, replaced != nullptr ? replaced->size : 0) == NoRoom)
            return FileNoRoom;
        CheckEscape("COPY", keepGoing);
        return FileLeft;
    }
}
