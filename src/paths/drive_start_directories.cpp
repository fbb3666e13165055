#include "host/dos.h"
#include "paths/normalise_paths.h"

namespace {

// The directory part of each drive's current directory at start, A = 1 .. Z = 26.
Text startDirectories[27];

int DriveOfLetter(char letter) {
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 0x20);
    return letter >= 'A' && letter <= 'Z' ? letter - 0x40 : 0;
}

}  // namespace

void RecordDriveStartDirectories() {
    for (int drive = 1; drive <= 26; ++drive) {
        // A drive with no mapping has no directory: its entry names its root, which the
        // check then finds to be an invalid drive.
        if (DosGetCurrentDirectory(drive, startDirectories[drive]) != 0) startDirectories[drive] = Text{};
    }
}

Text DriveStartDirectory(char letter) {
    const int drive = DriveOfLetter(letter);
    Text path = CharText(drive != 0 ? static_cast<char>(drive + 0x40) : letter);
    AppendChars(path, ":\\");
    if (drive != 0) AppendText(path, startDirectories[drive]);
    return path;
}
