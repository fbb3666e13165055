#include "browse/file_lists.h"
#include "fileops/one_file.h"
#include "host/console.h"
#include "host/dos.h"
#include "screen/direct_output.h"
#include "screen/keys.h"
#include "screen/sounds.h"

namespace {

// Room left for the name before "is Marked READ ONLY!", which must end inside the box.
constexpr int ReadOnlyNameWidth = 8;

// Nothing is deleted that the comparison did not see, and no file that is also the other
// side's (a link, or one directory on both sides): deleting it would lose both.
bool MayDelete(const Text& full, const Text& name, const SeenFile& seen, const Text& partnerDirectory,
               bool& keepGoing) {
    DosFileFacts facts{};
    if (WithRetry([&] { return DosGetFileFacts(full, facts); }) != 0) return false;
    if (facts.size != seen.size || facts.stamp != seen.stamp) {
        ReportLeftAlone("FILE CHANGED: NOT DELETED", "DELETE", keepGoing);
        return false;
    }
    if (partnerDirectory.length == 0) return true;
    Text partner{};
    if (!FullName(partnerDirectory, name, partner)) {
        ReportLeftAlone("NAME TOO LONG: LEFT ALONE", "DELETE", keepGoing);
        return false;
    }
    DosFileFacts other{};
    if (DosGetFileFacts(partner, other) == 0 && other.device == facts.device && other.inode == facts.inode) {
        ReportLeftAlone("SAME FILE ON BOTH: KEPT", "DELETE", keepGoing);
        return false;
    }
    return true;
}

}  // namespace

FileOutcome DeleteOneFile(const Text& directory, const Text& name, uint8_t attr, const SeenFile& seen,
                          const Text& partnerDirectory, bool& keepGoing) {
    CurrentAttribute = BoxValueAttribute;
    ShowStatusField("DELETING FILE");
    ShowNameField(name, FieldWidth);
    Text full{};
    if (!FullName(directory, name, full)) {
        ReportLeftAlone("NAME TOO LONG: LEFT ALONE", "DELETE", keepGoing);
        return FileLeft;
    }
    if (!MayDelete(full, name, seen, partnerDirectory, keepGoing)) return FileLeft;

    bool deleted = false;
    if (attr == AttrReadOnly) {
        Beep(3);
        const Text shown = DisplayName(name, ReadOnlyNameWidth);
        ShowNameField(name, ReadOnlyNameWidth);
        WriteAt(MakeText("is Marked READ ONLY!"), FieldColumn + shown.length, 16, BoxLabelAttribute);
        WriteAt(MakeText("DELETE Anyway??? <Y/N> "), FieldColumn, 18, BoxValueAttribute);
        const uint8_t key = ReadKeyInSet(MakeText("yYnN"), MakeText(""));
        if (key == 'y' || key == 'Y') {
            int code = WithRetry([&] { return DosSetAttributes(full, 0); });
            if (code == 0) code = WithRetry([&] { return DosDelete(full); });
            deleted = code == 0;
        }
    } else {
        if (WithRetry([&] { return DosDelete(full); }) != 0) return FileLeft;
        deleted = true;
    }
    CheckEscape("DELETE", keepGoing);
    return deleted ? FileDone : FileLeft;
}
