// DOS attributes of host entries, and reading and setting them by name (43h).
//   10h directory; 01h for a non-directory whose owner-write bit is clear; 02h for dot-names (the Unix way
//   of hiding); 04h for anything that is neither a regular file nor a directory, for
//   dangling links and for links to directories, so that scans never open such things
//   and the tree never follows a link. A link to a regular file is that file.
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "host/dos_internal.h"

bool OwnerMayWrite(const struct stat& st) { return (st.st_mode & S_IWUSR) != 0; }

bool IsReadOnlyFile(const std::string& hostPath) {
    struct stat st{};
    return stat(hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode) && !OwnerMayWrite(st);
}

int ReadEntryFactsAt(int directoryFd, const char* path, std::string_view name, EntryFacts& facts) {
    struct stat link{};
    if (fstatat(directoryFd, path, &link, AT_SYMLINK_NOFOLLOW) != 0) return errno;
    struct stat st = link;
    uint8_t attr = 0;
    if (S_ISLNK(link.st_mode)) {
        if (fstatat(directoryFd, path, &st, 0) != 0) {
            st = link;
            attr |= AttrSystem;
        } else if (!S_ISREG(st.st_mode)) {
            attr |= AttrSystem;
        }
    } else if (S_ISDIR(st.st_mode)) {
        attr |= AttrDirectory;
    } else if (!S_ISREG(st.st_mode)) {
        attr |= AttrSystem;
    }
    // DOS gives a directory no read-only meaning: one without owner-write permission is
    // still listed and chosen like any other.
    if (!OwnerMayWrite(st) && !S_ISDIR(st.st_mode)) attr |= AttrReadOnly;
    if (!name.empty() && name[0] == '.') attr |= AttrHidden;
    // A name with a backslash would be read back as two components: another file.
    if (name.find('\\') != std::string_view::npos) attr |= AttrSystem;
    facts.attr = attr;
    facts.stamp = PackDosStamp(static_cast<int64_t>(st.st_mtime));
    facts.size = S_ISREG(st.st_mode) ? static_cast<int64_t>(st.st_size) : 0;
    return 0;
}

int ReadEntryFacts(const std::string& hostPath, const std::string& name, EntryFacts& facts) {
    return ReadEntryFactsAt(AT_FDCWD, hostPath.c_str(), name, facts);
}

int DosGetAttributes(const Text& name, uint8_t& attr) {
    int code = 0;
    if (InjectedFailure(SvcGetAttributes, code)) return serviceError = code;
    ResolvedPath resolved;
    if ((code = ResolveDosPath(TextToString(name), LastComponent::Exact, resolved))) return serviceError = code;
    EntryFacts facts;
    std::string last = resolved.components.empty() ? "" : resolved.components.back();
    if (int err = ReadEntryFacts(resolved.host, last, facts)) return serviceError = DosCodeForErrno(err);
    attr = facts.attr;
    return serviceError = DosOk;
}

int DosSetAttributes(const Text& name, uint8_t attr) {
    int code = 0;
    if (InjectedFailure(SvcSetAttributes, code)) return serviceError = code;
    if (attr & (AttrVolume | AttrDirectory)) return serviceError = DosAccessDenied;
    ResolvedPath resolved;
    if ((code = ResolveDosPath(TextToString(name), LastComponent::Exact, resolved))) return serviceError = code;
    struct stat st{};
    if (stat(resolved.host.c_str(), &st) != 0) return serviceError = DosCodeForErrno(errno);
    // Hidden, system and archive have no host counterpart; only read-only is kept.
    mode_t mode = st.st_mode & 07777;
    mode_t wanted = (attr & AttrReadOnly) ? (mode & ~mode_t{0222}) : (mode | S_IWUSR);
    if (wanted != mode && chmod(resolved.host.c_str(), wanted) != 0) return serviceError = DosCodeForErrno(errno);
    return serviceError = DosOk;
}
