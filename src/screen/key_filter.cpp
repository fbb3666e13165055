#include "host/console.h"
#include "screen/keys.h"

uint8_t LastStatus = 0;
// Nothing in the program switches the reject bell on; the dialogs reject keys silently.
bool BeepOnReject = false;

namespace {

// Backspace, Tab, Enter and Esc get a code of their own when they were typed as Ctrl+H,
// Ctrl+I, Ctrl+M or Ctrl+[, so a set that takes the key does not also take its twin.
uint8_t SeparateCtrlTwin(uint8_t character, uint8_t scan) {
    switch (character) {
        case 0x08: return scan == 0x0E ? character : CtrlH;
        case 0x09: return scan == 0x0F ? character : CtrlI;
        case 0x0D: return scan == 0x1C ? character : CtrlM;
        case 0x1B: return scan == 0x01 ? character : CtrlBracket;
        default: return character;
    }
}

bool SetAccepts(const Text& set, uint8_t code) {
    int i = 0;
    while (i < set.length) {
        const uint8_t item = static_cast<uint8_t>(set.chars[i]);
        if (item == 0xFF) return true;
        if (i + 2 < set.length && static_cast<uint8_t>(set.chars[i + 1]) == item) {
            uint8_t low = item;
            uint8_t high = static_cast<uint8_t>(set.chars[i + 2]);
            if (low > high) {
                low = high;
                high = item;
            }
            if (code >= low && code <= high) return true;
            i += 3;
        } else {
            if (code == item) return true;
            i += 1;
        }
    }
    return false;
}

}  // namespace

uint8_t ReadKeyInSet(const Text& ordinary, const Text& extended) {
    for (;;) {
        LastStatus = 0;
        uint8_t character = 0;
        uint8_t scan = 0;
        ReadKeyPair(character, scan);
        uint8_t code;
        const Text* set;
        if (character == 0) {
            LastStatus = 1;
            code = scan;
            set = &extended;
        } else {
            code = SeparateCtrlTwin(character, scan);
            set = &ordinary;
        }
        if (SetAccepts(*set, code)) return code;
        if (BeepOnReject) BiosBell();
    }
}

void WaitForKey() { WaitForKeyWasEscape(); }

bool WaitForKeyWasEscape() {
    // An extended key is read whole, so its scan code cannot leak into the next read.
    const uint8_t code = ReadKeyCode();
    if (code == 0) ReadKeyCode();
    return code == 0x1B;
}
