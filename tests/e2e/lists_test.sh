# The file lists from the menu: a one-sided list over two pages, a two-sided one over
# two pages, category 4 with Drive 1 still on the left, and "No Files".
source "$(dirname "$0")/lib.sh"
make_demo_dirs

for program in "$KELVARIN_BIN" "$KELVARIN_MONO_BIN"; do
    name=$(basename "$program")
    start_on_demo "$program" || continue

    # Esc leaves a list at once, not page by page.
    keys Enter
    wait_for "╡ More ╞" 30 || fail "$name: no list to leave"
    keys Escape
    wait_for "FILES ON BOTH DRIVES" 30 || fail "$name: Esc does not leave the list at once"

    # Category 1: 22 files, 21 to a page.
    keys Enter
    wait_for "FileName         Size     Date      Time" 30 || fail "$name: no one-sided list"
    expect_at 20 4 "f01.txt" "$name one-sided first line"
    expect_at 35 4 "    10    1-02-20   3:04am" "$name one-sided size, date and time"
    expect_at 20 24 "f21.txt" "$name one-sided last line of page 1"
    expect_at 36 25 "╡ More ╞" "$name one-sided More tag"
    keys Space
    wait_for "╡ Any Key ╞" 30 || fail "$name: no second one-sided page"
    expect_at 20 4 "f22.txt" "$name one-sided page 2"
    expect_at 20 5 "                                          " "$name one-sided page 2 cleared"
    expect_at 35 25 "╡ Any Key ╞" "$name one-sided Any Key tag"
    keys Escape
    wait_for "FILES ON BOTH DRIVES" 30 || fail "$name: summary not back after the one-sided list"
    expect_screen "to SHOW Files in this Category" "$name prompt back after the list"

    # Category 5: 21 identical files, 20 to a page.
    keys Right Right Right Right Enter
    wait_for "Size   Date     Time" 30 || fail "$name: no two-sided list"
    expect_at 9 5 "same01.txt" "$name two-sided first line"
    expect_at 24 5 "     1 12-05-91 12:05am │      1 12-05-91 12:05am" "$name two-sided columns"
    expect_at 9 24 "same20.txt" "$name two-sided last line of page 1"
    expect_at 34 25 "╡ More ╞" "$name two-sided More tag"
    keys x
    wait_for "╡ Any Key ╞" 30 || fail "$name: no second two-sided page"
    expect_at 9 5 "same21.txt" "$name two-sided page 2"
    expect_at 9 6 "             │                         │" "$name two-sided page 2 cleared"
    keys x
    wait_for "FILES ON BOTH DRIVES" 30 || fail "$name: summary not back after the two-sided list"

    # Category 4, newer on Drive 2: Drive 1 is still on the left.
    keys Left Enter
    wait_for "╡ Any Key ╞" 30 || fail "$name: no category 4 list"
    expect_at 9 5 "older.txt" "$name category 4 name"
    expect_at 24 5 "     3  3-05-19 12:05am" "$name category 4 Drive 1"
    expect_at 50 5 "     4 12-05-20 12:00pm" "$name category 4 Drive 2"
    keys x
    wait_for "FILES ON BOTH DRIVES" 30 || fail "$name: summary not back after category 4"

    # Category 2 is empty: the No Files box flashes and goes by itself.
    keys Home Right Enter
    wait_for "No Files" 30 || fail "$name: no No Files box"
    wait_gone "No Files" 50 || fail "$name: the No Files box stays"
    expect_at 21 11 "0 FILES" "$name summary under No Files"

    quit_and_check "$name"
done
finish
