#include "browse/file_lists.h"
#include "browse/utf8_decode.h"
#include "host/console.h"
#include "paths/enter_paths.h"
#include "paths/pick_directory.h"
#include "screen/direct_output.h"
#include "screen/keys.h"
#include "screen/screen_display.h"
#include "shell/program_flow.h"
#include "shell/run_state.h"

namespace {

constexpr uint8_t ClearedFieldAttribute = Pick(0x70, 0x00);
constexpr uint8_t KeyBackspace = 0x08, KeyEnter = 0x0D, KeyEsc = 0x1B, KeyCtrlBackspace = 0x7F;
constexpr uint8_t ScanF1 = 0x3B, ScanF2 = 0x3C, ScanF3 = 0x3D, ScanHome = 0x47, ScanUp = 0x48,
                  ScanLeft = 0x4B, ScanRight = 0x4D, ScanEnd = 0x4F, ScanIns = 0x52, ScanDel = 0x53;

// The keys the editor takes. A DOS line: "!" to "z", Backspace, Enter, Esc, Ctrl+Backspace.
// A host line (one starting with "/"): every printable ASCII character, the blank and
// "{|}~" too, so that a host name such as "My Data" can be typed.
const Text DosLineKeys = MakeTextN("!!z\x08\x0D\x1B\x7F", 7);
const Text HostLineKeys = MakeTextN("  ~\x08\x0D\x1B\x7F", 7);
// F1, F2, F3, Home, Up, Left, Right, End, Ins, Del.
const Text ExtendedKeys = MakeText(";<=GHKMORS");

// One call of the editor. Positions are 1-based bytes of the line; a character of a host
// name picked from the tree may take several bytes (UTF-8), and the cursor never stands
// inside one.
struct LineEditor {
    Text* line;
    int row;
    int pos;          // 1 .. length + 1
    bool insertMode;
    int firstShown;   // the first character (0-based) shown in the field
    bool redraw;      // the field no longer shows the line as it is
};

// The bytes of the character at pos: a well-formed UTF-8 sequence, or one byte.
int CharBytes(const Text& line, int pos) {
    int i = pos - 1;
    NextCodePoint(line.chars, line.length, i);
    return i - (pos - 1);
}

// How many characters stand before pos.
int CharsBefore(const Text& line, int pos) {
    int count = 0;
    for (int p = 1; p < pos && p <= line.length; p += CharBytes(line, p)) ++count;
    return count;
}

int PreviousCharStart(const Text& line, int pos) {
    int previous = 1;
    for (int p = 1; p < pos; p += CharBytes(line, p)) previous = p;
    return previous;
}

bool IsHostLine(const Text& line) { return line.length > 0 && line.chars[0] == '/'; }

// The field shows characters firstShown .. firstShown + 47; the cursor must be among them
// or in the cell after the last character, and the field is never scrolled further than
// the line needs.
void KeepCursorShown(LineEditor& e) {
    const int cursor = CharsBefore(*e.line, e.pos);
    const int total = CharsBefore(*e.line, e.line->length + 1);
    int first = e.firstShown;
    if (first > total + 1 - PathFieldCells) first = total + 1 - PathFieldCells;
    if (first < 0) first = 0;
    if (cursor < first) first = cursor;
    if (cursor - first > PathFieldCells - 1) first = cursor - (PathFieldCells - 1);
    if (first != e.firstShown) e.redraw = true;
    e.firstShown = first;
}

void ShowField(const LineEditor& e) {
    Text shown{};
    int index = 0;
    for (int p = 1; p <= e.line->length && shown.length < PathFieldCells; ++index) {
        const int bytes = CharBytes(*e.line, p);
        if (index >= e.firstShown) AppendText(shown, DisplayName(CopyText(*e.line, p, bytes), 1));
        p += bytes;
    }
    WritePadded(shown, PathFieldColumn, e.row, PathFieldCells, PathTextAttribute);
}

void PlaceCursor(const LineEditor& e) {
    CurrentAttribute = PathTextAttribute;
    MoveCursor(PathFieldColumn + CharsBefore(*e.line, e.pos) - e.firstShown, e.row);
}

// The shape is set whole: what CursorShape holds may be a hidden cursor kept by a dialog.
void ApplyModeShape(const LineEditor& e) {
    CursorShape.start = e.insertMode ? runState.insertCursorStart : runState.normalCursorStart;
    CursorShape.end = runState.normalCursorEnd;
    ApplyCursorShape();
}

// A full line of 255 characters takes no more: the bell says so.
void TypeCharacter(LineEditor& e, char c) {
    Text& line = *e.line;
    if (e.pos > line.length || e.insertMode) {
        if (line.length == MaxTextLength) {
            BiosBell();
            return;
        }
        InsertChar(line, e.pos, c);
    } else {
        DeleteChars(line, e.pos, CharBytes(line, e.pos));
        InsertChar(line, e.pos, c);
    }
    ++e.pos;
    e.redraw = true;
}

void DeleteAtCursor(LineEditor& e) {
    DeleteChars(*e.line, e.pos, CharBytes(*e.line, e.pos));
    e.redraw = true;
}

void ShowHelp() {
    SaveScreen(1);
    HideCursor();
    ShowScreen(BuiltInLibrary, "KELVHELP");
    WaitForKey();
    RestoreScreen(1);
    ApplyCursorShape();
}

// True when the key ends the editor.
bool ApplyExtendedKey(LineEditor& e, uint8_t scan, bool& goUp) {
    Text& line = *e.line;
    switch (scan) {
        case ScanLeft:
            if (e.pos > 1) e.pos = PreviousCharStart(line, e.pos);
            return false;
        case ScanRight:
            if (e.pos <= line.length) e.pos += CharBytes(line, e.pos);
            return false;
        case ScanHome:
            e.pos = 1;
            return false;
        case ScanEnd:
            e.pos = line.length + 1;
            return false;
        case ScanDel:
            if (e.pos <= line.length) DeleteAtCursor(e);
            return false;
        case ScanIns:
            e.insertMode = !e.insertMode;
            ApplyModeShape(e);
            return false;
        case ScanUp:
            goUp = true;
            return true;
        case ScanF1:
            ShowHelp();
            return false;
        case ScanF2:
            SaveScreen(1);
            line = Text{};
            PickDirectory(line);
            RestoreScreen(1);
            return true;
        case ScanF3:
            SaveScreen(1);
            MakeNewDirectory();
            RestoreScreen(1);
            return false;
        default:
            return false;
    }
}

}  // namespace

