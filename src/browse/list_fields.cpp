#include "browse/file_lists.h"
#include "compare/show_summary.h"
#include "host/console.h"
#include "host/cp437.h"

namespace {

// The next character of a UTF-8 name from position i (0-based), or -1 for a byte that
// does not start a well-formed sequence; i moves past what was taken.
int32_t NextCodePoint(const Text& name, int& i) {
    const auto byte = [&](int k) { return static_cast<uint8_t>(name.chars[k]); };
    const uint8_t lead = byte(i);
    int extra = 0;
    int32_t value = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        value = lead & 0x07;
    } else {
        ++i;
        return -1;
    }
    if (i + extra >= name.length) {
        ++i;
        return -1;
    }
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return -1;
        }
        value = (value << 6) | (byte(i + k) & 0x3F);
    }
    const int32_t smallest[4] = {0, 0x80, 0x800, 0x10000};
    if (value < smallest[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++i;
        return -1;
    }
    i += extra + 1;
    return value;
}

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
        const int32_t codePoint = NextCodePoint(name, i);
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
