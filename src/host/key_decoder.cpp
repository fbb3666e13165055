// Terminal input to PC key codes. The codes are those of BIOS keyboard function 00h, the
// one the program reads with: keys that only the enhanced keyboard has (F11, F12, Ctrl or
// Alt with the grey cursor keys) are discarded there, so they are dropped here too.
#include "host/key_decoder.h"

#include <array>
#include <string>

#include "host/cp437.h"

namespace {

constexpr uint8_t Esc = 0x1B;

// US keyboard scan codes of the printable ASCII characters, 20h to 7Eh.
constexpr std::array<uint8_t, 95> PrintableScan = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28,  //  !"#$%&'
    0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,  // ()*+,-./
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,  // 01234567
    0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,  // 89:;<=>?
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // @ABCDEFG
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // HIJKLMNO
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // PQRSTUVW
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,  // XYZ[\]^_
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // `abcdefg
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // hijklmno
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // pqrstuvw
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,        // xyz{|}~
};

uint8_t LetterScan(char letter) { return PrintableScan[static_cast<std::size_t>(letter - 0x20)]; }

// Keys that come as escape sequences, with their scan codes alone, with Shift, with Ctrl
// and with Alt (0: that combination gives no key through function 00h).
struct SequenceKey {
    uint8_t plain, shift, ctrl, alt;
};
constexpr SequenceKey KeyUp{0x48, 0x48, 0, 0}, KeyDown{0x50, 0x50, 0, 0}, KeyLeft{0x4B, 0x4B, 0x73, 0},
    KeyRight{0x4D, 0x4D, 0x74, 0}, KeyHome{0x47, 0x47, 0x77, 0}, KeyEnd{0x4F, 0x4F, 0x75, 0},
    KeyPgUp{0x49, 0x49, 0x84, 0}, KeyPgDn{0x51, 0x51, 0x76, 0}, KeyIns{0x52, 0x52, 0, 0},
    KeyDel{0x53, 0x53, 0, 0}, KeyNone{0, 0, 0, 0};

SequenceKey FunctionKey(int number) {  // F1 to F10
    uint8_t n = static_cast<uint8_t>(number - 1);
    return {static_cast<uint8_t>(0x3B + n), static_cast<uint8_t>(0x54 + n), static_cast<uint8_t>(0x5E + n),
            static_cast<uint8_t>(0x68 + n)};
}

enum class Modifier { Plain, Shift, Ctrl, Alt, Unsupported };

// xterm's modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl).
Modifier ModifierFromParameter(int value) {
    if (value <= 1) return Modifier::Plain;
    int bits = value - 1;
    bool shift = bits & 1, alt = bits & 2, ctrl = bits & 4;
    if (bits & ~7) return Modifier::Unsupported;
    if (ctrl && alt) return Modifier::Unsupported;
    if (ctrl) return Modifier::Ctrl;
    if (alt) return Modifier::Alt;
    if (shift) return Modifier::Shift;
    return Modifier::Plain;
}

void Emit(const SequenceKey& key, Modifier modifier, std::vector<PcKeyCode>& keys) {
    uint8_t scan = 0;
    switch (modifier) {
        case Modifier::Plain: scan = key.plain; break;
        case Modifier::Shift: scan = key.shift; break;
        case Modifier::Ctrl: scan = key.ctrl; break;
        case Modifier::Alt: scan = key.alt; break;
        case Modifier::Unsupported: break;
    }
    if (scan != 0) keys.push_back({0, scan});
}

// The numbered keys of the "ESC [ n ~" form (vt220, xterm, tmux, screen, Linux, rxvt).
SequenceKey TildeKey(int number) {
    switch (number) {
        case 1: case 7: return KeyHome;
        case 2: return KeyIns;
        case 3: return KeyDel;
        case 4: case 8: return KeyEnd;
        case 5: return KeyPgUp;
        case 6: return KeyPgDn;
        case 11: case 12: case 13: case 14: case 15: return FunctionKey(number - 10);
        case 17: case 18: case 19: case 20: case 21: return FunctionKey(number - 11);
        default: return KeyNone;
    }
}

// The keys of the letter forms "ESC [ x" and "ESC O x".
SequenceKey LetterKey(char final) {
    switch (final) {
        case 'A': return KeyUp;
        case 'B': return KeyDown;
        case 'C': return KeyRight;
        case 'D': return KeyLeft;
        case 'H': return KeyHome;
        case 'F': return KeyEnd;
        case 'P': return FunctionKey(1);
        case 'Q': return FunctionKey(2);
        case 'R': return FunctionKey(3);
        case 'S': return FunctionKey(4);
        default: return KeyNone;
    }
}

