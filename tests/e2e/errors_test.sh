# Paths that cannot be compared: a missing directory shows the error screen, then both path
# lines are offered again; a command line that is wrong, and a missing terminal, are told
# before any screen starts.
source "$(dirname "$0")/lib.sh"
make_demo_dirs

start_shell
run_in_shell "$KELVARIN_MONO_BIN $DEMO/one $DEMO/nope"
wait_for "Invalid  Path" 60 || fail "no Invalid Path error screen"
expect_at 33 19 "Invalid  Path" "error text"
keys x
wait_gone "Invalid  Path" 30 || fail "the error screen stays"
expect_at 13 13 "Drive 2- " "the path lines again"
keys Enter C-u
type_text "$DEMO/two"
keys Enter
wait_for "FILES ON BOTH DRIVES" 60 || fail "no summary after the corrected path"
expect_at 4 11 "22 FILES" "the corrected comparison"
quit_and_check "missing directory corrected"

for wrong in "--mono $DEMO/one" "$DEMO/one $DEMO/two $DEMO/one" "-x"; do
    # shellcheck disable=SC2086
    out=$("$KELVARIN_BIN" $wrong 2>&1 </dev/null)
    rc=$?
    [ "$rc" -eq 2 ] || fail "'$wrong': exit code $rc, expected 2"
    grep -q "Usage: kelvarin \[PATH1 \[PATH2\]\]" <<<"$out" || fail "'$wrong': no usage text: $out"
done
out=$("$KELVARIN_BIN" -h 2>&1 </dev/null)
rc=$?
[ "$rc" -eq 0 ] || fail "-h: exit code $rc, expected 0"
grep -q "Usage: kelvarin" <<<"$out" || fail "-h: no help: $out"

for paths in "" "$DEMO/one" "$DEMO/one $DEMO/two"; do
    # shellcheck disable=SC2086
    out=$("$KELVARIN_BIN" $paths 2>&1 </dev/null)
    rc=$?
    [ "$rc" -eq 2 ] || fail "no terminal ($paths): exit code $rc, expected 2"
    grep -q "needs a terminal" <<<"$out" || fail "no terminal ($paths): no message: $out"
done
finish
