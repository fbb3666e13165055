// Kept apart from the terminal backend: term.h defines a macro for every capability name
// (lines, columns, bell, ...), which no other file should see.
#include "host/terminal_fitness.h"

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

#include <fcntl.h>
#include <unistd.h>

bool TerminalCanShowPage(const char* term, std::string& failure) {
    if (term == nullptr || *term == '\0') {
        failure = "TERM is not set, so the terminal is not known";
        return false;
    }
    const std::string named = std::string("the terminal \"") + term + "\" (TERM)";
    // Only the entry is read: given a descriptor that is no terminal, setupterm neither
    // asks the terminal for its size nor touches its modes.
    const int nowhere = open("/dev/null", O_RDWR | O_CLOEXEC);
    TERMINAL* const before = cur_term;
    int status = 0;
    bool fit = false;
    if (setupterm(term, nowhere, &status) != OK) {
        // 1: a printing terminal; 0: no entry, or a generic one that tells nothing;
        // -1: no terminfo database at all.
        failure = status == 1   ? named + " is a printing terminal, not a screen"
                  : status == 0 ? named + " is not known to this system's terminfo"
                                : "no terminfo database was found to look up " + named;
    } else {
        const char* cup = tigetstr(const_cast<char*>("cup"));
        fit = cup != nullptr && cup != reinterpret_cast<const char*>(-1);
        if (!fit) failure = named + " cannot move the cursor to any place of the screen";
        del_curterm(cur_term);
    }
    set_curterm(before);
    if (nowhere >= 0) close(nowhere);
    return fit;
}
