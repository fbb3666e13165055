/*
 * Builds the start directory as drive letter, colon, backslash and the current path, then records
 * each drive's own current directory.
 */
#include "shell/start_directory.h"

#include "host/dos.h"
#include "paths/normalise_paths.h"
#include "shell/run_state.h"

bool ReadStartDirectory() {
    runState.startDirectory = Text{};
    int drive = DosCurrentDrive();
    Text directory{};
    DosGetCurrentDirectory(0, directory);
    // The 3 counts letter, colon and backslash; on overflow startDirectory stays empty, as cleared
    // above.
    if (3 + directory.length > MaxTextLength) return false;
    Text start = CharText(static_cast<char>(0x40 + drive));
    AppendChars(start, ":\\");
    AppendText(start, directory);
    runState.startDirectory = start;
    RecordDriveStartDirectories();
    return true;
}
