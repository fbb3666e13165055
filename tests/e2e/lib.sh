# The end-to-end harness: the built program in a detached tmux pane of 80 x 25, keys typed
# with send-keys, the screen read with capture-pane. Each scenario script sources this
# file with the two programs as its arguments:
#   bash scenario_test.sh KELVARIN_BIN KELVARIN_MONO_BIN
# Waits poll the screen a bounded number of times; nothing sleeps for long.

set -u
export LC_ALL=C.UTF-8

KELVARIN_BIN=${1:?the kelvarin program}
KELVARIN_MONO_BIN=${2:?the kelvarin-mono program}

E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/kelvarin-e2e.XXXXXX")
E2E_SOCKET="kelvarin-e2e-$$"
E2E_RUN=0  # every pane gets a server of its own: a server being killed never takes a new one
E2E_FAILURES=0
E2E_PANE=e2e

e2e_tmux() { tmux -L "$E2E_SOCKET-$E2E_RUN" -f "$E2E_TMP/tmux.conf" "$@"; }

e2e_cleanup() {
    e2e_tmux kill-server >/dev/null 2>&1
    rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

# A scenario that cannot run says so with exit code 77, which ctest reports as skipped. CI
# (CI=true) installs every tool the scenarios need, so there a skip is a failure.
skip_scenario() {
    if [ "${CI:-}" = true ]; then
        echo "FAIL: cannot run in CI: $*"
        exit 1
    fi
    echo "SKIP: $*"
    exit 77
}

command -v tmux >/dev/null || skip_scenario "tmux is not installed"
printf 'set -g status off\nset -g escape-time 0\n' >"$E2E_TMP/tmux.conf"

# A failed check: say what and show the screen as it is.
fail() {
    echo "FAIL: $*"
    echo "---- screen ----"
    screen_text
    echo "----------------"
    E2E_FAILURES=$((E2E_FAILURES + 1))
}

finish() {
    if [ "$E2E_FAILURES" -ne 0 ]; then
        echo "$E2E_FAILURES check(s) failed"
        exit 1
    fi
    echo "PASS"
    exit 0
}

# A plain shell in a fresh 80 x 25 pane, with nothing of the caller's environment but
# PATH, so the program starts as a new user's would. Optionally another TERM, another
# LANG and further VARIABLE=value settings:
#   start_shell [TERM [LANG [VARIABLE=value...]]]
start_shell() {
    local term=${1:-xterm-256color} lang=${2:-C.UTF-8}
    shift "$(($# < 2 ? $# : 2))"
    e2e_tmux kill-server >/dev/null 2>&1
    E2E_RUN=$((E2E_RUN + 1))
    e2e_tmux new-session -d -x 80 -y 25 -s "$E2E_PANE" -- \
        env -i PATH="$PATH" HOME="$E2E_TMP" HISTFILE= TERM="$term" LANG="$lang" PS1='$ ' "$@" \
        bash --norc --noprofile
    wait_for_prompt 50 || fail "the shell did not start"
}

# Polls until the last non-empty line of the pane is the shell's prompt.
wait_for_prompt() {
    local tries=${1:-50} i
    for ((i = 0; i < tries; i++)); do
        if [ "$(screen_text | grep -v '^$' | tail -n 1)" = '$' ]; then return 0; fi
        sleep 0.1
    done
    return 1
}

# Runs a command line in the pane's shell, then prints its exit code as EXIT=n.
run_in_shell() {
    e2e_tmux send-keys -t "$E2E_PANE" -l "$* ; echo EXIT=\$?"
    e2e_tmux send-keys -t "$E2E_PANE" Enter
}

# Keys as tmux names them (Enter, Escape, Up, Down, Left, Right, Home, End) or text.
keys() { e2e_tmux send-keys -t "$E2E_PANE" "$@"; }
type_text() { e2e_tmux send-keys -t "$E2E_PANE" -l "$1"; }

screen_text() { e2e_tmux capture-pane -p -t "$E2E_PANE"; }

# Row of the screen, 1-based.
screen_row() { screen_text | sed -n "${1}p"; }

# count characters from (column, row), 1-based; characters, not bytes.
screen_at() {
    local line
    line=$(screen_row "$2")
    printf '%s' "${line:$(($1 - 1)):$3}"
}

# Runs a check every 0.1 s until it succeeds; tries * 0.1 s at most.
poll() {
    local tries=$1 i
    shift
    for ((i = 0; i < tries; i++)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# The look of the cell at (column, row), 1-based, as tmux reports it (capture-pane -e):
# "fg=N bg=N" (colour numbers 0-255, bright ones 8-15, or "-" for the terminal's own),
# then those of "bold underline blink reverse acs" that hold (acs: the terminal's
# line-drawing set). A blank's colours and boldness are what the terminal was last sent,
# so look at cells that show a character.
cell_style() {
    local column=$1 row=$2 line r=0 c i length ch params p
    local fg=- bg=- bold= underline= blink= reverse= acs=
    local -a codes
    while IFS= read -r line; do
        r=$((r + 1))
        c=0
        i=0
        length=${#line}
        while ((i < length)); do
            ch=${line:i:1}
            if [[ $ch == $'\e' ]]; then
                params=${line:i+2}
                params=${params%%m*}
                i=$((i + 3 + ${#params}))
                IFS=';' read -ra codes <<<"${params:-0}"
                for ((p = 0; p < ${#codes[@]}; p++)); do
                    case ${codes[p]} in
                        0 | '') fg=- bg=- bold= underline= blink= reverse= ;;
                        1) bold=1 ;;
                        4) underline=1 ;;
                        5) blink=1 ;;
                        7) reverse=1 ;;
                        22) bold= ;;
                        24) underline= ;;
                        25) blink= ;;
                        27) reverse= ;;
                        3[0-7]) fg=$((codes[p] - 30)) ;;
                        9[0-7]) fg=$((codes[p] - 90 + 8)) ;;
                        4[0-7]) bg=$((codes[p] - 40)) ;;
                        10[0-7]) bg=$((codes[p] - 100 + 8)) ;;
                        38) fg=${codes[p + 2]} p=$((p + 2)) ;;
                        48) bg=${codes[p + 2]} p=$((p + 2)) ;;
                        39) fg=- ;;
                        49) bg=- ;;
                    esac
                done
                continue
            fi
            i=$((i + 1))
            case $ch in
                $'\016') acs=1 ;;
                $'\017') acs= ;;
                *)
                    c=$((c + 1))
                    if ((r == row && c == column)); then
                        echo "fg=$fg bg=$bg${bold:+ bold}${underline:+ underline}${blink:+ blink}${reverse:+ reverse}${acs:+ acs}"
                        return 0
                    fi
                    ;;
            esac
        done
    done < <(e2e_tmux capture-pane -p -e -t "$E2E_PANE")
    echo "no cell at ($column, $row)"
}