std::vector<int> Parameters(std::string_view text) {
    std::vector<int> values;
    int value = -1;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            value = (value < 0 ? 0 : value) * 10 + (c - '0');
            if (value > 9999) value = 9999;
        } else if (c == ';') {
            values.push_back(value);
            value = -1;
        } else {
            return {};  // private markers and the like: no key of ours
        }
    }
    values.push_back(value);
    return values;
}

// Modifier of a letter-form key: "1;5D" (xterm) or the older "5D".
Modifier LetterModifier(const std::vector<int>& params) {
    if (params.size() >= 2) return ModifierFromParameter(params[1]);
    if (params.size() == 1 && params[0] > 1) return ModifierFromParameter(params[0]);
    return Modifier::Plain;
}

void DecodeCsi(std::string_view params, char final, std::vector<PcKeyCode>& keys) {
    std::vector<int> values = Parameters(params);
    if (values.empty()) return;
    int first = values[0] < 0 ? 1 : values[0];
    switch (final) {
        case '~':
            Emit(TildeKey(first), values.size() >= 2 ? ModifierFromParameter(values[1]) : Modifier::Plain, keys);
            return;
        case '^':  // rxvt: Ctrl
        case '@':  // rxvt: Ctrl+Shift
            Emit(TildeKey(first), Modifier::Ctrl, keys);
            return;
        case '$':  // rxvt: Shift
            Emit(TildeKey(first), Modifier::Shift, keys);
            return;
        case 'Z':  // Shift+Tab
            if (params.empty()) keys.push_back({0, 0x0F});
            return;
        case 'a': Emit(KeyUp, Modifier::Shift, keys); return;  // rxvt Shift+arrows
        case 'b': Emit(KeyDown, Modifier::Shift, keys); return;
        case 'c': Emit(KeyRight, Modifier::Shift, keys); return;
        case 'd': Emit(KeyLeft, Modifier::Shift, keys); return;
        default:
            Emit(LetterKey(final), LetterModifier(values), keys);
    }
}

void DecodeSs3(std::string_view params, char final, std::vector<PcKeyCode>& keys) {
    std::vector<int> values = Parameters(params);
    if (values.empty()) return;
    Modifier modifier = LetterModifier(values);
    // The numeric pad in application mode, as typed with NumLock on.
    static constexpr std::string_view PadFinals = "pqrstuvwxyjkmnolX";
    static constexpr std::string_view PadChars = "0123456789*+-./,=";
    static constexpr std::array<uint8_t, 17> PadScans = {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48,
                                                          0x49, 0x37, 0x4E, 0x4A, 0x53, 0x35, 0x33, 0x0D};
    switch (final) {
        case 'a': Emit(KeyUp, Modifier::Ctrl, keys); return;  // rxvt Ctrl+arrows
        case 'b': Emit(KeyDown, Modifier::Ctrl, keys); return;
        case 'c': Emit(KeyRight, Modifier::Ctrl, keys); return;
        case 'd': Emit(KeyLeft, Modifier::Ctrl, keys); return;
        case 'M':
            if (modifier == Modifier::Plain) keys.push_back({0x0D, 0x1C});
            return;
        default:
            break;
    }
    std::size_t pad = PadFinals.find(final);
    if (pad != std::string_view::npos) {
        if (modifier == Modifier::Plain) keys.push_back({static_cast<uint8_t>(PadChars[pad]), PadScans[pad]});
        return;
    }
    Emit(LetterKey(final), modifier, keys);
}

PcKeyCode KeyForInputByte(uint8_t byte, bool backspaceIsCtrlH) {
    switch (byte) {
        case 0x08: return backspaceIsCtrlH ? PcKeyCode{0x08, 0x0E} : PcKeyCode{0x7F, 0x0E};
        case 0x7F: return {0x08, 0x0E};
        case 0x0A: return {0x0D, 0x1C};  // some terminals send LF for Enter
        case 0x15: return {0x7F, 0x0E};  // Ctrl+U: Ctrl+Backspace, which many terminals cannot send
        default: return KeyForByte(byte);
    }
}

