/*
 * Shared writers for the operation box's fields, and the two ways a batch stops. One is a
 * left-alone report, where Esc aborts. The other is the Esc poll after each file. FullName builds
 * a path or refuses one that would be too long.
 */
#include "browse/file_lists.h"
#include "errors/error_screen.h"
#include "fileops/one_file.h"
#include "host/console.h"
#include "screen/direct_output.h"
#include "screen/sounds.h"

namespace {

constexpr int EscCode = 27;
// The key tag sits on the box's bottom border, where the border is put back afterwards.
constexpr int TagColumn = 33;
constexpr int TagRow = 19;
constexpr int TagWidth = 11;

}  // namespace

void ShowNameField(const Text& name, int width) {
    WritePadded(DisplayName(name, width), FieldColumn, 16, FieldWidth, BoxValueAttribute);
}

void ShowStatusField(const char* text) { WritePadded(MakeText(text), FieldColumn, 18, FieldWidth, BoxValueAttribute); }

void ShowBorderKeyTag() { DrawKeyTag(true, TagColumn, TagRow, Pick(0x0C, 0x0F), Pick(0x10, 0x00)); }

void RestoreBoxBorder() { WriteAt(RepeatChar(static_cast<char>(0xCD), TagWidth), TagColumn, TagRow, Pick(0x1C, 0x0F)); }

void ReportLeftAlone(const char* why, const char* operationName, bool& keepGoing) {
    WritePadded(MakeText(why), FieldColumn, 18, FieldWidth, BoxWarningAttribute);
    Beep(1);
    ShowBorderKeyTag();
    const uint8_t key = ReadKeyCode();
    // An extended key sends a leading 0 and then a second code. Reading the second code here keeps
    // its scan code from reaching the next prompt.
    if (key == 0) ReadKeyCode();
    RestoreBoxBorder();
    if (key == EscCode) {
        ReportAborted(MakeText(operationName));
        keepGoing = false;
    }
}

void CheckEscape(const char* operationName, bool& keepGoing) {
    if (!EscapePressed()) return;
    ReportAborted(MakeText(operationName));
    keepGoing = false;
}

bool FullName(const Text& directory, const Text& name, Text& full) {
    // The name is refused, not cut. The caller reports the file as left alone and never acts on a
    // shortened name.
    if (directory.length + name.length > MaxTextLength) return false;
    full = directory;
    AppendText(full, name);
    return true;
}
