# A terminal that cannot show the full screen (no cursor addressing, an unknown TERM, no
# TERM at all) is told so on standard error, naming it and pointing to --report, with exit
# code 2 and before anything is drawn: the pane shows only what the shell wrote.
source "$(dirname "$0")/lib.sh"
make_demo_dirs

check_refused() {  # TERM-of-the-shell command-prefix program told what
    local what=$5
    # A short command line, so the screen can be compared whole.
    echo "exec $2 $3 $DEMO/one $DEMO/two 2>$E2E_TMP/stderr" >"$E2E_TMP/r"
    start_shell "$1"
    run_in_shell "sh $E2E_TMP/r"
    expect_exit 2 "$what"
    grep -qF -- "$4" "$E2E_TMP/stderr" || fail "$what: '$4' not in: $(cat "$E2E_TMP/stderr")"
    grep -qF -- "use --report PATH1 PATH2" "$E2E_TMP/stderr" || fail "$what: no pointer to --report"
    # The command line, its exit code and the prompt: nothing of the program's screen.
    [ "$(screen_text | grep -v '^$' | tr '\n' '|')" = "\$ sh $E2E_TMP/r ; echo EXIT=\$?|EXIT=2|\$|" ] ||
        fail "$what: something was drawn"
    expect_terminal_restored "$what"
}

check_refused dumb "" "$KELVARIN_BIN" \
    'the terminal "dumb" (TERM) cannot move the cursor' "TERM=dumb"
check_refused xterm-256color "env TERM=kelvarin-no-such-terminal" "$KELVARIN_MONO_BIN" \
    'the terminal "kelvarin-no-such-terminal" (TERM) is not known' "an unknown TERM"
check_refused xterm-256color "env -u TERM" "$KELVARIN_BIN" "TERM is not set" "no TERM"
finish
