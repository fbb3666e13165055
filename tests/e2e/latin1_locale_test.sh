# A locale that cannot show the glyphs: in ISO-8859-1, generated here into a private
# directory (localedef, LOCPATH), both programs draw their boxes with the terminal's own
# line-drawing set and the other glyphs as their nearest ASCII; no glyph becomes "?".
source "$(dirname "$0")/lib.sh"
make_demo_dirs

locales="$E2E_TMP/locale"
mkdir -p "$locales"
command -v localedef >/dev/null || skip_scenario "localedef is not installed"
localedef -i en_US -f ISO-8859-1 "$locales/en_US.ISO-8859-1" >/dev/null 2>&1 ||
    skip_scenario "cannot generate en_US.ISO-8859-1 (Debian: locales)"

# Cells drawn from the line-drawing set show as its letters: l q k the top of a box.
expect_lines() {  # column row letters what
    expect_at "$1" "$2" "$3" "$4"
    case $(cell_style "$1" "$2") in
        *acs*) ;;
        *) fail "$4: ($1, $2) is not drawn from the line-drawing set: $(cell_style "$1" "$2")" ;;
    esac
}

for term in xterm-256color screen; do
    for program in "$KELVARIN_BIN" "$KELVARIN_MONO_BIN"; do
        name="$(basename "$program") under $term in ISO-8859-1"
        start_shell "$term" en_US.ISO-8859-1 LOCPATH="$locales"
        run_in_shell "$program $DEMO/one $DEMO/two"
        wait_for "WELCOME TO" 50 || { fail "$name: no start-up banner"; continue; }
        expect_lines 9 4 "lqqq" "$name: the banner's frame"
        wait_for "FILES ON BOTH DRIVES" 60 && poll 50 summary_drawn ||
            { fail "$name: no summary after the banner"; continue; }
        expect_lines 1 1 "lqqq" "$name: the summary's frame"
        expect_lines 1 14 "x" "$name: a double line, drawn single"
        expect_lines 17 13 "n" "$name: a crossing"
        expect_at 30 2 "=====  Kelvarin  =====" "$name: the title's ≡ as ASCII"
        expect_at 6 24 "<qj to SHOW Files" "$name: the prompt line's Enter key"
        case $(cell_style 6 24) in
            *acs*) fail "$name: the arrow head is drawn from the line-drawing set" ;;
        esac
        expect_at 4 11 "22 FILES" "$name: category 1 count"
        expect_not_screen "?" "$name: a glyph without a stand-in"
        quit_and_check "$name"
    done
done
finish