expect_style() {  # column row expected-style what
    local got
    got=$(cell_style "$1" "$2")
    [ "$got" = "$3" ] || fail "$4: the cell at ($1, $2) looks '$got', expected '$3'"
}

screen_shows() { screen_text | grep -qF -- "$1"; }
screen_lacks() { ! screen_shows "$1"; }
screen_differs() { [ "$(screen_text)" != "$1" ]; }

# Polls until the screen shows text; tries * 0.1 s at most (default 100: 10 s).
wait_for() { poll "${2:-100}" screen_shows "$1"; }

# Polls until the screen no longer shows text.
wait_gone() { poll "${2:-100}" screen_lacks "$1"; }

# Polls until the screen changes from what it was.
wait_change() { poll "${2:-50}" screen_differs "$1"; }

expect_at() {  # column row expected-text what
    local got
    got=$(screen_at "$1" "$2" "${#3}")
    [ "$got" = "$3" ] || fail "$4: at ($1, $2) expected '$3', got '$got'"
}

expect_screen() {  # text what
    screen_text | grep -qF -- "$1" || fail "$2: '$1' is not on the screen"
}

expect_not_screen() {  # text what
    ! screen_text | grep -qF -- "$1" || fail "$2: '$1' is still on the screen"
}

# The pane's terminal state: the program left the alternate screen and showed the cursor.
expect_terminal_restored() {
    local state
    state=$(e2e_tmux display -p -t "$E2E_PANE" '#{alternate_on} #{cursor_flag}')
    [ "$state" = "0 1" ] || fail "$1: terminal not restored (alternate screen, cursor: $state)"
}

