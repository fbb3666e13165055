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
        const int code = DosChangeDirectory(TestForm(entry));
        if (code == 0) return true;
        bool retry = false;
        ShowErrorScreen(code, retry);
        if (!retry) return false;
    }
}

}  // namespace

bool CheckPaths(const Text& first, const Text& second, int& failedEntry) {
    // The entries are complete paths, so neither depends on where the other, or a pick,
    // left the current directory.
    failedEntry = 0;
    if (!CheckOne(first)) {
        failedEntry = 1;
        return false;
    }
    if (!CheckOne(second)) {
        failedEntry = 2;
        return false;
    }
    const int code = DosChangeDirectory(runState.startDirectory);
    if (code != 0) RunTimeStop(code, "CheckPaths");
    return true;
}
