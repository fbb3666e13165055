// Terminal input bytes to PC key codes (a character code and the keyboard scan code, the
// pair the BIOS keyboard service delivers). Pure: the terminal backend feeds it the bytes
// it has read and keeps what is left over for the next call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

struct PcKeyCode {
    uint8_t character;  // 0 for an extended key
    uint8_t scan;
};

inline bool operator==(const PcKeyCode& a, const PcKeyCode& b) {
    return a.character == b.character && a.scan == b.scan;
}

// Decodes the keys at the front of input into keys (appended) and returns how many bytes
// were used. Bytes left unused are the start of a key still being sent (an escape
// sequence or a UTF-8 character): call again with them once more bytes arrive, or with
// inputPaused when none followed within 50 ms, which turns a lone Esc into the Esc key and
// drops what cannot be completed. backspaceIsCtrlH tells that the terminal's Backspace
// key sends 08h (terminfo kbs), so 08h is Backspace rather than Ctrl+Backspace.
std::size_t DecodeKeys(std::string_view input, bool inputPaused, bool backspaceIsCtrlH,
                       std::vector<PcKeyCode>& keys);

// The key that types one byte on a US keyboard: printable ASCII with its scan code,
// control codes as their Ctrl keys (0Dh Enter, 09h Tab, 1Bh Esc, 08h Backspace, 7Fh
// Ctrl+Backspace). Bytes from 80h up come with scan code 0, as typed on the numeric pad.
PcKeyCode KeyForByte(uint8_t byte);
