// The real console: the page shown on the terminal through ncursesw (alternate screen,
// ncurses sends only the cells that changed), keys read as raw bytes from standard input
// and decoded to PC key codes, the bell standing in for the speaker, and the terminal put
// back at every end of the program, signals included.
#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

#include <fcntl.h>
#include <langinfo.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "host/console.h"
#include "host/console_backend.h"
#include "host/cp437.h"
#include "host/cp437_fallback.h"
#include "host/dos.h"
#include "host/key_decoder.h"
#include "host/terminal_fitness.h"
#include "host/terminal_look.h"
#include "host/terminal_timing.h"

namespace {

// Everything a signal handler touches is set up before the handlers are installed and
// only read there.
volatile sig_atomic_t terminalActive = 0;
struct termios savedTermios;
char restoreSequence[256];
std::size_t restoreLength = 0;
int signalPipe[2] = {-1, -1};

bool monochromeBuild = false;
int terminalColours = 0;   // 0: the terminal has no colours, or the build uses none
bool backspaceIsCtrlH = false;
std::string cursorStyleCap;  // DECSCUSR (terminfo Ss), empty when the terminal has none
std::string cursorStyleReset;
cchar_t glyphs[256];
short pairOf[16][16];      // curses colour pair of (foreground, background); 0 unassigned
short nextPair = 1;
bool repaintAll = true;
int shownCursorStyle = -1;  // DECSCUSR value last sent

TerminalInput terminalInput;
int64_t lastBellMs = BellNeverRung;

int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A terminfo string capability, or an empty string when the terminal lacks it.
std::string Capability(const char* name) {
    char* value = tigetstr(const_cast<char*>(name));
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return std::string();
    return value;
}

void AppendRestore(const std::string& bytes) {
    std::size_t room = sizeof restoreSequence - restoreLength;
    std::size_t take = std::min(bytes.size(), room);
    std::memcpy(restoreSequence + restoreLength, bytes.data(), take);
    restoreLength += take;
}

// The signal-safe way back: the bytes that leave the program's screen state, then the
// terminal modes found at start.
void RestoreFromSignal() {
    if (!terminalActive) return;
    terminalActive = 0;
    ssize_t ignored = write(STDOUT_FILENO, restoreSequence, restoreLength);
    (void)ignored;
    tcsetattr(STDIN_FILENO, TCSANOW, &savedTermios);
}

[[noreturn]] void EndBySignal(int signalNumber) {
    RestoreFromSignal();
    DosAbandonOpenFiles();
    // End as the signal would have ended the program, so the parent sees it.
    signal(signalNumber, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signalNumber);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(signalNumber);
    _exit(128 + signalNumber);
}

void OnResizeSignal(int) {
    int saved = errno;
    char byte = 'w';
    ssize_t ignored = write(signalPipe[1], &byte, 1);
    (void)ignored;
    errno = saved;
}

void InstallHandler(int signalNumber, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signalNumber, &action, nullptr);
}

// Each glyph as the locale can show it: itself where it can (every glyph in UTF-8), else
// a line or block of the terminal's own line-drawing set, else its nearest ASCII
// character. Called once ncurses has read the terminal's line-drawing set (acsc).
void PrepareGlyphs() {
    for (std::size_t byte = 0; byte < 256; ++byte) {
        wchar_t text[2] = {static_cast<wchar_t>(Cp437Glyphs[byte]), 0};
        const char lines = Cp437LineDrawing(static_cast<uint8_t>(byte));
        if (wcwidth(text[0]) == 1) {
            setcchar(&glyphs[byte], text, A_NORMAL, 0, nullptr);
        } else if (lines != 0) {
            // The alternate character set where the terminal has the line, an ASCII
            // stand-in of ncurses' own where its acsc lacks it.
            glyphs[byte] = *NCURSES_WACS(lines);
        } else {
            text[0] = static_cast<wchar_t>(Cp437Ascii[byte]);
            setcchar(&glyphs[byte], text, A_NORMAL, 0, nullptr);
        }
    }
}

