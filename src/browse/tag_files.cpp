#include "browse/tag_files.h"

#include "browse/category_menu.h"
#include "browse/file_lists.h"
#include "browse/view_file.h"
#include "compare/show_summary.h"
#include "errors/error_screen.h"
#include "host/console.h"
#include "screen/direct_output.h"
#include "screen/keys.h"
#include "screen/sounds.h"
#include "shell/build.h"

namespace {

constexpr uint8_t KeyAttribute = Pick(0x1E, 0x07);    // key names and labels of the legend
constexpr uint8_t WordAttribute = Pick(0x14, 0x07);   // the legend's words
constexpr uint8_t EntryAttribute = Pick(0x1F, 0x07);  // the entry line and the totals

constexpr uint8_t SpaceKey = 0x20, EnterKey = 0x0D, EscKey = 0x1B;
constexpr uint8_t F1Key = 0x3B, UpKey = 0x48, DownKey = 0x50;

constexpr char TagMark = static_cast<char>(0xAF);  // "»"

// The entry line of row 16: the mark from column 23, the name from 26, the size in the
// seven columns from 43. The name keeps column 42 blank, so it never touches the size.
constexpr int MarkColumn = 23;
constexpr int NameColumn = 26;
constexpr int NameWidth = 16;
constexpr int FigureColumn = 43;
constexpr int FigureWidth = 7;
constexpr int EntryRow = 16;

// A figure right-aligned in its seven columns; one too wide for them is shown in whole
// units of 1000 as the summary shows its totals, so it never runs into the frame.
Text FigureField(int64_t value) {
    const Text digits = FigureText(value, "", FigureWidth);
    Text field = CharText(' ', FigureWidth - digits.length);
    AppendText(field, digits);
    return field;
}

void WriteFigure(int64_t value, int row) {
    MoveCursor(FigureColumn, row);
    WriteAtCursor(FigureField(value));
}

void DrawLegend() {
    WriteAt(MakeText("Total Tagged"), 44, 12, KeyAttribute);
    WriteAt(MakeText("Files"), 51, 13, KeyAttribute);
    WriteAt(MakeText("Bytes"), 51, 14, KeyAttribute);
    WriteAt(MakeText("Select"), 23, 18, WordAttribute);
    WriteAt(MakeText("\x18\x19"), 29, 18, KeyAttribute);
    WriteAt(MakeText("  Tag/Untag"), 31, 18, WordAttribute);
    WriteAt(MakeText("<Space>   \x11\xC4\xD9"), 42, 18, KeyAttribute);
    WriteAt(MakeText("Go"), 55, 18, WordAttribute);
}

void DrawEntry(const FileTable& table, int32_t k, bool tagged) {
    const Text mark = tagged ? CharText(TagMark, 2) : MakeText("");
    WritePadded(mark, MarkColumn, EntryRow, 25, EntryAttribute);
    MoveCursor(NameColumn, EntryRow);
    WriteAtCursor(DisplayName(EntryName(table, k), NameWidth));
    WriteFigure(table.entries[k].size, EntryRow);
    WriteAtCursor(MakeText(" bytes"));
}

// F1: the entry's file in the viewer over the box, and the box back as it was.
void ViewEntry(const Text& path, const FileTable& table, int32_t k) {
    SaveScreen(2);
    if (path.length + EntryNameLength(table, k) > MaxTextLength) {
        ViewUnopenableFile(EntryName(table, k));
    } else {
        Text fullName = path;
        AppendText(fullName, EntryName(table, k));
        ViewFile(fullName);
    }
    RestoreScreen(2);
}

}  // namespace

void TagFiles(int32_t count, uint16_t status, const Text& path, const FileTable& table, uint8_t* tags,
              bool& keepGoing, int32_t& taggedCount) {
    int64_t taggedBytes = 0;
    taggedCount = 0;
    ShowPromptLine(6);
    DrawLegend();
    // The bounds are found once: a table of a million entries still steps at once.
    int32_t first = 0;
    int32_t last = 0;
    for (int32_t k = 1; k <= count; ++k) {
        if (table.entries[k].status != status) continue;
        if (first == 0) first = k;
        last = k;
    }
    if (first == 0) return;  // the dialog is only opened on a category that holds files
    int32_t current = first;
    uint8_t lastKey = DownKey;
    const Text ordinaryKeys = MakeText("\x20\x0D\x1B");
    const Text extendedKeys = MakeText("\x3B\x48\x50");
    for (;;) {
        while (table.entries[current].status != status) current += lastKey == UpKey ? -1 : 1;
        CurrentAttribute = EntryAttribute;
        DrawEntry(table, current, tags[current] != 0);
        WriteFigure(taggedCount, 13);
        WriteFigure(taggedBytes, 14);
        lastKey = ReadKeyInSet(ordinaryKeys, extendedKeys);
        switch (lastKey) {
            case EscKey:
                ReportAborted(MakeText("TAG"));
                keepGoing = false;
                return;
            case EnterKey:
                return;
            case DownKey:
                if (current < last) {
                    ++current;
                } else {
                    Beep(3);
                }
                break;
            case UpKey:
                if (current > first) {
                    --current;
                } else {
                    Beep(3);
                }
                break;
            case SpaceKey:
                tags[current] = tags[current] != 0 ? 0 : 1;
                if (tags[current] != 0) {
                    WriteAt(CharText(TagMark, 2), MarkColumn, EntryRow, EntryAttribute);
                    ++taggedCount;
                    taggedBytes += table.entries[current].size;
                } else {
                    WriteAt(MakeText("  "), MarkColumn, EntryRow, EntryAttribute);
                    --taggedCount;
                    taggedBytes -= table.entries[current].size;
                }
                break;
            case F1Key:
                ViewEntry(path, table, current);
                break;
            default:
                break;
        }
    }
}