// An escape sequence at the front of input: bytes used, or 0 when it is not complete yet.
std::size_t DecodeEscape(std::string_view input, bool inputPaused, std::vector<PcKeyCode>& keys) {
    const std::size_t n = input.size();
    if (n == 1) {
        if (!inputPaused) return 0;
        keys.push_back({Esc, 0x01});
        return 1;
    }
    char second = input[1];
    if (second != '[' && second != 'O') {
        // Alt with a letter or digit, as a terminal's Meta key sends it.
        char c = second;
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c >= 'A' && c <= 'Z') {
            keys.push_back({0, LetterScan(c)});
            return 2;
        }
        if (c >= '0' && c <= '9') {
            keys.push_back({0, static_cast<uint8_t>(c == '0' ? 0x81 : 0x78 + (c - '1'))});
            return 2;
        }
        // Esc pressed before another control key (or twice): the Esc stands alone.
        if (static_cast<uint8_t>(c) < 0x20 || c == 0x7F) {
            keys.push_back({Esc, 0x01});
            return 1;
        }
        return 2;  // Alt with punctuation: no key of ours
    }
    if (n == 2) {
        if (!inputPaused) return 0;
        keys.push_back({Esc, 0x01});  // Esc, then "[" or "O" typed after it
        return 1;
    }
    if (second == '[' && input[2] == '[') {  // Linux console F1-F5
        if (n == 3) return inputPaused ? 3 : 0;
        char final = input[3];
        if (final >= 'A' && final <= 'E') Emit(FunctionKey(final - 'A' + 1), Modifier::Plain, keys);
        return 4;
    }
    std::size_t i = 2;
    while (i < n) {
        auto byte = static_cast<uint8_t>(input[i]);
        bool isFinal = (byte >= 0x40 && byte <= 0x7E) || byte == '$';
        if (isFinal) {
            std::string_view params = input.substr(2, i - 2);
            if (second == '[') {
                DecodeCsi(params, static_cast<char>(byte), keys);
            } else {
                DecodeSs3(params, static_cast<char>(byte), keys);
            }
            return i + 1;
        }
        if (byte < 0x20 || byte > 0x7E) return i;  // broken off: drop what came so far
        ++i;
    }
    return inputPaused ? n : 0;
}

// A UTF-8 character at the front of input: bytes used, or 0 when it is not complete yet.
std::size_t DecodeUtf8(std::string_view input, bool inputPaused, std::vector<PcKeyCode>& keys) {
    auto lead = static_cast<uint8_t>(input[0]);
    std::size_t length;
    char32_t codePoint;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        return 1;  // not a lead byte
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= input.size()) return inputPaused ? input.size() : 0;
        auto byte = static_cast<uint8_t>(input[i]);
        if ((byte & 0xC0) != 0x80) return i;  // cut short: drop it, decode the byte anew
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    bool overlong = (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
    if (overlong || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return length;
    int byte = Cp437FromUnicode(codePoint);
    // A glyph of a control code would arrive as that control key; such glyphs are dropped.
    if (byte >= 0x20 && byte != 0x7F) keys.push_back({static_cast<uint8_t>(byte), 0});
    return length;
}

}  // namespace

PcKeyCode KeyForByte(uint8_t byte) {
    if (byte >= 0x20 && byte <= 0x7E) return {byte, PrintableScan[byte - 0x20]};
    if (byte >= 0x80) return {byte, 0};
    switch (byte) {
        case 0x00: return {0, 0x03};  // Ctrl+2 (Ctrl+@)
        case 0x08: return {0x08, 0x0E};
        case 0x09: return {0x09, 0x0F};
        case 0x0D: return {0x0D, 0x1C};
        case 0x1B: return {Esc, 0x01};
        case 0x1C: return {0x1C, 0x2B};  // Ctrl+Backslash
        case 0x1D: return {0x1D, 0x1B};  // Ctrl+]
        case 0x1E: return {0x1E, 0x07};  // Ctrl+6
        case 0x1F: return {0x1F, 0x0C};  // Ctrl+-
        case 0x7F: return {0x7F, 0x0E};  // Ctrl+Backspace
        default: return {byte, LetterScan(static_cast<char>('A' + byte - 1))};  // Ctrl+letter
    }
}

std::size_t DecodeKeys(std::string_view input, bool inputPaused, bool backspaceIsCtrlH,
                       std::vector<PcKeyCode>& keys) {
    std::size_t used = 0;
    while (used < input.size()) {
        auto byte = static_cast<uint8_t>(input[used]);
        std::size_t step = 1;
        if (byte == Esc) {
            step = DecodeEscape(input.substr(used), inputPaused, keys);
        } else if (byte >= 0x80) {
            step = DecodeUtf8(input.substr(used), inputPaused, keys);
        } else {
            keys.push_back(KeyForInputByte(byte, backspaceIsCtrlH));
        }
        if (step == 0) break;
        used += step;
    }
    return used;
}