short ColourPair(int foreground, int background) {
    short& pair = pairOf[foreground][background];
    if (pair == 0) {
        if (nextPair >= COLOR_PAIRS || nextPair >= 32767) return 0;
        init_pair(nextPair, static_cast<short>(foreground), static_cast<short>(background));
        pair = nextPair++;
    }
    return pair;
}

void DrawCell(int row, int column, uint8_t character, uint8_t attribute, uint8_t modeControl) {
    CellLook look = monochromeBuild        ? MonoCellLook(attribute, modeControl)
                    : terminalColours > 0 ? ColourCellLook(attribute, modeControl, terminalColours)
                                          : ColourCellLookWithoutColours(attribute, modeControl);
    attr_t video = A_NORMAL;
    if (look.bold) video |= A_BOLD;
    if (look.blink) video |= A_BLINK;
    if (look.underline) video |= A_UNDERLINE;
    if (look.reverse) video |= A_REVERSE;
    short pair = 0;
    if (terminalColours > 0) {
        // A blank cell shows only its background: any foreground does, so pick one that
        // another cell needs anyway (eight-colour terminals have a pair short of all 64).
        int foreground = look.blank ? (look.background == COLOR_BLACK ? COLOR_WHITE : COLOR_BLACK) : look.foreground;
        pair = ColourPair(foreground, look.background);
    }
    wchar_t text[CCHARW_MAX] = {};
    attr_t glyphVideo = 0;  // A_ALTCHARSET for a line of the terminal's line-drawing set
    short ignoredPair = 0;
    getcchar(&glyphs[look.blank ? ' ' : character], text, &glyphVideo, &ignoredPair, nullptr);
    cchar_t cell;
    setcchar(&cell, text, video | (glyphVideo & A_ALTCHARSET), pair, nullptr);
    mvwadd_wch(stdscr, row, column, &cell);
}

bool PageFits() { return LINES >= PageRows && COLS >= PageColumns; }

void ShowTooSmallNotice() {
    werase(stdscr);
    mvwaddstr(stdscr, 0, 0, "Please enlarge the terminal to 80 x 25.");
    curs_set(0);
    wrefresh(stdscr);
    repaintAll = true;
}

void ShowCursorStyle(bool block) {
    // Blinking, as the PC's cursor blinks: 1 block, 3 underline.
    int style = block ? 1 : 3;
    if (cursorStyleCap.empty()) {
        curs_set(block ? 2 : 1);
        return;
    }
    curs_set(1);
    if (style == shownCursorStyle) return;
    putp(tparm(const_cast<char*>(cursorStyleCap.c_str()), style, 0, 0, 0, 0, 0, 0, 0, 0));
    shownCursorStyle = style;
}

void PresentPage() {
    if (!terminalActive) return;
    if (!PageFits()) {
        ShowTooSmallNotice();
        return;
    }
    // The page is presented before every wait and every poll of the keyboard; when nothing
    // changed since the last time, there is nothing to hand to ncurses.
    static uint8_t shownPage[PageBytes];
    static ConsoleCursorState shownCursor{};
    static uint8_t shownMode = 0;
    const ConsoleCursorState now = ConsoleCursor();
    if (!repaintAll && shownMode == BiosModeControl() && now.row == shownCursor.row &&
        now.column == shownCursor.column && now.start == shownCursor.start && now.end == shownCursor.end &&
        std::memcmp(shownPage, Page, PageBytes) == 0) {
        return;
    }
    std::memcpy(shownPage, Page, PageBytes);
    shownCursor = now;
    shownMode = BiosModeControl();
    if (repaintAll) {
        werase(stdscr);
        clearok(curscr, TRUE);
        repaintAll = false;
    }
    uint8_t modeControl = BiosModeControl();
    for (int row = 0; row < PageRows; ++row) {
        for (int column = 0; column < PageColumns; ++column) {
            int offset = (row * PageColumns + column) * 2;
            DrawCell(row, column, Page[offset], Page[offset + 1], modeControl);
        }
    }
    ConsoleCursorState cursor = ConsoleCursor();
    bool visible = CursorShapeVisible(cursor.start, cursor.end) && cursor.row >= 0 && cursor.row < PageRows &&
                   cursor.column >= 0 && cursor.column < PageColumns;
    if (visible) {
        wmove(stdscr, cursor.row, cursor.column);
        wnoutrefresh(stdscr);
        doupdate();
        // The display's own shape is two scan lines; anything taller is the insert block.
        ShowCursorStyle(cursor.end - cursor.start + 1 > 2);
    } else {
        curs_set(0);
        wnoutrefresh(stdscr);
        doupdate();
    }
    std::fflush(stdout);
}