# The line the shell prints once a command has ended. The command line itself shows
# "EXIT=$?" as soon as the normal screen is back, before the shell has gone on.
exit_shown() { screen_text | grep -qE '^EXIT=[0-9]+$'; }

# Waits for the program's end in the shell and checks its exit code.
expect_exit() {  # code what
    poll 100 exit_shown || { fail "$2: the program did not end"; return; }
    expect_screen "EXIT=$1" "$2"
    wait_for_prompt 20 || fail "$2: no shell prompt after the program"
}

# Files with explicit sizes and date-times.
make_file() {  # path size "YYYY-MM-DD hh:mm"
    mkdir -p "$(dirname "$1")"
    head -c "$2" /dev/zero >"$1"
    touch -d "$3" "$1"
}

# The demo directories of the scenarios, under $E2E_TMP/demo:
#   category 1 (only on Drive 1): f01.txt .. f22.txt, 10 bytes each     22 files, 220 bytes
#   category 2 (only on Drive 2): none
#   category 3 (newer on Drive 1): newer.txt, 7 bytes against 5          1 file, 7 bytes
#   category 4 (newer on Drive 2): older.txt, 3 bytes against 4          1 file, 4 bytes
#   category 5 (identical): same01.txt .. same21.txt, 1 byte each       21 files, 21 bytes
make_demo_dirs() {
    DEMO="$E2E_TMP/demo"
    local k
    for k in $(seq -w 1 22); do make_file "$DEMO/one/f$k.txt" 10 "2020-01-02 03:04"; done
    make_file "$DEMO/one/newer.txt" 7 "2021-06-15 13:38"
    make_file "$DEMO/two/newer.txt" 5 "2020-06-15 09:05"
    make_file "$DEMO/one/older.txt" 3 "2019-03-05 00:05"
    make_file "$DEMO/two/older.txt" 4 "2020-12-05 12:00"
    for k in $(seq -w 1 21); do
        make_file "$DEMO/one/same$k.txt" 1 "1991-12-05 00:05"
        make_file "$DEMO/two/same$k.txt" 1 "1991-12-05 00:05"
    done
}

# The summary screen whole: the terminal draws it from the top, and the menu's prompt on
# row 24 comes last, so what is above it is on the screen too.
summary_drawn() { screen_row 24 | grep -qF "ARROWS to Move Cursor,  Q to QUIT"; }

# Starts a program on the demo directories and waits for its summary screen.
start_on_demo() {  # program
    start_shell
    run_in_shell "$1 $DEMO/one $DEMO/two"
    wait_for "FILES ON BOTH DRIVES" 100 && poll 50 summary_drawn ||
        { fail "$(basename "$1"): no summary screen"; return 1; }
}

# Q, then the farewell on the normal screen, exit code 0 and the terminal as it was.
quit_and_check() {  # what
    keys q
    expect_exit 0 "$1"
    screen_text | grep -A1 -F "Thank you for using --> KELVARIN!" | grep -qx "EXIT=0" ||
        fail "$1: the farewell line is not on the normal screen just before the exit"
    expect_terminal_restored "$1"
}
