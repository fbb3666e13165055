# The banner, then the summary with the figures of the demo directories; the highlight
# moves and the prompt line follows it; Q ends with the farewell. Both programs.
source "$(dirname "$0")/lib.sh"
make_demo_dirs

for program in "$KELVARIN_BIN" "$KELVARIN_MONO_BIN"; do
    name=$(basename "$program")
    start_shell
    run_in_shell "$program $DEMO/one $DEMO/two"
    wait_for "WELCOME TO" 50 || fail "$name: no start-up banner"
    wait_for "FILES ON BOTH DRIVES" 60 && poll 50 summary_drawn ||
        { fail "$name: no summary after the banner"; continue; }

    expect_at 4 11 "22 FILES" "$name category 1 count"
    expect_at 4 12 "220 bytes" "$name category 1 bytes"
    expect_at 21 11 "0 FILES" "$name category 2 count"
    expect_at 21 12 "0 bytes" "$name category 2 bytes"
    expect_at 37 11 "1 FILES" "$name category 3 count"
    expect_at 37 12 "7 bytes" "$name category 3 bytes"
    expect_at 52 11 "1 FILES" "$name category 4 count"
    expect_at 52 12 "4 bytes" "$name category 4 bytes"
    expect_at 67 11 "21 FILES" "$name category 5 count"
    expect_at 67 12 "21 bytes" "$name category 5 bytes"
    expect_at 53 3 "3.11" "$name version"
    screen_row 20 | grep -qE 'Drive 1- [A-Z]:\\.*\\ONE\\  \([0-9]+k Free\)' ||
        fail "$name: Drive 1 path line"
    screen_row 21 | grep -qE 'Drive 2- [A-Z]:\\.*\\TWO\\  \([0-9]+k Free\)' ||
        fail "$name: Drive 2 path line"
    expect_screen "to SHOW Files in this Category,  ARROWS to Move Cursor,  Q to QUIT" "$name first prompt"

    keys Down
    wait_for "to DELETE Files in this Category" 20 || fail "$name: Down does not show the DELETE prompt"
    keys Down
    wait_for "to COPY Files in this Category" 20 || fail "$name: Down does not show the COPY prompt"
    keys Left  # wraps to column 67, whose row 16 deletes
    wait_for "to DELETE Files in this Category" 20 || fail "$name: Left to column 67 does not change the prompt"
    keys Down
    wait_for "to Choose New Paths or Change Disks,  ARROWS to Move Cursor,  Q to QUIT" 20 ||
        fail "$name: the CHG PATHS prompt"
    keys Home
    wait_for "to SHOW Files in this Category" 20 || fail "$name: Home does not show the SHOW prompt"

    quit_and_check "$name"
done
finish