void EditPathLine(Text& line, bool& goUp, int row) {
    LineEditor e{&line, row, line.length + 1, false, 0, true};
    ApplyModeShape(e);
    for (;;) {
        KeepCursorShown(e);
        if (e.redraw) ShowField(e);
        e.redraw = false;
        PlaceCursor(e);

        const bool hostLine = IsHostLine(line);
        uint8_t code = ReadKeyInSet(hostLine ? HostLineKeys : DosLineKeys, ExtendedKeys);
        if (LastStatus == 1) {
            if (ApplyExtendedKey(e, code, goUp)) break;
            continue;
        }
        if (!hostLine && code >= 'a' && code <= 'z') code = static_cast<uint8_t>(code - 0x20);
        switch (code) {
            case KeyEnter:
                ShowPathLine(line, row);
                return;
            case KeyEsc:
                QuitFromPathEditor();
            case KeyBackspace:
                if (e.pos > 1) {
                    e.pos = PreviousCharStart(line, e.pos);
                    DeleteAtCursor(e);
                }
                break;
            case KeyCtrlBackspace:
                line = Text{};
                e.pos = 1;
                e.firstShown = 0;
                ClearBox(PathFieldColumn, row, PathFieldColumn + PathFieldCells - 1, row, ClearedFieldAttribute);
                break;
            default:
                TypeCharacter(e, static_cast<char>(code));
                break;
        }
    }
    ShowPathLine(line, row);
}
