#include "browse/file_lists.h"
#include "browse/utf8_decode.h"
#include "compare/show_summary.h"
#include "host/console.h"
#include "host/cp437.h"

namespace {

// The page byte for a character of a name: its code page 437 glyph, or "?" when it has
// none or is a control character (the console would act on those, not show them).
char PageByte(int32_t codePoint) {
    if (codePoint < 0x20 || codePoint == 0x7F) return '?';
    if (codePoint < 0x7F) return static_cast<char>(codePoint);
    const int b = Cp437FromUnicode(static_cast<char32_t>(codePoint));
    if (b < 0x20) return '?';
    return static_cast<char>(b);
}

}  // namespace

Text DisplayName(const Text& name, int width) {
    Text shown = MakeText("");
    if (width <= 0) return shown;
    bool cut = false;
    for (int i = 0; i < name.length;) {
        const int32_t codePoint = NextCodePoint(name.chars, name.length, i);
        if (shown.length == width) {
            cut = true;
            break;
        }
        AppendChar(shown, PageByte(codePoint));
    }
    if (cut) shown.chars[width - 1] = NameCutMark;
    return shown;
}

Text SizeField(int64_t size, int room) {
    const Text digits = size >= 0 ? FigureText(size, "", room) : IntegerText(size);
    Text field = CharText(' ', digits.length < 6 ? 6 - digits.length : 0);
    AppendText(field, digits);
    return field;
}

void WriteListField(int column, int row, const Text& text) {
    MoveCursor(column, row);
    WriteAtCursor(text);
}
