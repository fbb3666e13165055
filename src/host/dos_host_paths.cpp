// Host paths into DOS paths through the drive map (the drive whose root is the longest
// prefix), and DOS paths back into host paths.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "host/dos_internal.h"

namespace {

bool IsPrefix(const std::vector<std::string>& prefix, const std::vector<std::string>& path) {
    if (prefix.size() > path.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (prefix[i] != path[i]) return false;
    }
    return true;
}

std::string Canonical(const std::string& path) {
    char buffer[PATH_MAX];
    return realpath(path.c_str(), buffer) != nullptr ? std::string(buffer) : path;
}

// Longest-prefix match; canonical says whether roots (and the path) are first resolved
// through symbolic links, for a working directory that getcwd reports physically.
bool LongestRoot(const std::string& hostPath, bool canonical, int& drive, std::vector<std::string>& below) {
    std::vector<std::string> target;
    LexicalComponents(canonical ? Canonical(hostPath) : hostPath, target);
    int best = 0;
    std::size_t bestLength = 0;
    for (int d = 1; d <= DriveCount; ++d) {
        const DriveSlot& slot = Layer().drives[d];
        if (!slot.mapped) continue;
        std::vector<std::string> root;
        LexicalComponents(canonical ? Canonical(slot.root) : slot.root, root);
        if (IsPrefix(root, target) && (best == 0 || root.size() > bestLength)) {
            best = d;
            bestLength = root.size();
        }
    }
    if (best == 0) return false;
    drive = best;
    below.assign(target.begin() + static_cast<std::ptrdiff_t>(bestLength), target.end());
    return true;
}

}  // namespace

bool LocateHostPath(const std::string& hostPath, int& drive, std::vector<std::string>& components) {
    return LongestRoot(hostPath, false, drive, components) || LongestRoot(hostPath, true, drive, components);
}

bool DosFormFits(int drive, const std::vector<std::string>& components, std::string& dosForm,
                 std::string& message) {
    for (const std::string& c : components) {
        if (c.find('\\') != std::string::npos) {
            message = "\"" + c + "\" holds a backslash and cannot be named as a DOS path";
            return false;
        }
    }
    dosForm = DosFormOf(drive, components);
    if (dosForm.size() > MaxTextLength) {
        message = "The DOS form of this path is longer than 255 characters: " + dosForm;
        return false;
    }
    return true;
}

bool HostPathToDos(const std::string& hostPath, Text& dosPath, std::string& message) {
    std::string absolute = hostPath;
    if (absolute.empty() || absolute[0] != '/') {
        std::string base = Layer().workingDirectory;
        if (base.empty()) {
            char buffer[PATH_MAX];
            if (getcwd(buffer, sizeof buffer) != nullptr) base = buffer;
        }
        absolute = base + "/" + hostPath;
    }
    std::vector<std::string> parts;
    if (!LexicalComponents(absolute, parts)) {
        message = "\"" + hostPath + "\" cannot be made an absolute path";
        return false;
    }
    int drive = 0;
    std::vector<std::string> below;
    if (!LocateHostPath(JoinHostPath("/", parts), drive, below)) {
        message = "No drive letter stands for " + JoinHostPath("/", parts) + " (see KELVARIN_DRIVES)";
        return false;
    }
    std::string form;
    if (!DosFormFits(drive, below, form, message)) return false;
    // A path that exists as given keeps naming it in upper case. One that does not (such as
    // a relative host path typed on the title screen, which the editor upper-cases) is
    // matched as any DOS path is.
    struct stat st{};
    if (stat(JoinHostPath(Layer().drives[drive].root, below).c_str(), &st) == 0) {
        Layer().drives[drive].named.push_back(below);
    }
    dosPath = StringToText(form);
    message.clear();
    return true;
}

int DosPathToHost(const Text& dosPath, std::string& hostPath) {
    ResolvedPath resolved;
    if (int code = ResolveDosPath(TextToString(dosPath), LastComponent::Exact, resolved)) return code;
    hostPath = resolved.host;
    return DosOk;
}
