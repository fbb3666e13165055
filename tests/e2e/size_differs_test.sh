# Identical pairs (same name, same date-time) whose sizes differ, as a user meets them: the
# list of category 5 marks them, also where both sizes show as 1234k, and DELETE FM 1 with
# All asks about each of them before it deletes; N keeps the file, Y deletes it. Checked on
# disk, Drive 2 byte for byte.
source "$(dirname "$0")/lib.sh"

fingerprints() { (cd "$1" && sha256sum -- * | tr '\n' ' '); }

for program in "$KELVARIN_BIN" "$KELVARIN_MONO_BIN"; do
    name=$(basename "$program")
    d="$E2E_TMP/$name"
    for f in a d e; do
        make_file "$d/one/$f.txt" 10 "1991-12-05 00:05"
        make_file "$d/two/$f.txt" 10 "1991-12-05 00:05"
    done
    make_file "$d/one/b.txt" 10 "1991-12-05 00:05"
    printf 'short\n!' >"$d/two/b.txt"
    touch -d "1991-12-05 00:05" "$d/two/b.txt"
    make_file "$d/one/c.txt" 1234567 "1991-12-05 00:05"
    make_file "$d/two/c.txt" 1234000 "1991-12-05 00:05"
    two_before=$(fingerprints "$d/two")

    start_shell
    run_in_shell "$program $d/one $d/two"
    wait_for "FILES ON BOTH DRIVES" 100 && poll 50 summary_drawn || { fail "$name: no summary screen"; continue; }
    expect_at 67 11 "5 FILES" "$name: five identical pairs"

    # SHOW FILES of category 5: the mark between the two sides, and no column moved.
    keys Right Right Right Right Enter
    wait_for "╡ Any Key ╞" 30 || fail "$name: no list of category 5"
    expect_at 9 5 "a.txt" "$name: first pair"
    expect_at 24 5 "    10 12-05-91 12:05am │     10 12-05-91 12:05am" "$name: a pair alike"
    expect_at 24 6 "    10 12-05-91 12:05am!│      7 12-05-91 12:05am" "$name: sizes that differ"
    expect_at 24 7 " 1234k 12-05-91 12:05am!│  1234k 12-05-91 12:05am" "$name: sizes that only read alike"
    for row in 8 9; do expect_at 47 "$row" " " "$name: no mark on row $row"; done
    keys x
    wait_for "to SHOW Files in this Category" 30 || fail "$name: summary not back after the list"

    # DELETE FM 1 with All: a.txt goes, then b.txt asks (N), c.txt asks (Y), d and e go.
    keys Down Enter
    wait_for "DELETE Files From Drive 1" 30 || fail "$name: no delete box"
    keys a
    wait_for "ARE YOU SURE? <Y/N>" 30 || fail "$name: no question before deleting all"
    keys y
    wait_for "b.txt SIZE DIFFERS!" 50 || fail "$name: no question for b.txt"
    expect_at 31 18 "DELETE Anyway??? <Y/N>" "$name: the question in the STATUS field"
    [ -e "$d/one/b.txt" ] || fail "$name: b.txt deleted before the answer"
    [ ! -e "$d/one/a.txt" ] || fail "$name: a.txt, of the same size, not deleted before b.txt"
    keys n
    wait_for "c.txt SIZE DIFFERS!" 50 || fail "$name: no question for c.txt"
    [ -e "$d/one/c.txt" ] || fail "$name: c.txt deleted before the answer"
    keys y
    wait_for "to DELETE Files in this Category" 50 || fail "$name: no summary after the delete"
    expect_at 67 11 "1 FILES" "$name: category 5 after the delete"
    expect_at 21 11 "4 FILES" "$name: category 2 after the delete"
    [ "$(ls -A "$d/one" | tr '\n' ' ')" = "b.txt " ] || fail "$name: Drive 1 holds $(ls -A "$d/one" | tr '\n' ' ')"
    [ "$(fingerprints "$d/two")" = "$two_before" ] || fail "$name: Drive 2 changed"

    quit_and_check "$name"
done
finish
