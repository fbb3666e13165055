// The keys of the common terminals, as their terminfo entries give them, decoded to the PC
// key codes. An end-to-end run cannot test this: tmux sends its own sequences whatever
// TERM says.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <string>
#include <vector>

#include "keys_support.h"
#include "support/skip.h"

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>
#include <ncursesw/term.h>  // last: it defines a macro for every capability name

namespace {

constexpr PcKeyCode Ext(uint8_t scan) { return {0, scan}; }

struct KeyCapability {
    const char* name;
    PcKeyCode key;
};

constexpr std::size_t KeyCount = 16;
constexpr std::array<KeyCapability, KeyCount> KeyCapabilities = {{
    {"kcuu1", Ext(0x48)}, {"kcud1", Ext(0x50)}, {"kcub1", Ext(0x4B)}, {"kcuf1", Ext(0x4D)},
    {"khome", Ext(0x47)}, {"kend", Ext(0x4F)},  {"kpp", Ext(0x49)},   {"knp", Ext(0x51)},
    {"kich1", Ext(0x52)}, {"kdch1", Ext(0x53)}, {"kf1", Ext(0x3B)},   {"kf2", Ext(0x3C)},
    {"kf3", Ext(0x3D)},
    {"kLFT5", Ext(0x73)},  // Ctrl+Left and Ctrl+Right: extended capabilities (infocmp -x)
    {"kRIT5", Ext(0x74)},
    {"kbs", {0x08, 0x0E}},
}};

// What `infocmp -1 -x TERM` prints for each key (Debian's ncurses-base and ncurses-term);
// nullptr where the entry has no such key. Where an entry has smkx, these are the strings
// of application mode, which smkx switches on.
struct TerminalEntry {
    const char* term;
    std::array<const char*, KeyCount> keys;
};

// clang-format off
const TerminalEntry Entries[] = {
    //                 Up         Down       Left       Right      Home       End        PgUp       PgDn       Ins        Del        F1          F2          F3          Ctrl+Left     Ctrl+Right    Backspace
    {"xterm",          {"\033OA", "\033OB", "\033OD", "\033OC", "\033OH", "\033OF", "\033[5~", "\033[6~", "\033[2~", "\033[3~", "\033OP",   "\033OQ",   "\033OR",   "\033[1;5D", "\033[1;5C", "\177"}},
    {"xterm-256color", {"\033OA", "\033OB", "\033OD", "\033OC", "\033OH", "\033OF", "\033[5~", "\033[6~", "\033[2~", "\033[3~", "\033OP",   "\033OQ",   "\033OR",   "\033[1;5D", "\033[1;5C", "\177"}},
    {"screen",         {"\033OA", "\033OB", "\033OD", "\033OC", "\033[1~", "\033[4~", "\033[5~", "\033[6~", "\033[2~", "\033[3~", "\033OP",   "\033OQ",   "\033OR",   nullptr,     nullptr,     "\177"}},
    {"tmux-256color",  {"\033OA", "\033OB", "\033OD", "\033OC", "\033[1~", "\033[4~", "\033[5~", "\033[6~", "\033[2~", "\033[3~", "\033OP",   "\033OQ",   "\033OR",   "\033[1;5D", "\033[1;5C", "\177"}},
    {"linux",          {"\033[A", "\033[B", "\033[D", "\033[C", "\033[1~", "\033[4~", "\033[5~", "\033[6~", "\033[2~", "\033[3~", "\033[[A",  "\033[[B",  "\033[[C",  nullptr,     nullptr,     "\177"}},
    {"vt100",          {"\033OA", "\033OB", "\033OD", "\033OC", nullptr,   nullptr,   nullptr,   nullptr,   nullptr,   nullptr,   "\033OP",   "\033OQ",   "\033OR",   nullptr,     nullptr,     "\b"}},
    {"rxvt-unicode",   {"\033[A", "\033[B", "\033[D", "\033[C", "\033[7~", "\033[8~", "\033[5~", "\033[6~", "\033[2~", "\033[3~", "\033[11~", "\033[12~", "\033[13~", "\033Od",    "\033Oc",    "\177"}},
};
// clang-format on

// The backend takes 08h for Backspace where the entry's kbs says the key sends it.
bool BackspaceIsCtrlH(const TerminalEntry& entry) {
    const char* kbs = entry.keys[KeyCount - 1];
    return kbs != nullptr && std::string(kbs) == "\b";
}

std::string Printable(const std::string& bytes) {
    std::string text;
    for (char c : bytes) {
        if (c == '\033') {
            text += "\\E";
        } else if (c == 0x7F) {
            text += "^?";
        } else if (c >= 0 && c < 0x20) {
            text += std::string("^") + static_cast<char>(c + 0x40);
        } else {
            text += c;
        }
    }
    return text;
}

// The cursor keys (and xterm's Home and End) come as ESC O x in application mode and as
// ESC [ x otherwise; the program never sends smkx, so a terminal sends whichever mode it
// was left in. The entry gives one form; this is the other.
std::string OtherCursorMode(const std::string& sequence) {
    if (sequence.size() != 3 || sequence[0] != '\033' || std::string("ABCDHF").find(sequence[2]) == std::string::npos) {
        return "";
    }
    if (sequence[1] == 'O') return std::string("\033[") + sequence[2];
    if (sequence[1] == '[') return std::string("\033O") + sequence[2];
    return "";
}

TEST(TerminalKeys, EveryKeyOfEveryCommonTerminalIsDecoded) {
    for (const TerminalEntry& entry : Entries) {
        const bool ctrlH = BackspaceIsCtrlH(entry);
        std::string burst;
        Keys expected;
        for (std::size_t k = 0; k < KeyCount; ++k) {
            if (entry.keys[k] == nullptr) continue;
            const std::string sequence = entry.keys[k];
            const Keys key = {KeyCapabilities[k].key};
            EXPECT_EQ(Show(DecodeAll(sequence, ctrlH)), Show(key))
                << entry.term << " " << KeyCapabilities[k].name << "=" << Printable(sequence);
            const std::string other = OtherCursorMode(sequence);
            if (!other.empty()) {
                EXPECT_EQ(Show(DecodeAll(other, ctrlH)), Show(key))
                    << entry.term << " " << KeyCapabilities[k].name << " in the other cursor mode, "
                    << Printable(other);
            }
            burst += sequence;
            expected.push_back(KeyCapabilities[k].key);
        }
        // Keys typed ahead arrive together; each must end where the next begins.
        EXPECT_EQ(Show(DecodeAll(burst, ctrlH)), Show(expected)) << entry.term << ": all keys at once";
    }
}

// The table above is what the installed terminfo says: a change in ncurses' entries, or
// a typing slip here, shows as a difference.
TEST(TerminalKeys, TheTableIsWhatTerminfoSays) {
    const int nowhere = open("/dev/null", O_RDWR | O_CLOEXEC);
    std::string missing;
    for (const TerminalEntry& entry : Entries) {
        int status = 0;
        if (setupterm(entry.term, nowhere, &status) != OK) {
            missing += std::string(" ") + entry.term;
            continue;
        }
        for (std::size_t k = 0; k < KeyCount; ++k) {
            const char* found = tigetstr(const_cast<char*>(KeyCapabilities[k].name));
            if (found == reinterpret_cast<char*>(-1)) found = nullptr;
            EXPECT_EQ(found ? Printable(found) : "(none)", entry.keys[k] ? Printable(entry.keys[k]) : "(none)")
                << entry.term << " " << KeyCapabilities[k].name;
        }
        del_curterm(cur_term);
    }
    close(nowhere);
    if (!missing.empty()) SKIP_OR_FAIL_IN_CI("no terminfo entry for" + missing + " (Debian: ncurses-term)");
}

}  // namespace
