#include "errors/error_screen.h"
#include "host/console.h"
#include "host/dos.h"
#include "paths/enter_paths.h"
#include "shell/run_state.h"

namespace {

// The form an entry is tested in: no trailing backslash except on a root such as C:\,
// and a lone drive letter as that drive's root.
Text TestForm(const Text& entry) {
    Text s = entry;
    if (s.length > 0 && s.chars[s.length - 1] == '\\' && s.length != 3) --s.length;
    if (s.length < 2) AppendChars(s, ":\\");
    return s;
}

bool CheckOne(const Text& entry) {
    for (;;) {
        const Text s = TestForm(entry);
        const int code = DosChangeDirectory(s);
        if (code == 0) return true;
        bool retry = false;
        ShowErrorScreen(code, retry);
        if (!retry) return false;
    }
}

}  // namespace

bool CheckPaths(const Text& first, const Text& second, int& failedEntry) {
    failedEntry = 0;
    if (!CheckOne(first)) {
        failedEntry = 1;
        return false;
    }
    // Both sides are read from the start directory, so a relative second entry is proved
    // there too, not inside the first entry's directory: otherwise `kelvarin one two`
    // would be refused, or a different TWO checked than the one compared.
    int code = DosChangeDirectory(runState.startDirectory);
    if (code != 0) RunTimeStop(code, "CheckPaths");
    if (!CheckOne(second)) {
        failedEntry = 2;
        return false;
    }
    code = DosChangeDirectory(runState.startDirectory);
    if (code != 0) RunTimeStop(code, "CheckPaths");
    return true;
}
