// Current drive, current directories (kept by the layer, one per drive; the process's
// own working directory is never changed) and making directories.
#include <sys/stat.h>

#include <cerrno>

#include "host/dos_internal.h"

int DosCurrentDrive() { return Layer().currentDrive; }

int DosSelectDrive(int drive) {
    int code = 0;
    if (InjectedFailure(SvcSelectDrive, code)) return code;
    drive = EffectiveDrive(drive);
    if (drive == 0 || !Layer().drives[drive].mapped) return DosInvalidDrive;
    Layer().currentDrive = drive;
    return DosOk;
}

int DosGetCurrentDirectory(int drive, Text& directory) {
    directory = Text{};
    drive = EffectiveDrive(drive);
    if (drive == 0 || !Layer().drives[drive].mapped) return DosInvalidDrive;
    std::string form;
    for (const std::string& c : Layer().drives[drive].current) {
        if (!form.empty()) form += '\\';
        form += c;
    }
    directory = StringToText(AsciiUpper(form));
    return DosOk;
}

int DosChangeDirectory(const Text& path) {
    int code = 0;
    if (InjectedFailure(SvcChangeDirectory, code)) return code;
    std::string dosPath = TextToString(path);
    if (dosPath.empty()) return DosPathNotFound;
    // The drive is selected first and stays selected even when the directory is refused.
    if (int drive = DrivePrefix(dosPath)) {
        if (!Layer().drives[drive].mapped) return DosInvalidDrive;
        Layer().currentDrive = drive;
        if (dosPath.size() == 2) return DosOk;
    }
    ResolvedPath resolved;
    if ((code = ResolveDosPath(dosPath, LastComponent::Folded, resolved))) return code;
    struct stat st{};
    if (stat(resolved.host.c_str(), &st) != 0) return DirectoryErrnoCode(errno);
    if (!S_ISDIR(st.st_mode)) return DosPathNotFound;
    // A current directory the layer could not hand back whole is never taken.
    std::string form, message;
    if (!DosFormFits(resolved.drive, resolved.components, form, message)) return DosPathNotFound;
    Layer().drives[resolved.drive].current = resolved.components;
    return DosOk;
}

int DosMakeDirectory(const Text& path) {
    int code = 0;
    if (InjectedFailure(SvcMakeDirectory, code)) return code;
    ResolvedPath resolved;
    if ((code = ResolveDosPath(TextToString(path), LastComponent::Exact, resolved))) return code;
    if (resolved.components.empty()) return DosAccessDenied;  // the root exists already
    if (mkdir(resolved.host.c_str(), 0777) != 0) return DirectoryErrnoCode(errno);
    return DosOk;
}

bool DosNamesNonDirectory(const Text& path) {
    ResolvedPath resolved;
    if (ResolveDosPath(TextToString(path), LastComponent::Folded, resolved) != DosOk) return false;
    struct stat st{};
    return stat(resolved.host.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}
