# Paths that cannot be compared: a missing directory shows the error screen, then the
# program ends on the normal screen with exit code 2; a missing argument and a missing
# terminal are told before any screen starts.
source "$(dirname "$0")/lib.sh"
make_demo_dirs

start_shell
run_in_shell "$KELVARIN_MONO_BIN $DEMO/one $DEMO/nope"
wait_for "Invalid  Path" 60 || fail "no Invalid Path error screen"
expect_at 33 19 "Invalid  Path" "error text"
keys x
expect_exit 2 "missing directory"
expect_screen "kelvarin-mono: Drive 2:" "missing directory message"
expect_terminal_restored "missing directory"

out=$("$KELVARIN_BIN" "$DEMO/one" 2>&1 </dev/null)
rc=$?
[ "$rc" -eq 2 ] || fail "one argument: exit code $rc, expected 2"
grep -q "Usage: kelvarin PATH1 PATH2" <<<"$out" || fail "one argument: no usage line: $out"

out=$("$KELVARIN_BIN" "$DEMO/one" "$DEMO/two" 2>&1 </dev/null)
rc=$?
[ "$rc" -eq 2 ] || fail "no terminal: exit code $rc, expected 2"
grep -q "needs a terminal" <<<"$out" || fail "no terminal: no message: $out"
finish
