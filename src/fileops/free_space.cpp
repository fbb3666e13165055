#include "fileops/one_file.h"
#include "host/dos.h"
#include "screen/direct_output.h"
#include "screen/keys.h"
#include "screen/sounds.h"

CopyRoom CheckFreeSpace(int64_t size, const Text& targetDirectory, int64_t replacedBytes) {
    ShowStatusField("CHECKING DISK FREE SPACE");
    // Measured where the file goes: a drive letter may hold several file systems.
    const int64_t freeBytes = DosFreeSpaceOf(targetDirectory);
    if (freeBytes + replacedBytes < size) return NoRoom;
    if (size <= freeBytes) return RoomBeside;
    // There is room only once the old file's blocks are used again: the one copy that is
    // written over its target instead of beside it.
    return RoomInPlace;
}

void ReportInsufficientSpace() {
    Beep(4);
    const uint8_t text = BoxValueAttribute;
    WriteCentred(MakeText("INSUFFICIENT SPACE FOR FILE"), 22, 18, 37, text, text);
    ShowBorderKeyTag();
    WaitForKey();
    RestoreBoxBorder();
}
