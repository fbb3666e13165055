// DOS paths onto host paths: drive prefix, both separators, "." and ".." (never above the
// drive's root), relative paths against the drive's current directory, and the matching
// rules for names (exact first; directories also by a unique case-insensitive match).
#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "host/dos_internal.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::vector<std::string> SplitComponents(const std::string& path, std::size_t from) {
    std::vector<std::string> parts;
    std::string part;
    for (std::size_t i = from; i <= path.size(); ++i) {
        if (i == path.size() || IsSeparator(path[i])) {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += path[i];
        }
    }
    return parts;
}

char AsciiUpperChar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualIgnoringAsciiCase(const char* a, const std::string& b) {
    std::size_t n = std::strlen(a);
    if (n != b.size()) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (AsciiUpperChar(a[i]) != AsciiUpperChar(b[i])) return false;
    }
    return true;
}

// True when the first parts spell names as the layer hands them out: in upper case.
bool StartsWithUpperCaseFormOf(const std::vector<std::string>& parts, std::size_t usable,
                               const std::vector<std::string>& names) {
    if (names.empty() || names.size() > usable) return false;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (parts[i] != AsciiUpper(names[i])) return false;
    }
    return true;
}

// The host name a directory component stands for: the name itself when such an entry
// exists, otherwise the one entry that differs from it only in ASCII case.
int MatchDirectoryComponent(const std::string& parent, const std::string& wanted, std::string& match) {
    struct stat st{};
    std::string candidate = JoinHostPath(parent, {wanted});
    if (lstat(candidate.c_str(), &st) == 0) {
        match = wanted;
        return DosOk;
    }
    int err = errno;
    if (err != ENOENT) return DosCodeForErrno(err);
    DIR* dir = opendir(parent.c_str());
    if (dir == nullptr) return DirectoryErrnoCode(errno);
    int found = 0;
    while (struct dirent* entry = readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        if (EqualIgnoringAsciiCase(entry->d_name, wanted)) {
            ++found;
            match = entry->d_name;
        }
    }
    closedir(dir);
    return found == 1 ? DosOk : DosPathNotFound;
}

}  // namespace

std::string JoinHostPath(const std::string& root, const std::vector<std::string>& components) {
    std::string path = root;
    for (const std::string& c : components) {
        if (path.empty() || path.back() != '/') path += '/';
        path += c;
    }
    return path;
}

bool LexicalComponents(const std::string& hostPath, std::vector<std::string>& components) {
    components.clear();
    if (hostPath.empty() || hostPath[0] != '/') return false;
    std::string part;
    for (std::size_t i = 0; i <= hostPath.size(); ++i) {
        if (i < hostPath.size() && hostPath[i] != '/') {
            part += hostPath[i];
            continue;
        }
        if (part == "..") {
            if (!components.empty()) components.pop_back();
        } else if (!part.empty() && part != ".") {
            components.push_back(part);
        }
        part.clear();
    }
    return true;
}

std::string AsciiUpper(std::string s) {
    for (char& c : s) c = AsciiUpperChar(c);
    return s;
}

void SplitDosPath(const std::string& dosPath, std::string& directory, std::string& name) {
    std::size_t prefix = DrivePrefix(dosPath) != 0 ? 2 : 0;
    std::size_t last = std::string::npos;
    for (std::size_t i = prefix; i < dosPath.size(); ++i) {
        if (IsSeparator(dosPath[i])) last = i;
    }
    std::size_t cut = last == std::string::npos ? prefix : last + 1;
    directory = dosPath.substr(0, cut);
    name = dosPath.substr(cut);
}

std::string DosFormOf(int drive, const std::vector<std::string>& components) {
    std::string form;
    form += static_cast<char>('A' + drive - 1);
    form += ":\\";
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (i > 0) form += '\\';
        form += components[i];
    }
    return form;
}

int ResolveDosPath(const std::string& dosPath, LastComponent last, ResolvedPath& resolved) {
    if (dosPath.find('\0') != std::string::npos) return DosPathNotFound;
    int drive = DrivePrefix(dosPath);
    std::size_t from = drive != 0 ? 2 : 0;
    if (drive == 0) drive = Layer().currentDrive;
    if (int code = CheckDriveReady(drive)) return code;
    const DriveSlot& slot = Layer().drives[drive];

    std::vector<std::string> components;
    if (from >= dosPath.size() || !IsSeparator(dosPath[from])) components = slot.current;
    std::vector<std::string> parts = SplitComponents(dosPath, from);
    // The start directory and the host paths the layer turned into DOS form come back in
    // upper case: that form names those directories (and what lies below them), even where
    // a sibling differs from one of their components only in case, which alone would make
    // the path ambiguous or another one. The last name of a file operation stays exact.
    if (components.empty()) {
        const std::size_t usable = parts.size() - (last == LastComponent::Exact && !parts.empty() ? 1 : 0);
        const std::vector<std::string>* longest = nullptr;
        for (const std::vector<std::string>& names : slot.named) {
            if (StartsWithUpperCaseFormOf(parts, usable, names) && (longest == nullptr || names.size() > longest->size())) {
                longest = &names;
            }
        }
        if (longest != nullptr) {
            components = *longest;
            parts.erase(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(longest->size()));
        }
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        if (part == ".") continue;
        if (part == "..") {
            if (!components.empty()) components.pop_back();
            continue;
        }
        if (i + 1 == parts.size() && last == LastComponent::Exact) {
            components.push_back(part);
            continue;
        }
        std::string match;
        if (int code = MatchDirectoryComponent(JoinHostPath(slot.root, components), part, match)) return code;
        components.push_back(match);
    }
    resolved.drive = drive;
    resolved.components = components;
    resolved.host = JoinHostPath(slot.root, components);
    return DosOk;
}
