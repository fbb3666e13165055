# The common terminals: under each TERM both programs show the banner, the summary and a
# list with their text, their box glyphs and their looks as tmux reports them: the CGA
# colours on 16 colours, bright as bold on 8, reverse video for the colour build without
# colours, and the monochrome build's own looks everywhere. The terminfo entries of
# rxvt-unicode and tmux-256color come with Debian's ncurses-term.
source "$(dirname "$0")/lib.sh"
make_demo_dirs

terms="xterm xterm-256color screen tmux-256color linux vt100 rxvt-unicode"
for term in $terms; do
    infocmp "$term" >/dev/null 2>&1 || skip_scenario "no terminfo entry for $term (Debian: ncurses-term)"
done

# What a terminal can show of colours: 16, 8 or none.
colour_kind() {
    case $1 in
        xterm-256color | tmux-256color | rxvt-unicode) echo 16 ;;
        xterm | screen | linux) echo 8 ;;
        *) echo none ;;
    esac
}

# The expected look of a cell, by the attribute it holds and the kind of terminal.
#   74h red on grey (the banner's frame)      0Ah bright green on black ("WELCOME TO")
#   FFh the menu's highlight                  71h a resting menu cell
#   4Fh white on red (a list's names)
look() {  # kind attribute
    case "$1 $2" in
        "16 74" | "8 74") echo "fg=1 bg=7" ;;
        "16 0A") echo "fg=10 bg=0" ;;
        "8 0A") echo "fg=2 bg=0 bold" ;;
        "16 FF") echo "fg=15 bg=7 blink" ;;
        "8 FF") echo "fg=7 bg=7 bold blink" ;;
        "16 71" | "8 71") echo "fg=4 bg=7" ;;
        "16 4F") echo "fg=15 bg=1" ;;
        "8 4F") echo "fg=7 bg=1 bold" ;;
        # The colour build without colours: grey with dark text and the boxes reversed,
        # bright text bold, red and black as they are.
        "none 74" | "none 71") echo "fg=- bg=- reverse" ;;
        "none 0A" | "none 4F") echo "fg=- bg=- bold" ;;
        "none FF") echo "fg=- bg=- bold blink" ;;
        # The monochrome build: 70h reverse, 07h normal, 8Fh bright and blinking.
        "mono 70") echo "fg=- bg=- reverse" ;;
        "mono 07") echo "fg=- bg=-" ;;
        "mono 8F") echo "fg=- bg=- bold blink" ;;
    esac
}

# The attribute of the build being run: pick COLOUR MONO.
pick() { if [ -n "$mono" ]; then echo "$2"; else echo "$1"; fi; }

for term in $terms; do
    for program in "$KELVARIN_BIN" "$KELVARIN_MONO_BIN"; do
        name="$(basename "$program") under $term"
        kind=$(colour_kind "$term")
        mono=
        [ "$program" = "$KELVARIN_MONO_BIN" ] && kind=mono mono=1
        start_shell "$term"
        run_in_shell "$program $DEMO/one $DEMO/two"

        wait_for "WELCOME TO" 50 || { fail "$name: no start-up banner"; continue; }
        expect_at 9 4 "┌────" "$name: the banner's frame"
        expect_style 9 4 "$(look "$kind" "$(pick 74 70)")" "$name: the banner's frame"
        expect_style 23 7 "$(look "$kind" "$(pick 0A 07)")" "$name: WELCOME TO"

        wait_for "FILES ON BOTH DRIVES" 60 && poll 50 summary_drawn ||
            { fail "$name: no summary after the banner"; continue; }
        expect_at 1 1 "┌────" "$name: the summary's frame"
        expect_at 1 14 "║ SHOW  FILES   │" "$name: the grid's lines"
        expect_at 4 11 "22 FILES" "$name: category 1 count"
        expect_at 67 12 "21 bytes" "$name: category 5 bytes"
        expect_at 6 24 "◄─┘ to SHOW Files" "$name: the prompt line"
        expect_style 3 14 "$(look "$kind" "$(pick FF 8F)")" "$name: the menu's highlight"
        expect_style 3 15 "$(look "$kind" "$(pick 71 07)")" "$name: a resting menu cell"

        keys Enter
        wait_for "FileName         Size     Date      Time" 30 || { fail "$name: no list"; continue; }
        expect_at 20 4 "f01.txt" "$name: the list's first name"
        expect_at 36 25 "╡ More ╞" "$name: the list's More tag"
        expect_style 20 4 "$(look "$kind" "$(pick 4F 07)")" "$name: the list's names"
        keys Escape
        wait_for "FILES ON BOTH DRIVES" 30 || fail "$name: the summary is not back after the list"
        quit_and_check "$name"
    done
done
finish
