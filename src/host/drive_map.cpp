// The drive letters: which host directory each stands for (KELVARIN_DRIVES, default C: = /),
// and the current drive and directories found at start.
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdlib>

#include "host/dos_internal.h"

// One layer lives for the whole process, created on first use. DosInitWith resets its drives,
// current drive, verify flag and working directory.
DosLayer& Layer() {
    static DosLayer layer;
    return layer;
}

namespace {

// Only blanks and tabs are stripped. A string made only of them gives "".
std::string Trimmed(const std::string& s) {
    std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    std::size_t last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

// "A=/media/floppy;D=/srv/data": letter, '=', absolute directory; ';' between entries.
bool ParseDriveMap(const char* spec, DosLayer& layer, std::string& message) {
    std::string all = spec;
    std::size_t start = 0;
    // The test is <= so that an entry after the last ';' is still read. For "A=/x;" the entry A is
    // read first, then start is 5, the size, and the empty entry ends the loop at start 6. Empty
    // entries such as ";;" are skipped.
    while (start <= all.size()) {
        std::size_t end = all.find(';', start);
        if (end == std::string::npos) end = all.size();
        std::string entry = Trimmed(all.substr(start, end - start));
        start = end + 1;
        if (entry.empty()) continue;
        std::size_t eq = entry.find('=');
        std::string letter = eq == std::string::npos ? entry : Trimmed(entry.substr(0, eq));
        std::string directory = eq == std::string::npos ? "" : Trimmed(entry.substr(eq + 1));
        // An entry is rejected when it has no '=', when its letter is not exactly one alphabetic
        // character, or when its directory is not absolute.
        if (eq == std::string::npos || letter.size() != 1 ||
            !std::isalpha(static_cast<unsigned char>(letter[0])) || directory.empty() || directory[0] != '/') {
            message = "KELVARIN_DRIVES: \"" + entry +
                      "\" is not a drive letter, '=' and an absolute directory (e.g. D=/srv/data)";
            return false;
        }
        // Lower and upper case give the same drive: 'a' and 'A' are 1, and 'd' is 4.
        int drive = std::toupper(static_cast<unsigned char>(letter[0])) - 'A' + 1;
        std::vector<std::string> parts;
        if (!LexicalComponents(directory, parts)) {
            message = "KELVARIN_DRIVES: \"" + directory + "\" is not an absolute directory";
            return false;
        }
        // A later entry for the same letter replaces an earlier one, including the default C: set
        // before parsing.
        layer.drives[drive].mapped = true;
        layer.drives[drive].root = JoinHostPath("/", parts);
        layer.drives[drive].current.clear();
    }
    return true;
}

void AbandonAtExit() { DosAbandonOpenFiles(); }

}  // namespace

bool DosInitWith(const char* drives, const std::string& workingDirectory, std::string& message) {
    // The static flag means repeated initialisation registers DosAbandonOpenFiles with atexit only
    // once.
    static bool exitHookInstalled = false;
    if (!exitHookInstalled) {
        std::atexit(AbandonAtExit);
        exitHookInstalled = true;
    }
    DosLayer& layer = Layer();
    for (DriveSlot& slot : layer.drives) slot = DriveSlot{};
    layer.drives[3].mapped = true;
    layer.drives[3].root = "/";
    layer.currentDrive = 3;
    layer.verify = 0;
    layer.workingDirectory = workingDirectory;
    message.clear();
    if (drives != nullptr && !ParseDriveMap(drives, layer, message)) return false;

    std::vector<std::string> parts;
    if (!LexicalComponents(workingDirectory, parts)) {
        message = "The working directory \"" + workingDirectory + "\" is not an absolute path";
        return false;
    }
    int drive = 0;
    std::vector<std::string> below;
    // A working directory below no mapped drive is not an error. C: stays current at its root.
    if (!LocateHostPath(JoinHostPath("/", parts), drive, below)) return true;  // C: at its root
    std::string dosForm;
    if (!DosFormFits(drive, below, dosForm, message)) return false;
    layer.currentDrive = drive;
    layer.drives[drive].current = below;
    layer.drives[drive].named.push_back(below);
    return true;
}

bool DosInit(std::string& message) {
    char buffer[PATH_MAX];
    if (getcwd(buffer, sizeof buffer) == nullptr) {
        message = "The working directory cannot be read";
        return false;
    }
    return DosInitWith(std::getenv("KELVARIN_DRIVES"), buffer, message);
}

// 0 stands for the current drive. A number outside 1..DriveCount gives 0, which CheckDriveReady
// reports as an invalid drive.
int EffectiveDrive(int drive) {
    if (drive == 0) return Layer().currentDrive;
    return drive >= 1 && drive <= DriveCount ? drive : 0;
}

int CheckDriveReady(int drive) {
    drive = EffectiveDrive(drive);
    if (drive == 0 || !Layer().drives[drive].mapped) return DosInvalidDrive;
    const std::string& root = Layer().drives[drive].root;
    struct stat st{};
    // The root must exist, be a directory, and be readable and searchable. Otherwise the drive is
    // mapped but not ready.
    if (stat(root.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || access(root.c_str(), R_OK | X_OK) != 0)
        return DosDriveNotReady;
    return DosOk;
}

// "d:\x" gives 4. A path with no letter and colon gives 0, which callers take as the current
// drive.
int DrivePrefix(const std::string& dosPath) {
    if (dosPath.size() >= 2 && dosPath[1] == ':' && std::isalpha(static_cast<unsigned char>(dosPath[0])))
        return std::toupper(static_cast<unsigned char>(dosPath[0])) - 'A' + 1;
    return 0;
}
