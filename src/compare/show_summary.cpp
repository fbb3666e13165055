/*
 * Draws the summary screen. FigureText fits each category's count and byte total into a fixed
 * field, shortening it with decimal unit letters when it is too wide. PathForDisplay cuts each
 * side's path so that its free-space figure still fits before the frame. FreeKilobytes shows the
 * space that the directory read last recorded for the path's drive.
 */
#include "compare/show_summary.h"

#include <cstring>

#include "browse/file_lists.h"
#include "compare/read_directory.h"
#include "host/console.h"
#include "screen/direct_output.h"
#include "screen/screen_display.h"
#include "shell/build.h"
#include "shell/run_state.h"

namespace {

// The five category boxes: first column and width of each count and byte field.
constexpr int FieldColumn[6] = {0, 4, 21, 37, 52, 67};
// Index 0 is unused, so the category numbers 1..5 index these arrays directly.
constexpr int FieldWidth[6] = {0, 13, 13, 12, 12, 13};

constexpr uint8_t HeadingAttribute = Pick(0x4F, 0x0F);
constexpr uint8_t FigureAttribute = Pick(0x7F, 0x0F);
constexpr uint8_t PathAttribute = Pick(0x1E, 0x07);
constexpr uint8_t FreeAttribute = Pick(0x1F, 0x07);
constexpr uint8_t NormalAttribute = Pick(0x0F, 0x07);

constexpr int PathColumn = 12;
constexpr int LastPathLineColumn = 79;  // column 80 is the frame

Text FreeText(const Text& path) {
    Text text = MakeText("(");
    AppendText(text, IntegerText(FreeKilobytes(path)));
    AppendChars(text, "k Free)");
    return text;
}

void WritePathLine(const Text& path, int row) {
    Text free = FreeText(path);
    // Two blank columns between the path and its "(".
    int room = LastPathLineColumn - PathColumn + 1 - 2 - free.length;
    Text shown = PathForDisplay(path, room);
    WriteAt(shown, PathColumn, row, PathAttribute);
    WriteAt(free, PathColumn + 2 + shown.length, row, FreeAttribute);
}

}  // namespace

Text FigureText(int64_t value, const char* unit, int width) {
    int room = width - static_cast<int>(std::strlen(unit));
    Text text = IntegerText(value);
    static constexpr char Units[] = "kMGTPE";
    int64_t divisor = 1000;
    // Each pass divides the original value by the next power of 1000. Example: 123456789 with "
    // bytes" in width 13 leaves room 7. Its 9 digits do not fit, but 123456k has 7 characters and
    // ends the loop.
    for (int u = 0; text.length > room && Units[u] != '\0'; ++u, divisor *= 1000) {
        text = IntegerText(value / divisor);
        AppendChar(text, Units[u]);
        if (u == 5) break;  // 10^18 is the last power of 1000 a 64-bit value holds
    }
    AppendChars(text, unit);
    return text;
}

Text PathForDisplay(const Text& path, int width) {
    // The path is decoded at full length first, so the width check measures the shown text.
    Text shown = DisplayName(path, MaxTextLength);
    if (shown.length <= width) return shown;
    constexpr int Head = 3;
    Text cut = CopyText(shown, 1, Head);
    AppendChar(cut, NameCutMark);
    int tail = width - Head - 1;
    // CopyText positions are 1-based, so starting at shown.length - tail + 1 takes exactly the
    // last tail characters.
    if (tail > 0) AppendText(cut, CopyText(shown, shown.length - tail + 1, tail));
    return cut;
}

int64_t FreeKilobytes(const Text& path) {
    int drive = PathDriveNumber(path);
    if (drive == 0) return 0;
    return runState.freeBytes[drive] / 1000;  // -1 (invalid drive) gives 0
}

void ShowSummary() {
    ShowScreen(BuiltInLibrary, "KELV-2");
    WriteAt(MakeText(ProgramVersion), 53, 3, HeadingAttribute);
    WriteAt(MakeText(BuildDate), 69, 3, HeadingAttribute);
    for (int c = 1; c <= 5; ++c) {
        WriteAt(FigureText(runState.categoryCount[c], " FILES", FieldWidth[c]), FieldColumn[c], 11,
                FigureAttribute);
        WriteAt(FigureText(runState.categoryBytes[c], " bytes", FieldWidth[c]), FieldColumn[c], 12,
                FigureAttribute);
    }
    WritePathLine(runState.path1, 20);
    WritePathLine(runState.path2, 21);
    CurrentAttribute = NormalAttribute;
}