void HandleResize() {
    char drain[64];
    bool resized = false;
    while (read(signalPipe[0], drain, sizeof drain) > 0) resized = true;
    if (!resized) return;
    struct winsize size {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        resize_term(size.ws_row, size.ws_col);
    }
    repaintAll = true;
    PresentPage();
}

[[noreturn]] void TerminalGone() {
    // The terminal went away (end of input): leave as a hang-up does.
    EndBySignal(SIGHUP);
}

void ReadAvailableInput() {
    for (;;) {
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(STDIN_FILENO, &readable);
        struct timeval zero {};
        if (select(STDIN_FILENO + 1, &readable, nullptr, nullptr, &zero) <= 0) return;
        char buffer[256];
        ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
        if (got <= 0) TerminalGone();
        TakeTerminalBytes(terminalInput, std::string_view(buffer, static_cast<std::size_t>(got)), NowMs());
    }
}

void DecodePendingInput() {
    // Keys typed while the page cannot be seen wait until it can: nothing is done blind.
    if (terminalInput.pending.empty() || !PageFits()) return;
    std::vector<PcKeyCode> keys;
    DecodeTerminalInput(terminalInput, NowMs(), backspaceIsCtrlH, keys);
    for (const PcKeyCode& key : keys) ConsoleQueueKey(key.character, key.scan);
}

// Reads and decodes input until the deadline (negative: none), or until a key is queued
// when stopAtKey. Sleeps in select; never spins.
void PumpInput(int64_t deadline, bool stopAtKey) {
    for (;;) {
        HandleResize();
        ReadAvailableInput();
        DecodePendingInput();
        if (stopAtKey && ConsoleKeyQueued()) return;
        int64_t now = NowMs();
        if (deadline >= 0 && now >= deadline) return;
        int64_t wait = deadline >= 0 ? deadline - now : -1;
        int64_t untilPause = MsUntilInputPause(terminalInput, now);
        if (untilPause >= 0) wait = wait < 0 ? untilPause : std::min(wait, untilPause);
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(STDIN_FILENO, &readable);
        FD_SET(signalPipe[0], &readable);
        struct timeval timeout {};
        timeout.tv_sec = static_cast<time_t>(wait / 1000);
        timeout.tv_usec = static_cast<suseconds_t>((wait % 1000) * 1000);
        select(std::max(STDIN_FILENO, signalPipe[0]) + 1, &readable, nullptr, nullptr, wait < 0 ? nullptr : &timeout);
    }
}

class TerminalBackend final : public ConsoleBackend {
public:
    void Present() override { PresentPage(); }

    void CollectKeys(int timeoutMs) override {
        if (!terminalActive) return;
        PumpInput(timeoutMs < 0 ? -1 : NowMs() + timeoutMs, true);
    }

    void Sleep(int milliseconds) override {
        if (!terminalActive) {
            usleep(static_cast<useconds_t>(milliseconds) * 1000);
            return;
        }
        PumpInput(NowMs() + milliseconds, false);
    }

    void SleepUntilKey(int milliseconds) override {
        if (!terminalActive) {
            Sleep(milliseconds);
            return;
        }
        PumpInput(NowMs() + milliseconds, true);
    }

    void Bell() override {
        if (BellMayRing(lastBellMs, NowMs()) && terminalActive) beep();
    }

    void ToneStart(int) override { Bell(); }
    void ToneStop() override {}

    [[noreturn]] void Terminate(int exitCode, const std::string& message) override {
        PresentPage();
        ConsoleStopTerminal();
        DosAbandonOpenFiles();
        if (!message.empty()) std::printf("%s\n", message.c_str());
        std::fflush(stdout);
        std::exit(exitCode);
    }
};

