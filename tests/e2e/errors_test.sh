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

# The program without a terminal: its exit code and a text its output must hold.
expect_told() {  # "arguments" code text
    local out rc
    # shellcheck disable=SC2086
    out=$("$KELVARIN_BIN" $1 2>&1 </dev/null)
    rc=$?
    [ "$rc" -eq "$2" ] || fail "'$1': exit code $rc, expected $2"
    grep -qF -- "$3" <<<"$out" || fail "'$1': '$3' not in: $out"
}
for wrong in "--mono $DEMO/one" "$DEMO/one $DEMO/two $DEMO/one" "-x"; do
    expect_told "$wrong" 2 "Usage: kelvarin [PATH1 [PATH2]]"
done
expect_told "-h" 0 "Usage: kelvarin"
for paths in "" "$DEMO/one" "$DEMO/one $DEMO/two"; do
    expect_told "$paths" 2 "needs a terminal"
done
finish
