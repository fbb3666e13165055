// Terminal byte sequences, as real terminals send them, to PC key codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keys_support.h"

namespace {

// Builds a key with character byte 0 that carries only the scan code. Every cursor, function and
// Alt key in the expected lists takes this form.
PcKeyCode Ext(uint8_t scan) { return {0, scan}; }

// One table row: a label printed on failure, the raw terminal bytes, and the keys expected in
// order.
struct Case {
    const char* what;
    std::string input;
    Keys expected;
};

TEST(KeyDecoder, SingleBytesAndControlKeys) {
    const Case cases[] = {
        {"letters and digits", "aZ0", {{'a', 0x1E}, {'Z', 0x2C}, {'0', 0x0B}}},
        {"punctuation", " !/?~", {{' ', 0x39}, {'!', 0x02}, {'/', 0x35}, {'?', 0x35}, {'~', 0x29}}},
        {"backslash and colon", "\\:", {{'\\', 0x2B}, {':', 0x27}}},
        {"Enter as CR", "\r", {{0x0D, 0x1C}}},
        {"Enter as LF", "\n", {{0x0D, 0x1C}}},
        {"Backspace as DEL", "\x7f", {{0x08, 0x0E}}},
        {"08h is Ctrl+Backspace", "\x08", {{0x7F, 0x0E}}},
        {"Ctrl+U is Ctrl+Backspace", "\x15", {{0x7F, 0x0E}}},
        {"Tab", "\t", {{0x09, 0x0F}}},
        {"Ctrl+A, Ctrl+C, Ctrl+Z", "\x01\x03\x1a", {{0x01, 0x1E}, {0x03, 0x2E}, {0x1A, 0x2C}}},
        {"Ctrl+M twin arrives as Enter", "\x0d", {{0x0D, 0x1C}}},
        {"Ctrl+Space", std::string(1, '\0'), {Ext(0x03)}},
        {"Ctrl+] and Ctrl+\\", "\x1d\x1c", {{0x1D, 0x1B}, {0x1C, 0x2B}}},
    };
    // Each input is decoded as one burst followed by a pause, so a trailing incomplete byte is
    // settled rather than held back. DecodeAll also fails if any byte is left unused. Show turns
    // both sides into hex text, so a mismatch reads at a glance.
    for (const Case& c : cases) EXPECT_EQ(Show(DecodeAll(c.input)), Show(c.expected)) << c.what;
}

// Here the terminal's Backspace sends 08h. Both 08h and 7Fh then give the plain Backspace key
// (08h,0Eh), while Ctrl+U still gives Ctrl+Backspace (7Fh,0Eh). By default, 08h gives
// Ctrl+Backspace instead.
TEST(KeyDecoder, BackspaceSendingCtrlHStaysBackspace) {
    EXPECT_EQ(Show(DecodeAll("\x08", true)), Show({{0x08, 0x0E}}));
    EXPECT_EQ(Show(DecodeAll("\x7f", true)), Show({{0x08, 0x0E}}));
    EXPECT_EQ(Show(DecodeAll("\x15", true)), Show({{0x7F, 0x0E}}));
}

TEST(KeyDecoder, EscapeSequencesOfCommonTerminals) {
    const Case cases[] = {
        // xterm, normal and application cursor mode
        {"xterm arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", {Ext(0x48), Ext(0x50), Ext(0x4D), Ext(0x4B)}},
        {"xterm SS3 arrows", "\x1bOA\x1bOB\x1bOC\x1bOD", {Ext(0x48), Ext(0x50), Ext(0x4D), Ext(0x4B)}},
        {"xterm Home/End", "\x1b[H\x1b[F\x1bOH\x1bOF", {Ext(0x47), Ext(0x4F), Ext(0x47), Ext(0x4F)}},
        {"xterm F1-F3", "\x1bOP\x1bOQ\x1bOR", {Ext(0x3B), Ext(0x3C), Ext(0x3D)}},
        {"xterm F4-F10", "\x1bOS\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
         {Ext(0x3E), Ext(0x3F), Ext(0x40), Ext(0x41), Ext(0x42), Ext(0x43), Ext(0x44)}},
        {"Ins Del PgUp PgDn", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {Ext(0x52), Ext(0x53), Ext(0x49), Ext(0x51)}},
        {"xterm Ctrl+Left/Right", "\x1b[1;5D\x1b[1;5C", {Ext(0x73), Ext(0x74)}},
        {"old xterm Ctrl+Left/Right", "\x1b[5D\x1bO5C", {Ext(0x73), Ext(0x74)}},
        {"Shift+arrow is the arrow", "\x1b[1;2A", {Ext(0x48)}},
        {"Ctrl+Home/End/PgUp/PgDn", "\x1b[1;5H\x1b[1;5F\x1b[5;5~\x1b[6;5~",
         {Ext(0x77), Ext(0x75), Ext(0x84), Ext(0x76)}},
        {"Shift, Ctrl and Alt with F1", "\x1b[1;2P\x1b[1;5P\x1b[1;3P", {Ext(0x54), Ext(0x5E), Ext(0x68)}},
        {"Shift+Tab", "\x1b[Z", {Ext(0x0F)}},
        // tmux and screen
        {"tmux Home/End", "\x1b[1~\x1b[4~", {Ext(0x47), Ext(0x4F)}},
        // Linux console
        {"Linux F1-F5", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
         {Ext(0x3B), Ext(0x3C), Ext(0x3D), Ext(0x3E), Ext(0x3F)}},
        // rxvt
        {"rxvt Home/End", "\x1b[7~\x1b[8~", {Ext(0x47), Ext(0x4F)}},
        {"rxvt F1", "\x1b[11~\x1b[12~\x1b[13~", {Ext(0x3B), Ext(0x3C), Ext(0x3D)}},
        {"rxvt Ctrl+arrows", "\x1bOd\x1bOc", {Ext(0x73), Ext(0x74)}},
        {"rxvt Shift+arrows", "\x1b[a\x1b[d", {Ext(0x48), Ext(0x4B)}},
        {"rxvt Ctrl+PgUp, Shift+Ins", "\x1b[5^\x1b[2$", {Ext(0x84), Ext(0x52)}},
        // numeric pad in application mode
        {"keypad Enter and digits", "\x1bOM\x1bOp\x1bOy", {{0x0D, 0x1C}, {'0', 0x52}, {'9', 0x49}}},
    };
    // Besides the key list, DecodeAll checks that every byte was used, so a sequence taken as too
    // short or too long fails here twice.
    for (const Case& c : cases) EXPECT_EQ(Show(DecodeAll(c.input)), Show(c.expected)) << c.what;
}

// An unknown sequence is consumed whole and yields no key, so the keys around it survive. For
// example, "a", ESC[24~, "b" gives just a then b. A control byte ends a broken sequence and is
// itself decoded, as the CR in the last case becomes Enter.
TEST(KeyDecoder, UnknownSequencesAreDroppedWhole) {
    const Case cases[] = {
        {"F12 (not on the old keyboard)", "a\x1b[24~b", {{'a', 0x1E}, {'b', 0x30}}},
        {"Ctrl+Up (enhanced only)", "\x1b[1;5Ax", {{'x', 0x2D}}},
        {"focus event", "\x1b[Ix", {{'x', 0x2D}}},
        {"private parameters", "\x1b[?1;2cx", {{'x', 0x2D}}},
        {"bracketed paste marks", "\x1b[200~ab\x1b[201~", {{'a', 0x1E}, {'b', 0x30}}},
        {"Ctrl+Alt+arrow", "\x1b[1;7Dx", {{'x', 0x2D}}},
        {"Linux console unknown", "\x1b[[Zx", {{'x', 0x2D}}},
        {"far too long", "\x1b[" + std::string(40, '1') + "~x", {{'x', 0x2D}}},
        {"broken off by a control byte", "\x1b[1;\r", {{0x0D, 0x1C}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Show(DecodeAll(c.input)), Show(c.expected)) << c.what;
}

// ESC before a byte that cannot continue a sequence is the Esc key on its own. ESC before a letter
// gives a scan-only key, e.g. ESC x gives scan 2Dh, the same scan plain 'x' has. After the pause,
// an unfinished "ESC [" gives Esc and then the '[' as typed.
TEST(KeyDecoder, EscAloneAndEscWithOtherKeys) {
    const Case cases[] = {
        {"lone Esc after the pause", "\x1b", {{0x1B, 0x01}}},
        {"Esc twice", "\x1b\x1b", {{0x1B, 0x01}, {0x1B, 0x01}}},
        {"Esc then Enter", "\x1b\r", {{0x1B, 0x01}, {0x0D, 0x1C}}},
        {"Esc then [ typed", "\x1b[", {{0x1B, 0x01}, {'[', 0x1A}}},
        {"Alt+letter and Alt+digit", "\x1bx\x1b" "1\x1b" "0", {Ext(0x2D), Ext(0x78), Ext(0x81)}},
        {"Esc then an arrow", "\x1b\x1b[A", {{0x1B, 0x01}, Ext(0x48)}},
    };
    for (const Case& c : cases) EXPECT_EQ(Show(DecodeAll(c.input)), Show(c.expected)) << c.what;
}

TEST(KeyDecoder, IncompleteInputWaitsForMoreBytes) {
    Keys keys;
    // Without a pause, DecodeKeys stops before an unfinished escape sequence or UTF-8 character
    // and returns the count of bytes used. Each call here uses only the 'a', and keys accumulates
    // across calls to five 'a' keys.
    EXPECT_EQ(DecodeKeys("a\x1b", false, false, keys), 1u);
    EXPECT_EQ(DecodeKeys("a\x1b[1;", false, false, keys), 1u);
    EXPECT_EQ(DecodeKeys("a\x1b[[", false, false, keys), 1u);
    EXPECT_EQ(DecodeKeys("a\xc3", false, false, keys), 1u);
    EXPECT_EQ(DecodeKeys("a\xe2\x94", false, false, keys), 1u);
    EXPECT_EQ(Show(keys), Show(Keys(5, {'a', 0x1E})));

    // The rest of a sequence arriving later completes it.
    keys.clear();
    std::string input = "\x1b[1;";
    std::size_t used = DecodeKeys(input, false, false, keys);
    // The caller keeps the unused tail and appends the bytes that arrive next. The joined
    // "ESC[1;5D" then decodes completely.
    input = input.substr(used) + "5D";
    used = DecodeKeys(input, false, false, keys);
    EXPECT_EQ(used, input.size());
    EXPECT_EQ(Show(keys), Show({Ext(0x73)}));

    // A pause in the middle of a sequence drops what came of it.
    keys.clear();
    // With the pause flag, the unfinished "ESC[1;5" is consumed, all 5 bytes, and gives no key,
    // unlike a lone Esc, which becomes the Esc key.
    EXPECT_EQ(DecodeKeys("\x1b[1;5", true, false, keys), 5u);
    EXPECT_TRUE(keys.empty());
}

// UTF-8 becomes code page 437 bytes with scan 0. A character without a CP437 glyph, a four-byte
// one, a stray continuation, an overlong form or one cut short is dropped, and the ASCII after it
// still decodes.
TEST(KeyDecoder, Utf8ToCodePage437) {
    const Case cases[] = {
        {"accented letters", "\xc3\xa9\xc3\x87", {{0x82, 0}, {0x80, 0}}},
        {"box drawing", "\xe2\x95\x90", {{0xCD, 0}}},
        {"no CP437 glyph", "\xe2\x82\xac" "a", {{'a', 0x1E}}},
        {"glyph of a control code is dropped", "\xe2\x99\xaa\xe2\x8c\x82", {}},
        {"four-byte character", "\xf0\x9f\x98\x80" "a", {{'a', 0x1E}}},
        {"stray continuation byte", "\x80" "a", {{'a', 0x1E}}},
        {"cut short by ASCII", "\xc3" "a", {{'a', 0x1E}}},
        {"overlong form", "\xe0\x80\xa1" "a", {{'a', 0x1E}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Show(DecodeAll(c.input)), Show(c.expected)) << c.what;
}

}  // namespace
