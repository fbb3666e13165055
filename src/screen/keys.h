// The key filter and the one-line field editor the dialogs share.
#pragma once

#include <cstdint>

#include "host/text.h"

// Set by ReadKeyInSet (1 extended, 0 ordinary) and EditField (0 Enter, 1 too long, 2 exit
// key); other routines may overwrite it, so read it straight after the call.
extern uint8_t LastStatus;
extern bool BeepOnReject;

// A KeySet is a counted string: FFh accepts all; (a, a, b) accepts the range; any other
// byte that code.
uint8_t ReadKeyInSet(const Text& ordinary, const Text& extended);
void WaitForKey();
// WaitForKey, telling whether the key was Esc (a file list leaves at once on it).
bool WaitForKeyWasEscape();
void EditField(Text& text, int column, int row, uint8_t attribute, int width, int start,
               uint8_t exitKey, bool exitIsOrdinary, char caseLetter);

// Codes ReadKeyInSet gives the Ctrl-letter twins of Backspace, Tab, Enter and Esc.
inline constexpr uint8_t CtrlH = 0xD0, CtrlI = 0xD1, CtrlM = 0xD5, CtrlBracket = 0xE3;
