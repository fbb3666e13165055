# The updating, as a user does it: move tagged files, copy a category to the other side,
# delete a category after the question, move the newer files over the older ones; each
# checked on disk, byte for byte and to the nanosecond of the date-time.
source "$(dirname "$0")/lib.sh"

# Bytes and modification time of a file, as one line.
fingerprint() { printf '%s %s\n' "$(sha256sum <"$1" | cut -c1-64)" "$(stat -c %y "$1")"; }

expect_same_file() {  # original-fingerprint path what
    local got
    got=$(fingerprint "$2" 2>/dev/null)
    [ "$got" = "$1" ] || fail "$3: $2 is '$got', expected '$1'"
}

expect_gone() { [ ! -e "$1" ] || fail "$2: $1 is still there"; }

for program in "$KELVARIN_BIN" "$KELVARIN_MONO_BIN"; do
    name=$(basename "$program")
    d="$E2E_TMP/$name"
    mkdir -p "$d/one" "$d/two"
    printf 'alpha\n' >"$d/one/alpha.txt"
    printf 'delta\n' >"$d/one/delta.txt"
    head -c 300000 /dev/urandom >"$d/one/beta.bin"
    printf 'newer\n' >"$d/one/newer.txt"
    printf 'older, longer\n' >"$d/two/newer.txt"
    printf 'gamma\n' >"$d/two/gamma.txt"
    printf 'same\n' | tee "$d/one/same.txt" >"$d/two/same.txt"
    touch -d "2020-01-02 03:04:05.123456789" "$d/one/alpha.txt"
    touch -d "2020-01-02 03:04:06" "$d/one/delta.txt"
    touch -d "2019-05-06 07:08:09.5" "$d/one/beta.bin"
    touch -d "2021-06-15 13:38:01" "$d/one/newer.txt"
    touch -d "2020-06-15 09:05:00" "$d/two/newer.txt"
    touch -d "1991-12-05 00:05:00" "$d/two/gamma.txt" "$d/one/same.txt" "$d/two/same.txt"
    alpha=$(fingerprint "$d/one/alpha.txt")
    delta=$(fingerprint "$d/one/delta.txt")
    beta=$(fingerprint "$d/one/beta.bin")
    newer=$(fingerprint "$d/one/newer.txt")

    start_shell
    run_in_shell "$program $d/one $d/two"
    wait_for "FILES ON BOTH DRIVES" 100 || { fail "$name: no summary screen"; continue; }

    # MOVE TO 2 of category 1, one file tagged: the second one.
    keys Down Down Down Enter
    wait_for "MOVE Files From Drive 1 to Drive 2" 30 || fail "$name: no move box"
    keys t
    wait_for "Total Tagged" 30 || fail "$name: no tag selector"
    expect_at 26 16 "alpha.txt" "$name: the first file of the category"
    keys Down Space
    wait_for "»» beta.bin" 30 || fail "$name: beta.bin not tagged"
    keys Enter
    wait_for "to MOVE Files in this Category" 50 || fail "$name: no summary after the tagged move"
    expect_at 4 11 "2 FILES" "$name: category 1 after the tagged move"
    expect_at 21 11 "2 FILES" "$name: the moved file is now only on Drive 2"
    expect_same_file "$beta" "$d/two/beta.bin" "$name tagged move"
    expect_gone "$d/one/beta.bin" "$name tagged move"

    # COPY TO 2 of category 1, all files.
    keys Up Enter
    wait_for "COPY Files From Drive 1 to Drive 2" 30 || fail "$name: no copy box"
    expect_at 25 13 "      2 Files" "$name: files in the category"
    keys a
    wait_for "Press <ESC> to ABORT" 30
    wait_for "to COPY Files in this Category" 50 || fail "$name: no summary after the copy"
    expect_at 4 11 "0 FILES" "$name: category 1 after the copy"
    expect_at 67 11 "3 FILES" "$name: identical after the copy"
    expect_same_file "$delta" "$d/one/delta.txt" "$name copy source"
    expect_same_file "$alpha" "$d/two/alpha.txt" "$name copy"
    expect_same_file "$delta" "$d/two/delta.txt" "$name copy"
    expect_same_file "$alpha" "$d/one/alpha.txt" "$name copy source"

    # DELETE FM 2 of category 2 (gamma.txt and the moved beta.bin), after the question.
    keys Right Up Enter
    wait_for "DELETE Files From Drive 2" 30 || fail "$name: no delete box"
    keys a
    wait_for "ARE YOU SURE? <Y/N>" 30 || fail "$name: no question before deleting all"
    [ -e "$d/two/gamma.txt" ] || fail "$name: deleted before the answer"
    keys y
    wait_for "to DELETE Files in this Category" 50 || fail "$name: no summary after the delete"
    expect_at 21 11 "0 FILES" "$name: category 2 after the delete"
    expect_gone "$d/two/gamma.txt" "$name delete"
    expect_gone "$d/two/beta.bin" "$name delete"

    # MOVE TO 2 of category 3: the newer file replaces the older one.
    keys Right Down Down Enter
    wait_for "MOVE Files From Drive 1 to Drive 2" 30 || fail "$name: no move box"
    keys a
    wait_for "to MOVE Files in this Category" 50 || fail "$name: no summary after the move"
    expect_at 37 11 "0 FILES" "$name: category 3 after the move"
    expect_same_file "$newer" "$d/two/newer.txt" "$name move"
    expect_gone "$d/one/newer.txt" "$name move"
    [ "$(ls -A "$d/two" | tr '\n' ' ')" = "alpha.txt delta.txt newer.txt same.txt " ] ||
        fail "$name: Drive 2 holds $(ls -A "$d/two" | tr '\n' ' ')"

    quit_and_check "$name"
done
finish