TerminalBackend terminalBackend;

// Raw input with no translation of CR or flow-control keys; ncurses has set the rest.
void MakeInputRaw() {
    struct termios mode;
    if (tcgetattr(STDIN_FILENO, &mode) != 0) return;
    mode.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | IXOFF | ISTRIP | BRKINT | PARMRK);
    mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &mode);
    def_prog_mode();
}

void PrepareCursorStyle() {
    cursorStyleCap = Capability("Ss");
    std::string reset = Capability("Se");
    const char* term = std::getenv("TERM");
    // xterm's own entry leaves DECSCUSR out, though xterm and its kin have had it for years.
    if (cursorStyleCap.empty() && term && std::strncmp(term, "xterm", 5) == 0) {
        cursorStyleCap = "\x1b[%p1%d q";
        reset = "\x1b[0 q";
    }
    shownCursorStyle = -1;
    cursorStyleReset = reset;
    AppendRestore(reset);
}

// The page needs UTF-8 for its glyphs. With no locale chosen at all (C or POSIX, as in
// many bare environments) the terminal is taken to be UTF-8, as practically every one is;
// a locale the user did choose is kept, and glyphs it cannot show become '?'.
void ChooseCharacterLocale() {
    const char* chosen = std::setlocale(LC_CTYPE, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return;
    if (chosen == nullptr || std::strcmp(chosen, "C") == 0 || std::strcmp(chosen, "POSIX") == 0) {
        std::setlocale(LC_CTYPE, "C.UTF-8");
    }
}

}  // namespace

bool ConsoleStartTerminal(bool monochrome, std::string& failure) {
    if (terminalActive) return true;
    struct termios original;
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO) || tcgetattr(STDIN_FILENO, &original) != 0) {
        failure = "the full-screen program needs a terminal on standard input and output";
        return false;
    }
    if (!TerminalCanShowPage(std::getenv("TERM"), failure)) return false;
    ChooseCharacterLocale();
    SCREEN* screen = newterm(nullptr, stdout, stdin);
    if (screen == nullptr) {
        failure = "the terminal could not be set up";
        return false;
    }
    set_term(screen);
    savedTermios = original;

    raw();
    noecho();
    nonl();
    keypad(stdscr, FALSE);
    intrflush(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    leaveok(stdscr, FALSE);
    MakeInputRaw();

    monochromeBuild = monochrome;
    terminalColours = 0;
    if (!monochrome && has_colors()) {
        start_color();
        terminalColours = COLORS >= 16 ? 16 : 8;
    }
    std::memset(pairOf, 0, sizeof pairOf);
    nextPair = 1;
    backspaceIsCtrlH = Capability("kbs") == "\b";
    PrepareGlyphs();

    restoreLength = 0;
    PrepareCursorStyle();
    AppendRestore(Capability("sgr0"));
    AppendRestore(Capability("cnorm"));
    AppendRestore(Capability("rmcup"));

    if (signalPipe[0] < 0 && pipe(signalPipe) == 0) {
        for (int fd : signalPipe) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        for (int fd : signalPipe) fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    terminalInput = TerminalInput();
    repaintAll = true;
    ConsoleReset(monochrome);
    ConsoleSetBackend(&terminalBackend);
    terminalActive = 1;

    InstallHandler(SIGWINCH, OnResizeSignal);
    for (int signalNumber : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        InstallHandler(signalNumber, EndBySignal);
    }
    static bool exitHookInstalled = false;
    if (!exitHookInstalled) {
        std::atexit(ConsoleStopTerminal);
        exitHookInstalled = true;
    }
    return true;
}

void ConsoleStopTerminal() {
    if (!terminalActive) return;
    terminalActive = 0;
    ConsoleSetBackend(nullptr);
    endwin();
    std::fflush(stdout);
    // endwin leaves the cursor style alone.
    if (shownCursorStyle >= 0) {
        ssize_t ignored = write(STDOUT_FILENO, cursorStyleReset.data(), cursorStyleReset.size());
        (void)ignored;
    }
    tcsetattr(STDIN_FILENO, TCSANOW, &savedTermios);
}
