# The terminal itself: a terminal smaller than 80 x 25 shows the notice instead of the
# page, and the page is painted again whole once it is large enough; SIGTERM, SIGHUP and a
# fatal signal put the terminal back (normal screen, cursor shown, the line modes found at
# start) before the program ends as the signal ends it.
source "$(dirname "$0")/lib.sh"
make_demo_dirs

notice="Please enlarge the terminal to 80 x 25."
resize() { e2e_tmux resize-window -t "$E2E_PANE" -x "$1" -y "$2"; }

expect_notice() {  # columns rows
    resize "$1" "$2"
    wait_for "$notice" 50 || fail "$1 x $2: no notice for a small terminal"
    expect_not_screen "FILES ON BOTH DRIVES" "$1 x $2: the page behind the notice"
}

# The whole page again, at the top left, after a resize to a terminal large enough.
expect_page() {  # columns rows
    resize "$1" "$2"
    wait_gone "$notice" 50 || fail "$1 x $2: the notice stays"
    poll 50 summary_drawn || fail "$1 x $2: the page is not drawn again"
    expect_at 1 1 "┌" "$1 x $2: the frame's corner"
    expect_at 4 11 "22 FILES" "$1 x $2: category 1 count"
    expect_at 67 12 "21 bytes" "$1 x $2: category 5 bytes"
    expect_at 3 14 "SHOW  FILES" "$1 x $2: the menu"
    expect_screen "to SHOW Files in this Category" "$1 x $2: the prompt line"
}

if start_on_demo "$KELVARIN_BIN"; then
    expect_notice 79 25
    expect_page 80 25
    expect_notice 80 24
    expect_page 100 30
    [ -z "$(screen_text | sed -n '26,$p' | tr -d ' \n')" ] || fail "100 x 30: something below the page"
    resize 80 25
    quit_and_check "after resizing"
fi

# The program is started by a shell script that notes the line modes before and after it
# and its exit status; a non-interactive sh, unlike bash at its prompt, does not put the
# modes back itself when a job is killed.
cat >"$E2E_TMP/killed.sh" <<EOF
ulimit -c 0
stty -g >"$E2E_TMP/tty.before"
sh -c 'echo \$\$ >"$E2E_TMP/pid"; exec "\$0" "\$@"' "\$1" "$DEMO/one" "$DEMO/two"
echo \$? >"$E2E_TMP/status"
stty -g >"$E2E_TMP/tty.after"
EOF

for run in "TERM $KELVARIN_BIN" "HUP $KELVARIN_MONO_BIN" "SEGV $KELVARIN_BIN"; do
    signal=${run%% *}
    program=${run#* }
    name="$(basename "$program") SIG$signal"
    rm -f "$E2E_TMP/pid" "$E2E_TMP/status" "$E2E_TMP/tty.before" "$E2E_TMP/tty.after"
    start_shell
    run_in_shell "sh $E2E_TMP/killed.sh $program"
    wait_for "FILES ON BOTH DRIVES" 100 && poll 50 summary_drawn || { fail "$name: no summary"; continue; }
    kill -"$signal" "$(cat "$E2E_TMP/pid")"
    poll 100 exit_shown || { fail "$name: the program did not end"; continue; }
    expected=$((128 + $(kill -l "$signal")))
    [ "$(cat "$E2E_TMP/status")" = "$expected" ] ||
        fail "$name: exit status $(cat "$E2E_TMP/status"), expected $expected (ended by the signal)"
    cmp -s "$E2E_TMP/tty.before" "$E2E_TMP/tty.after" ||
        fail "$name: line modes not restored: $(cat "$E2E_TMP/tty.before") became $(cat "$E2E_TMP/tty.after")"
    expect_terminal_restored "$name"
done
finish
