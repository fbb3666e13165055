// One file of a batch: delete, copy or move it inside the operation box, with the free-space
// check before a copy. Each routine writes the box's NAME and STATUS fields, takes its DOS
// calls through the error box with retry, acts only on the file the comparison saw, and
// ends with the Esc poll through which the user stops the batch.
#pragma once

#include <cstdint>

#include "errors/error_screen.h"
#include "host/text.h"
#include "shell/build.h"

// The operation box (KELVCOPY).
inline constexpr uint8_t BoxLabelAttribute = Pick(0x1E, 0x07);
inline constexpr uint8_t BoxValueAttribute = Pick(0x1F, 0x07);
inline constexpr uint8_t BoxWarningAttribute = Pick(0x1C, 0x0F);
inline constexpr uint8_t BoxBlankAttribute = Pick(0x10, 0x00);
inline constexpr int FieldColumn = 31;  // NAME on row 16, STATUS on row 18
inline constexpr int FieldWidth = 27;

// What the comparison saw of a file. A routine acts on a file only while its size and
// date-time are still these.
struct SeenFile {
    int64_t size;
    uint32_t stamp;
};

enum FileOutcome : int {
    FileDone,     // deleted, copied or moved
    FileLeft,     // not done: the file and its target are as they were
    FileStopped,  // Esc in the middle of a long copy: not done, and keepGoing is cleared
    FileNoRoom,   // a write failed and the file no longer fits: the batch ends as for no room
};

// Where a copy can go: beside its target (the rule), only in place of the file it
// replaces (free < size <= free + replaced), or nowhere.
enum CopyRoom : int { RoomBeside, RoomInPlace, NoRoom };

// partnerDirectory: for a file that has a partner of the same name on the other side
// (categories 3 to 5), that side's directory; the two must not be one file. Empty when
// there is none. attr decides the read-only prompt (exactly 01h). identicalPair: the
// comparison called the two identical (same name, same date-time); when their sizes differ
// now, one of them is not what the other is, and the delete asks first (Esc there stops
// the batch).
FileOutcome DeleteOneFile(const Text& directory, const Text& name, uint8_t attr, const SeenFile& seen,
                          const Text& partnerDirectory, bool identicalPair, bool& keepGoing);
// replaced: the target file the comparison saw, or nullptr when the name is only on the
// source side (then a file that now has the name is never replaced). The new file takes
// the source's date-time. closeInGroup: the copy is closed with the host's group of files
// (DosCloseLater), and takes its name when the batch closes the group; FileDone then says
// the copy is complete and handed in.
FileOutcome CopyOneFile(const Text& sourceDirectory, const Text& targetDirectory, const Text& name,
                        const SeenFile& source, const SeenFile* replaced, CopyRoom room, bool closeInGroup,
                        bool& keepGoing);
// A rename within one file system; never onto an existing name.
FileOutcome MoveOneFile(const Text& sourceDirectory, const Text& targetDirectory, const Text& name,
                        bool& keepGoing);

// Room for size bytes on the file system that holds targetDirectory, counting the bytes of
// the file the copy replaces (0 when none).
CopyRoom CheckFreeSpace(int64_t size, const Text& targetDirectory, int64_t replacedBytes);
void ReportInsufficientSpace();

// Bytes a copy moves between two looks at the clock and the keyboard. Tests lower it to
// make a small file behave as a large one.
extern int64_t copyStepBytes;

// Box fields shared by the routines -------------------------------------------------------
// The name in the NAME field, shown in at most width cells (long names are cut with a mark).
void ShowNameField(const Text& name, int width);
void ShowStatusField(const char* text);
// The "Any Key" tag on the box's bottom border, and the border put back after the key.
void ShowBorderKeyTag();
void RestoreBoxBorder();
// Something was not done, and why (at most 27 characters): the STATUS field says it, a
// key tag waits on the box's border, and Esc there stops the batch as the Esc poll does.
void ReportLeftAlone(const char* why, const char* operationName, bool& keepGoing);
// The Esc poll after a file: on Esc the aborted message and keepGoing cleared.
void CheckEscape(const char* operationName, bool& keepGoing);
// directory + name, or false when that is longer than a name may be (nothing is ever done
// to a shortened name).
bool FullName(const Text& directory, const Text& name, Text& full);

// The retry pattern: the call again while it fails and the user answers retry on the error
// box. Returns the last code (0 when the call succeeded).
template <typename Call>
int WithRetry(Call call) {
    for (;;) {
        const int code = call();
        if (code == 0) return 0;
        bool retry = false;
        ShowErrorScreen(code, retry);
        if (!retry) return code;
    }
}
