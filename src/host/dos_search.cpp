// Directory search (4Eh / 4Fh). The directory is read whole when the search starts, so a
// search sees one consistent listing however the directory changes meanwhile; entries
// come in byte order of their names, "." and ".." first in a subdirectory, as on DOS.
// Several searches may be open at once, each tied to its own search record.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

#include "host/dos_internal.h"

int serviceError = 0;

namespace {

struct OpenSearch {
    const SearchRecord* owner;
    std::vector<FoundEntry> entries;
    std::size_t next;
};

std::map<int, OpenSearch>& Searches() {
    static std::map<int, OpenSearch> searches;
    return searches;
}

// An entry is wanted when every hidden, system and directory bit it has is in the mask.
bool Wanted(uint8_t attr, uint8_t mask) {
    return (attr & (AttrHidden | AttrSystem | AttrDirectory) & ~mask) == 0;
}

void Fill(SearchRecord& record, const FoundEntry& entry, int id) {
    record.name = StringToText(entry.name);
    record.attr = entry.facts.attr;
    record.stamp = entry.facts.stamp;
    record.size = entry.facts.size;
    record.searchId = id;
}

// "." and ".." are plain directory entries, as DOS shows them.
bool DotEntry(const std::string& hostPath, const std::string& name, FoundEntry& entry) {
    struct stat st{};
    if (stat(hostPath.c_str(), &st) != 0) return false;
    entry.name = name;
    entry.facts.attr = AttrDirectory;
    entry.facts.stamp = PackDosStamp(static_cast<int64_t>(st.st_mtime));
    entry.facts.size = 0;
    return true;
}

int ListNames(const std::string& directory, std::vector<std::string>& names) {
    DIR* dir = opendir(directory.c_str());
    if (dir == nullptr) return DirectoryErrnoCode(errno);
    errno = 0;
    while (struct dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        // A hidden temporary that a killed run of the program left goes when its directory
        // is next read.
        if (name[0] == '.' && RemoveOwnLeftover(directory, name)) continue;
        names.push_back(name);
    }
    int err = errno;
    closedir(dir);
    if (err != 0) return DosCodeForErrno(err, Transfer::Read);  // never half a listing
    std::sort(names.begin(), names.end());  // std::string compares bytes as unsigned
    return DosOk;
}

int Snapshot(const ResolvedPath& directory, const std::string& pattern, std::vector<FoundEntry>& entries) {
    bool everything = pattern == "*.*" || pattern == "*";
    bool subdirectory = !directory.components.empty();
    std::string parent = ParentDirectory(directory.host);
    FoundEntry entry;
    if (subdirectory && (everything || pattern == ".") && DotEntry(directory.host, ".", entry))
        entries.push_back(entry);
    if (subdirectory && (everything || pattern == "..") && DotEntry(parent, "..", entry))
        entries.push_back(entry);

    std::vector<std::string> names;
    if (everything) {
        if (int code = ListNames(directory.host, names)) return code;
    } else if (!pattern.empty() && pattern != "." && pattern != "..") {
        names.push_back(pattern);
    }
    for (const std::string& name : names) {
        entry.name = name;
        // An entry gone since the listing is simply not there; one that cannot be looked
        // at fails the search, so a directory is never read with files missing.
        int err = ReadEntryFacts(JoinHostPath(directory.host, {name}), name, entry.facts);
        if (err == 0) {
            entries.push_back(entry);
        } else if (err != ENOENT) {
            return DosCodeForErrno(err);
        }
    }
    return DosOk;
}

void DropSearchesOf(const SearchRecord* owner) {
    auto& searches = Searches();
    for (auto it = searches.begin(); it != searches.end();) {
        it = it->second.owner == owner ? searches.erase(it) : std::next(it);
    }
}

}  // namespace

int ResolveSearchDirectory(const std::string& directory, ResolvedPath& resolved) {
    if (int code = ResolveDosPath(directory, LastComponent::Folded, resolved)) return code;
    struct stat st{};
    if (stat(resolved.host.c_str(), &st) != 0) return DirectoryErrnoCode(errno);
    if (!S_ISDIR(st.st_mode)) return DosPathNotFound;
    return DosOk;
}

int DosFindFirst(const Text& pattern, uint8_t mask, SearchRecord& record) {
    // A record starts one search at a time, as a DOS transfer area does.
    DropSearchesOf(&record);
    record.searchId = 0;
    int code = 0;
    if (InjectedFailure(SvcFindFirst, code)) return serviceError = code;

    std::string directory, name;
    SplitDosPath(TextToString(pattern), directory, name);
    // A name cut at a zero byte would be another file's name.
    if (name.find('\0') != std::string::npos) return serviceError = DosNoMoreFiles;
    ResolvedPath resolved;
    if ((code = ResolveSearchDirectory(directory, resolved))) return serviceError = code;
    std::vector<FoundEntry> entries;
    if ((code = Snapshot(resolved, name, entries))) return serviceError = code;
    std::erase_if(entries, [mask](const FoundEntry& e) { return !Wanted(e.facts.attr, mask); });
    return serviceError = StartSearch(std::move(entries), record);
}

int StartSearch(std::vector<FoundEntry> entries, SearchRecord& record) {
    DropSearchesOf(&record);
    record.searchId = 0;
    if (entries.empty()) return DosNoMoreFiles;
    static int lastId = 0;
    int id = ++lastId;
    Fill(record, entries[0], id);
    Searches()[id] = OpenSearch{&record, std::move(entries), 1};
    return DosOk;
}

int DosFindNext(SearchRecord& record) {
    int code = 0;
    if (InjectedFailure(SvcFindNext, code)) return serviceError = code;
    auto& searches = Searches();
    auto it = searches.find(record.searchId);
    if (record.searchId == 0 || it == searches.end()) {
        record.searchId = 0;
        return serviceError = DosNoMoreFiles;
    }
    OpenSearch& search = it->second;
    if (search.next >= search.entries.size()) {
        searches.erase(it);
        record.searchId = 0;
        return serviceError = DosNoMoreFiles;
    }
    Fill(record, search.entries[search.next++], record.searchId);
    search.owner = &record;
    return serviceError = DosOk;
}

void DosEndSearch(SearchRecord& record) {
    Searches().erase(record.searchId);
    record.searchId = 0;
}
