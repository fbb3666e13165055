#include "browse/file_lists.h"
#include "fileops/one_file.h"
#include "host/console.h"
#include "host/dos.h"
#include "screen/direct_output.h"
#include "screen/keys.h"
#include "screen/sounds.h"

namespace {

constexpr uint8_t EscCode = 27;
// Room left for the name before "is Marked READ ONLY!", which must end inside the box.
constexpr int ReadOnlyNameWidth = 8;
// A question after the name may run to column 58, the last cell inside the box.
constexpr int QuestionRoom = 28;

// Nothing is deleted that the comparison did not see, no file whose other copy, which the
// comparison saw, is gone meanwhile (it would be the last copy), and no file that is also
// the other side's (a link, or one directory on both sides): deleting it would lose both.
// For an identical pair, sizeDiffers says the partner's size is not the file's now.
bool MayDelete(const Text& full, const Text& name, const SeenFile& seen, const Text& partnerDirectory,
               bool identicalPair, bool& sizeDiffers, bool& keepGoing) {
    sizeDiffers = false;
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
    if (DosGetFileFacts(partner, other) != 0) {
        ReportLeftAlone("OTHER COPY GONE: KEPT", "DELETE", keepGoing);
        return false;
    }
    if (other.device == facts.device && other.inode == facts.inode) {
        ReportLeftAlone("SAME FILE ON BOTH: KEPT", "DELETE", keepGoing);
        return false;
    }
    sizeDiffers = identicalPair && other.size != facts.size;
    return true;
}

// The question before a delete the user may not mean: the bell, why after the name, and
// Y or N. The read-only question alone keeps its old form and keys; one that names a size
// difference also takes Esc, which stops the batch. Returns the key, in upper case.
uint8_t AskBeforeDelete(const Text& name, bool readOnly, bool sizeDiffers) {
    Beep(3);
    if (!sizeDiffers) {
        const Text shown = DisplayName(name, ReadOnlyNameWidth);
        ShowNameField(name, ReadOnlyNameWidth);
        WriteAt(MakeText("is Marked READ ONLY!"), FieldColumn + shown.length, 16, BoxLabelAttribute);
    } else {
        // A blank apart, so that the name and the warning read as two words.
        const Text why = MakeText(readOnly ? " READ ONLY, SIZE DIFFERS!" : " SIZE DIFFERS!");
        const Text shown = DisplayName(name, QuestionRoom - why.length);
        ShowNameField(name, QuestionRoom - why.length);
        WriteAt(why, FieldColumn + shown.length, 16, BoxLabelAttribute);
    }
    WriteAt(MakeText("DELETE Anyway??? <Y/N> "), FieldColumn, 18, BoxValueAttribute);
    const uint8_t key = ReadKeyInSet(MakeText(sizeDiffers ? "yYnN\x1B" : "yYnN"), MakeText(""));
    // The question's last cell lies past the NAME field, which the next file's name does
    // not reach: it is given back to the box once answered.
    WriteAt(MakeText(" "), FieldColumn + QuestionRoom - 1, 16, BoxLabelAttribute);
    return key >= 'a' && key <= 'z' ? static_cast<uint8_t>(key - 0x20) : key;
}

}  // namespace

FileOutcome DeleteOneFile(const Text& directory, const Text& name, uint8_t attr, const SeenFile& seen,
                          const Text& partnerDirectory, bool identicalPair, bool& keepGoing) {
    CurrentAttribute = BoxValueAttribute;
    ShowStatusField("DELETING FILE");
    ShowNameField(name, FieldWidth);
    Text full{};
    if (!FullName(directory, name, full)) {
        ReportLeftAlone("NAME TOO LONG: LEFT ALONE", "DELETE", keepGoing);
        return FileLeft;
    }
    bool sizeDiffers = false;
    if (!MayDelete(full, name, seen, partnerDirectory, identicalPair, sizeDiffers, keepGoing)) return FileLeft;

    bool deleted = false;
    const bool readOnly = attr == AttrReadOnly;
    if (readOnly || sizeDiffers) {
        const uint8_t key = AskBeforeDelete(name, readOnly, sizeDiffers);
        if (key == EscCode) {
            ReportAborted(MakeText("DELETE"));
            keepGoing = false;
            return FileLeft;
        }
        if (key == 'Y') {
            int code = readOnly ? WithRetry([&] { return DosSetAttributes(full, 0); }) : 0;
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
