#include <string>

#include "host/dos.h"
#include "paths/normalise_paths.h"
#include "shell/command_line.h"
#include "shell/run_state.h"

namespace {

// Room for a base directory and an entry of 255 characters each, before "." and ".."
// have made the whole shorter again.
constexpr int WorkLength = 2 * MaxTextLength + 8;

struct PathBuilder {
    char chars[WorkLength];
    int length;  // "X:" then "\NAME" for every directory
};

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char UpperLetter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 0x20) : c; }

// The components of text from position from (1-based) on, separated by backslashes, added
// to the path; "." stays, ".." goes up but never above the root.
void AddComponents(PathBuilder& path, const Text& text, int from) {
    int start = from;
    for (int i = from; i <= text.length + 1; ++i) {
        if (i <= text.length && text.chars[i - 1] != '\\') continue;
        const int count = i - start;
        const char* name = text.chars + start - 1;
        if (count == 2 && name[0] == '.' && name[1] == '.') {
            while (path.length > 2 && path.chars[path.length - 1] != '\\') --path.length;
            if (path.length > 2) --path.length;
        } else if (count > 0 && !(count == 1 && name[0] == '.')) {
            path.chars[path.length++] = '\\';
            for (int k = 0; k < count; ++k) path.chars[path.length++] = name[k];
        }
        start = i + 1;
    }
}

bool IsDriveEntry(const Text& entry) {
    return IsLetter(entry.chars[0]) && (entry.length == 1 || (entry.length == 2 && entry.chars[1] == ':'));
}

}  // namespace

bool StoredPath(const Text& entry, Text& stored, Text& reason) {
    stored = Text{};
    reason = Text{};
    if (entry.length == 0) return true;
    Text dos = entry;
    for (int i = 0; i < entry.length; ++i) {
        if (entry.chars[i] != '/') continue;
        std::string message;
        if (!HostPathToDos(TextToString(entry), dos, message)) {
            reason = StringToText(message);
            return false;
        }
        UpperCaseInPlace(dos);
        break;
    }

    // The directory the entry starts from, and where its own part begins.
    Text base{};
    int from = 1;
    if (IsDriveEntry(dos)) {
        base = DriveStartDirectory(dos.chars[0]);
        from = dos.length + 1;
    } else if (dos.length >= 2 && dos.chars[1] == ':' && IsLetter(dos.chars[0])) {
        base = TextChar(dos, 3) == '\\' ? CharText(UpperLetter(dos.chars[0])) : DriveStartDirectory(dos.chars[0]);
        if (base.length == 1) AppendChar(base, ':');
        from = 3;
    } else if (dos.chars[0] == '\\') {
        base = CharText(runState.startDirectory.chars[0]);
        AppendChar(base, ':');
    } else {
        base = runState.startDirectory;
    }

    PathBuilder path{};
    path.chars[0] = base.chars[0];
    path.chars[1] = ':';
    path.length = 2;
    AddComponents(path, base, 3);
    AddComponents(path, dos, from);
    path.chars[path.length++] = '\\';
    if (path.length > MaxTextLength) {
        reason = MakeText("its complete form is longer than 255 characters");
        return false;
    }
    stored = MakeTextN(path.chars, static_cast<std::size_t>(path.length));
    return true;
}
