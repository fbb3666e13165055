#include "host/console.h"
#include "screen/keys.h"

namespace {

constexpr uint8_t KeyBackspace = 0x08;
constexpr uint8_t KeyEnter = 0x0D;
constexpr uint8_t ScanLeft = 0x4B;
constexpr uint8_t ScanRight = 0x4D;
constexpr uint8_t ScanCtrlLeft = 0x73;
constexpr uint8_t ScanCtrlRight = 0x74;
constexpr uint8_t ScanDel = 0x53;

// The field as one call of the editor sees it. Positions are 1-based within the text.
struct FieldState {
    Text* text;
    int column;
    int row;
    uint8_t attribute;
    int width;
    int position;
};

// The BIOS way of putting one character on the page: place the cursor (02h), then write
// the cell with its attribute (09h, CX = 1), which leaves the cursor where it is.
void WriteCellAtCursor(int column, int row, uint8_t character, uint8_t attribute) {
    BiosSetCursorPosition(row - 1, column - 1);
    const int offset = (row - 1) * PageColumns * 2 + (column - 1) * 2;
    Page[offset] = character;
    Page[offset + 1] = attribute;
}

void PlaceFieldCursor(const FieldState& field) {
    BiosSetCursorPosition(field.row - 1, field.column + field.position - 2);
}

void RedrawFrom(const FieldState& field, int from) {
    for (int i = from; i <= field.text->length; ++i) {
        WriteCellAtCursor(field.column + i - 1, field.row,
                          static_cast<uint8_t>(TextChar(*field.text, i)), field.attribute);
    }
}

void DeleteAtCursor(FieldState& field) {
    DeleteChars(*field.text, field.position, 1);
    RedrawFrom(field, field.position);
    WriteCellAtCursor(field.column + field.text->length, field.row, ' ', field.attribute);
}

bool IsBlank(const Text& text, int position) { return TextChar(text, position) == ' '; }

int WordLeft(const Text& text, int position) {
    int i = position - 1;
    while (i >= 1 && IsBlank(text, i)) --i;
    while (i >= 1 && !IsBlank(text, i)) --i;
    return i + 1;
}

int WordRight(const Text& text, int position, int width) {
    if (!IsBlank(text, position) && position < text.length && IsBlank(text, position + 1)) {
        return position + 1;
    }
    int i = position + 1;
    while (i <= text.length && IsBlank(text, i)) ++i;
    while (i <= text.length && !IsBlank(text, i)) ++i;
    if (i <= text.length) return i;
    // No blank after the word: stop after the text, or on its last character when the
    // text fills the field and there is no cell after it.
    return text.length < width ? text.length + 1 : text.length;
}

char ConvertCase(char c, char caseLetter) {
    if ((caseLetter == 'U' || caseLetter == 'u') && c >= 'a' && c <= 'z') return static_cast<char>(c - 32);
    if ((caseLetter == 'L' || caseLetter == 'l') && c >= 'A' && c <= 'Z') return static_cast<char>(c + 32);
    return c;
}

// Returns false when the key is rejected.
bool ApplyOrdinaryKey(FieldState& field, uint8_t code) {
    Text& text = *field.text;
    if (code == KeyBackspace) {
        if (field.position == 1) return false;
        --field.position;
        DeleteAtCursor(field);
        return true;
    }
    if (code < 0x20) return false;
    if (text.length >= field.width) return false;
    InsertChar(text, field.position, static_cast<char>(code));
    RedrawFrom(field, field.position);
    if (field.position < field.width) ++field.position;
    return true;
}

bool ApplyExtendedKey(FieldState& field, uint8_t scan) {
    const Text& text = *field.text;
    const int p = field.position;
    const bool afterText = p > text.length;
    switch (scan) {
        case ScanLeft:
            if (p == 1) return false;
            --field.position;
            return true;
        case ScanRight:
            if (p == field.width || text.length == 0 || afterText) return false;
            ++field.position;
            return true;
        case ScanCtrlLeft:
            if (p == 1) return false;
            field.position = WordLeft(text, p);
            return true;
        case ScanCtrlRight:
            if (p == field.width || afterText) return false;
            field.position = WordRight(text, p, field.width);
            return true;
        case ScanDel:
            if (afterText) return false;
            DeleteAtCursor(field);
            return true;
        default:
            return true;  // other extended keys are ignored without a sound
    }
}

}  // namespace

void EditField(Text& text, int column, int row, uint8_t attribute, int width, int start,
               uint8_t exitKey, bool exitIsOrdinary, char caseLetter) {
    LastStatus = 0;
    if (row <= 0 || column <= 0 || width <= 0) return;
    if (text.length > width) {
        LastStatus = 1;
        return;
    }
    FieldState field{&text, column, row, attribute, width, start < 1 ? 1 : start};
    if (field.position > text.length + 1) field.position = text.length + 1;
    // A full text with the cursor after it leaves no cell to edit in.
    if (field.position > width) return;
    PlaceFieldCursor(field);

    for (;;) {
        uint8_t code = ReadKeyCode();
        const bool extended = code == 0;
        if (extended) code = ReadKeyCode();

        bool accepted;
        if (!extended) {
            if (exitIsOrdinary && exitKey != 0 && code == exitKey) {
                LastStatus = 2;
                return;
            }
            code = static_cast<uint8_t>(ConvertCase(static_cast<char>(code), caseLetter));
            if (code == KeyEnter) return;
            accepted = ApplyOrdinaryKey(field, code);
        } else {
            if (!exitIsOrdinary && exitKey != 0 && code == exitKey) {
                LastStatus = 2;
                return;
            }
            accepted = ApplyExtendedKey(field, code);
        }
        if (!accepted && BeepOnReject) BiosBell();
        PlaceFieldCursor(field);
    }
}
