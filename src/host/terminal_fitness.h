// Whether the terminal that TERM names can show the full screen: asked of terminfo before
// anything is sent to the terminal, so one that cannot is told so in words instead of
// getting a screen of garbage.
#pragma once

#include <string>

// term is TERM's value (nullptr when it is not set). False, with failure saying why in
// words that name the terminal, when terminfo does not know it, or it is a hardcopy or
// generic entry, or it cannot move the cursor to any place of the screen.
bool TerminalCanShowPage(const char* term, std::string& failure);
