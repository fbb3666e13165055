#include "paths/normalise_paths.h"

#include "host/dos.h"
#include "shell/run_state.h"

namespace {

bool NormaliseOne(const Text& entry, Text& target) {
    target = Text{};
    if (entry.length == 0) return true;
    Text path{};
    if (entry.length <= 2) {
        char letter = entry.chars[0];
        int drive = static_cast<unsigned char>(letter) - 0x40;
        Text directory{};
        // Only A..Z are drives: 0 would ask DOS for the current drive instead.
        if (drive >= 1 && drive <= 26 && DosGetCurrentDirectory(drive, directory) != 0) {
            directory = Text{};
        }
        if (3 + directory.length > MaxTextLength) return false;
        path = CharText(letter);
        AppendChars(path, ":\\");
        AppendText(path, directory);
    } else {
        path = entry;
    }
    if (path.chars[path.length - 1] != '\\') {
        if (path.length == MaxTextLength) return false;
        AppendChar(path, '\\');
    }
    target = path;
    return true;
}

}  // namespace

int NormalisePaths(const Text& first, const Text& second) {
    // The entries may be path1 and path2 themselves.
    Text one = first;
    Text two = second;
    int failed = 0;
    if (!NormaliseOne(one, runState.path1)) failed = 1;
    if (!NormaliseOne(two, runState.path2) && failed == 0) failed = 2;
    return failed;
}
